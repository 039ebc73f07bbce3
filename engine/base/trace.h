#pragma once
// The trace: one JSON object per line for everything observable (scene changes, sounds,
// analytics, bridge calls, settings writes, log lines, missing assets). Players get it with
// --trace FILE, written as it happens; tests ask for it to be kept in memory as well and query
// it by kind through an index kept as records arrive, so a query never rescans the whole run.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb {

class Trace {
public:
    // Enough for many whole trips; a run that goes past it stops keeping records (and says so
    // once) instead of growing without bound.
    static constexpr size_t kDefaultMemoryLimit = 1'000'000;

    static Trace& get();

    // The director stamps every record with the frame number and the game time.
    void setClock(uint64_t frame, double seconds) {
        frame_ = frame;
        seconds_ = seconds;
    }
    uint64_t frame() const { return frame_; }
    double seconds() const { return seconds_; }

    // Adds a record {"frame", "t", "kind", ...fields}. `fields` must be an object or null.
    // Costs nothing beyond its arguments when there is neither a file nor a memory to keep it.
    void record(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    // Writes every following record to `path` as well; false (and a message on stderr) if it
    // cannot be opened.
    bool openFile(const std::string& path);
    void closeFile();

    // Off by default: the program keeps nothing, so a long play holds no memory for the trace.
    // Tests turn it on; at most `limit` records are kept.
    void keepInMemory(bool keep, size_t limit = kDefaultMemoryLimit);
    bool keepsInMemory() const { return keep_; }

    // The records kept in memory, in order.
    const std::vector<nlohmann::json>& records() const { return records_; }
    // The positions in records() of every kept record of `kind`, in order.
    const std::vector<size_t>& positionsOf(std::string_view kind) const;
    // Copies of the kept records of `kind`, in order.
    std::vector<nlohmann::json> ofKind(std::string_view kind) const;
    // Forgets every kept record (whether records are kept stays as it is).
    void clear();

private:
    struct KindHash {
        using is_transparent = void;
        size_t operator()(std::string_view kind) const { return std::hash<std::string_view>{}(kind); }
    };
    void keep(std::string_view kind, nlohmann::json&& rec);

    uint64_t frame_ = 0;
    double seconds_ = 0;
    bool keep_ = false;
    size_t limit_ = kDefaultMemoryLimit;
    bool limitReported_ = false;
    std::vector<nlohmann::json> records_;
    std::unordered_map<std::string, std::vector<size_t>, KindHash, std::equal_to<>> byKind_;
    std::ofstream file_;
};

} // namespace tb
