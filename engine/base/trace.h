#pragma once
// The trace: one JSON object per line for everything observable (scene changes, sounds,
// analytics, bridge calls, settings writes, log lines, missing assets). Tests read it from
// memory; players get it with --trace FILE.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb {

class Trace {
public:
    static Trace& get();

    // The director stamps every record with the frame number and the game time.
    void setClock(uint64_t frame, double seconds) { frame_ = frame; seconds_ = seconds; }
    uint64_t frame() const { return frame_; }
    double seconds() const { return seconds_; }

    // Adds a record {"frame", "t", "kind", ...fields}. `fields` must be an object or null.
    void record(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    // Writes every following record to `path` as well; false (and a message on stderr) if it
    // cannot be opened.
    bool openFile(const std::string& path);
    void closeFile();

    // Records are kept in memory so tests can assert on them.
    const std::vector<nlohmann::json>& records() const { return records_; }
    std::vector<nlohmann::json> ofKind(std::string_view kind) const;
    void clear() { records_.clear(); }

private:
    uint64_t frame_ = 0;
    double seconds_ = 0;
    std::vector<nlohmann::json> records_;
    std::ofstream file_;
};

} // namespace tb
