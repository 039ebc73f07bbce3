/*
 * Keeps typed settings in memory and mirrors them to one JSON file. open loads the file, moving
 * aside one that cannot be used; getters convert between stored types or return the fallback.
 * Setters change memory only, so nothing reaches the disk until flush writes the full set to a
 * temporary file and renames it over the old one. open must come before a flush that is meant to
 * save, since it sets the path and noFile_, which flush obeys.
 */
#include "engine/io/key_value_store.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/io/settings_file.h"

namespace tb {

namespace fs = std::filesystem;

namespace {
// The JSON type follows the alternative the variant holds, so a bool is written as true and not as
// 1.
template <typename Variant> nlohmann::json toJson(const Variant& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

std::string inQuotes(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string lastError() { return std::strerror(errno); }

// write may accept only part of the data, so the loop continues from where it stopped. Interrupted
// calls are repeated; a result of 0 counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole of a regular file of at most `limit` bytes. Opened without waiting, so a FIFO or a
// device named as the store is refused at once instead of blocking the start for ever.
std::optional<std::string> readSmallRegularFile(const fs::path& file, size_t limit, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read: " + lastError();
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    // Checks the open descriptor rather than the path, so the answer is about the very file that
    // is read below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) error = "cannot be read: " + lastError();
    else if (!S_ISREG(info.st_mode)) error = "is not a regular file";
    else if (static_cast<uintmax_t>(info.st_size) > limit)
        error = "is larger than " + std::to_string(limit / 1024) + " KiB";
    else text.resize(limit + 1); // one byte more shows a file that grew since
    size_t done = 0;
    // An error from the checks above skips the loop, so every outcome passes through the one close
    // below.
    while (error.empty()) {
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = "read error: " + lastError();
        if (n <= 0) break;
        done += static_cast<size_t>(n);
        if (done > limit) error = "is larger than " + std::to_string(limit / 1024) + " KiB";
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    // Cuts the buffer from limit + 1 down to the bytes that arrived.
    text.resize(done);
    return text;
}

// Each writer has its own temporary file, so two instances of the game flushing at once never
// write into each other's; the last rename wins and the store is whole either way.
fs::path tempFileOf(const fs::path& file, pid_t writer) {
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(writer);
    return temp;
}

// Temporary files left by writers that were killed mid-flush; those of live writers stay.
void removeAbandonedTempFiles(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    // With the error code given, a folder that does not exist yet yields an empty range instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string pid = name.substr(prefix.size());
        // At most nine digits keep the number within both long and pid_t; any other suffix belongs
        // to something else and is left alone.
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. A refusal for lack
        // of permission means it is alive, so just ESRCH counts as gone.
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

// The rename is only durable once the folder entry itself is on disk.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

KeyValueStore& KeyValueStore::get() {
    static KeyValueStore instance;
    return instance;
}

fs::path KeyValueStore::defaultPath() {
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "tindlebay" / "settings.json";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the current directory.
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return base / ".config" / "tindlebay" / "settings.json";
}

// Forgets the previous store first, so opening a second file does not mix in values from the
// first.
void KeyValueStore::open(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    noFile_ = false;
    std::error_code ec;
    if (pathIsNoFile()) {
        // Moving or replacing it could take a device away from the whole system.
        noFile_ = true;
        logWarning("settings " + inQuotes(file_) +
                   " is not a file; left as it is, and settings are kept in memory for this run");
        return;
    }
    removeAbandonedTempFiles(file_);
    // Looks at the link itself, so a dangling symbolic link counts as present: reading it fails
    // and it is moved aside, not mistaken for a first run.
    if (!fs::exists(fs::symlink_status(file_, ec))) return; // first run: nothing stored yet

    std::string error;
    auto text = readSmallRegularFile(file_, kMaxSettingsFileBytes, error);
    if (!text) return setAsideBroken(error);
    auto contents = parseSettings(*text, error);
    if (!contents) return setAsideBroken(error);
    for (const std::string& skipped : contents->skipped)
        logWarning("settings " + inQuotes(file_) + ": " + skipped + ", which is not a setting; ignored");
    values_ = std::move(contents->values);
}

// Something is there, seen through any link, and it is not a regular file.
bool KeyValueStore::pathIsNoFile() const {
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    // A path where nothing exists gives false, which lets a first run go on and flush create the
    // file.
    return fs::exists(status) && !fs::is_regular_file(status);
}

void KeyValueStore::setAsideBroken(const std::string& reason) {
    fs::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".broken-" + std::to_string(n);
        // Takes the first free number, ".broken-1", then ".broken-2" and so on, because the rename
        // would replace an earlier kept file. Dangling links count as taken.
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(file_, aside, ec);
    if (ec)
        logWarning("settings " + inQuotes(file_) + " " + reason + "; could not move it aside (" + ec.message() +
                   "); starting from defaults");
    else
        logWarning("settings " + inQuotes(file_) + " " + reason + "; kept as " + inQuotes(aside) +
                   ", starting from defaults");
    values_.clear();
}

// The pointer leads into values_, so it must not be kept across a call to open.
const KeyValueStore::Value* KeyValueStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool KeyValueStore::contains(std::string_view key) const { return find(key) != nullptr; }

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const Value* v = find(key);
    // Text is not parsed: a stored "1" gives the fallback. Numbers do convert, with anything but 0
    // as true.
    if (!v || std::holds_alternative<std::string>(*v)) return fallback;
    if (auto* i = std::get_if<int>(v)) return *i != 0;
    if (auto* f = std::get_if<float>(v)) return *f != 0;
    return std::get<bool>(*v);
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    const Value* v = find(key);
    if (!v || std::holds_alternative<std::string>(*v)) return fallback;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    // The bound is the largest float below 2^31. Fractions are cut towards zero, so 2.9 gives 2
    // and -2.9 gives -2; NaN fails the comparison and gives the fallback.
    if (auto* f = std::get_if<float>(v)) {
        // The cast of an out-of-range float is undefined; such a value was never an int.
        return std::fabs(*f) < 2147483520.0f ? static_cast<int>(*f) : fallback;
    }
    return std::get<int>(*v);
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    const Value* v = find(key);
    if (!v || std::holds_alternative<std::string>(*v)) return fallback;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
    // A float holds whole numbers exactly only up to 16777216; larger ints may come back rounded.
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return std::get<float>(*v);
}

// Unlike the numeric getters this converts nothing: a stored number or bool gives the fallback.
std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

void KeyValueStore::set(std::string_view key, Value value) {
    // Has to come before the value is moved into the map. Every call is recorded, even one that
    // stores the value already there.
    Trace::get().record("setting", {{"key", std::string(key)}, {"value", toJson(value)}});
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

void KeyValueStore::setBool(std::string_view key, bool value) { set(key, value); }
void KeyValueStore::setInt(std::string_view key, int value) { set(key, value); }
void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void KeyValueStore::setFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, and the library would write null in their place.
    if (!std::isfinite(value)) {
        logWarning("settings: \"" + std::string(key) + "\" cannot store " + std::to_string(value) + "; value kept");
        return;
    }
    set(key, value);
}

bool KeyValueStore::flush() {
    // Without a path there is nothing to write, and that counts as success; a path found not to be
    // a file counts as failure below.
    if (file_.empty()) return true;
    if (noFile_) return false;
    // Repeated here because the path may have changed since open, and the rename below would
    // replace whatever is there.
    if (pathIsNoFile()) {
        logError("settings " + inQuotes(file_) + " not saved: it is no longer a file; left as it is");
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    // The file is rebuilt from values_ alone, so entries that open skipped disappear from it with
    // the next flush.
    for (const auto& [key, value] : values_) doc[key] = toJson(value);
    const std::string text = doc.dump(2) + "\n";

    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        logError("settings " + inQuotes(file_) + " not saved: cannot create its folder (" + ec.message() + ")");
        return false;
    }

    // The temporary file sits in the same folder, which keeps the rename within one file system,
    // where it replaces the old store in a single step.
    const fs::path temp = tempFileOf(file_, ::getpid());
    // The message is built before the unlink, which could overwrite errno.
    auto failed = [&](const std::string& step) {
        logError("settings " + inQuotes(file_) + " not saved: " + step + " " + inQuotes(temp) + " failed (" +
                 lastError() + ")");
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("creating");
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // pointing at incomplete contents.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        // close may change errno, so the cause of the failed write is kept for the message.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failed("writing");
    }
    // Some write errors surface only at close, so its result is checked while the old store is
    // still untouched.
    if (::close(fd) != 0) return failed("closing");
    if (::rename(temp.c_str(), file_.c_str()) != 0) return failed("renaming");
    if (!syncFolder(folder)) {
        // The new store is in place; only its durability across a power cut is in doubt.
        logWarning("settings " + inQuotes(file_) + ": syncing folder " + inQuotes(folder) + " failed (" + lastError() +
                   ")");
    }
    return true;
}

} // namespace tb
