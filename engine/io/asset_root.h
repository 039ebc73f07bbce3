#pragma once
// The folder every picture, sound, font, particle, skeleton and body file is read from, by name.
// Names are relative and may not leave the folder: an absolute path, a ".." component, a
// backslash or a NUL character is refused, reported and treated as a missing file. A file that
// is missing, unreadable or undecodable is reported once per name (a warning and a trace record
// {"kind":"missing_asset","name","reason"}) so the game can go on with a placeholder.
// Like the rest of the engine it is used from the main thread only.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class AssetRoot {
public:
    // The root the game reads from. It starts at $TINDLEBAY_ASSETS, or the current directory
    // when that is unset; the program moves it with setDirectory (--assets DIR).
    static AssetRoot& get();

    explicit AssetRoot(std::string directory);

    void setDirectory(std::string directory);
    const std::string& directory() const { return directory_; }

    // True if `name` stays inside the root; pure check, reports nothing.
    static bool isSafeName(std::string_view name);

    // Full path of `name` under the root; nullopt (reported) if the name is refused. Does not
    // look at the disk, so a missing file still resolves.
    std::optional<std::string> resolve(std::string_view name);

    // Whether `name` is a readable regular file under the root. A plain "no" is not reported,
    // because the game probes for optional files (numbered frames); a refused name is.
    bool exists(std::string_view name);

    // The whole file, or nullopt after reporting it as missing or unreadable, or as larger than
    // `maxBytes` (checked before anything is read, so a reader's limit also bounds its memory).
    std::optional<std::vector<uint8_t>> readBytes(std::string_view name, size_t maxBytes = SIZE_MAX);

    // For loaders that found a file unusable (a texture that does not decode, a malformed
    // property list): reports `name` with `reason` unless it was reported before.
    void reportMissing(std::string_view name, std::string_view reason);

    // Every name reported so far, in the order of first report.
    const std::vector<std::string>& missingAssets() const { return reportOrder_; }
    // Lets a harness start a fresh run in the same process.
    void clearMissing();

private:
    std::string directory_;
    std::set<std::string, std::less<>> reported_;
    std::vector<std::string> reportOrder_;
};

} // namespace tb
