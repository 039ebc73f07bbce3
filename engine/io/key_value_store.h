#pragma once
// The persisted settings: a small store of bool, int, float and string values by key.
//
// set* changes memory only (and traces {"kind":"setting","key","value"}); flush() writes the
// whole store to its file atomically: a temporary file of this process in the same folder
// ("<file>.tmp-<pid>") is written and synced, renamed over the old one, and the folder is synced,
// so a crash at any moment leaves either the old or the new store on disk, and two instances
// flushing at once leave one of their stores whole. A file that cannot be read or parsed at load
// (beyond the limits of settings_file.h, or broken) is reported, renamed aside to
// "<file>.broken-<n>" so nothing is lost, and the store starts from defaults. A store path that
// names something other than a file (a folder, a FIFO, a device such as /dev/null, directly or
// through a link) is reported and left exactly as it is: it is neither moved nor written over,
// and the settings live in memory for that run. The file is JSON: one object of key -> value.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/settings_file.h"

namespace tb {

class KeyValueStore {
public:
    // The game's store. It starts memory-only (nothing is read or written) until the program
    // opens a file: `--settings FILE`, or defaultPath().
    static KeyValueStore& get();

    // $XDG_CONFIG_HOME/tindlebay/settings.json, or ~/.config/tindlebay/settings.json.
    static std::filesystem::path defaultPath();

    KeyValueStore() = default; // memory-only
    explicit KeyValueStore(std::filesystem::path file) { open(std::move(file)); }

    // Drops what is in memory and loads `file` (a missing file is an empty store). Its folder
    // is created on the first flush.
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    // A missing key reads as `fallback`. Numbers and booleans convert into each other (true
    // reads as 1, a stored 2.7 as int 2); a string never reads as a number, nor a number as a
    // string.
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool contains(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    // Infinity and NaN cannot be stored (the file could not hold them); refused with a warning.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Writes the store to its file; false (and an error naming the file) if that failed, in
    // which case the file on disk is untouched. A memory-only store has nothing to write; a store
    // whose path names no file writes nothing and says false.
    bool flush();

private:
    using Value = SettingValue;
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    void setAsideBroken(const std::string& reason);
    bool pathIsNoFile() const;

    std::filesystem::path file_;
    bool noFile_ = false; // the path names a folder, FIFO or device: never moved, never written
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace tb
