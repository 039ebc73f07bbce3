#pragma once
// What a pack says about its pictures beyond the files themselves.
//
// The sharp set: every picture drawn again with twice the pixels, in a folder of its own under
// the same names, for screens that magnify the design space; the game shows it at the same size
// in design units, so nothing of the layout changes.
//
// The size table: one "name WxH CRC" line per picture: its size in design units, and the CRC-32
// (8 hex digits) of the 1x file its sharp form was drawn with. A picture whose file cannot be
// read still takes the room the game is laid out for (a stand-in of the right size keeps drop
// targets and hit areas where they belong); and a 1x file replaced by other art (an artist's
// picture dropped in) is no longer shown as the old sharp form on a big screen but as itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

inline constexpr const char* kSharpFolder = "2x";
inline constexpr int kSharpDensity = 2;
inline constexpr const char* kPictureSizesFile = "picture_sizes.txt";
// Far above the game's few hundred pictures.
inline constexpr size_t kMaxPictureSizesBytes = size_t(1) << 20;

struct ListedSize {
    int width = 0, height = 0;
    bool operator==(const ListedSize&) const = default;
};

class ListedPictureSizes {
public:
    // Parses the table's text. A line that is not "name WxH" or "name WxH CRC" with sides from 1
    // to the largest picture side is skipped, and the first such line is described in `error`.
    static ListedPictureSizes parse(std::string_view text, std::string& error);

    // The size listed for `name`, nullopt when the table does not list it.
    std::optional<ListedSize> of(std::string_view name) const;
    // The CRC-32 of the 1x file the sharp form of `name` was drawn with, nullopt when not listed.
    std::optional<uint32_t> sharpDrawnFrom(std::string_view name) const;
    size_t size() const { return pictures_.size(); }

private:
    struct Listed {
        ListedSize size;
        std::optional<uint32_t> drawnFrom;
    };
    std::map<std::string, Listed, std::less<>> pictures_;
};

// The CRC-32 of a file's bytes, as the table gives it.
uint32_t fileChecksum(const uint8_t* bytes, size_t size);

// The table of the asset root's pack, read again whenever the root moves. A pack without a table
// (a folder of a few pictures) lists nothing and that is not reported; a table that cannot be
// used is reported once by name.
const ListedPictureSizes& packPictureSizes();

} // namespace tb
