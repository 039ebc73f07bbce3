#pragma once
// What a pack says about its pictures beyond the files themselves.
//
// The sharp set: every picture drawn again with twice the pixels, in a folder of its own under
// the same names, for screens that magnify the design space; the game shows it at the same size
// in design units, so nothing of the layout changes.
//
// The size table: one "name WxH" line per picture, its size in design units. A picture whose file
// cannot be read still takes the room the game is laid out for (a stand-in of the right size
// keeps drop targets and hit areas where they belong).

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
    // Parses the table's text. A line that is not "name WxH" with sides from 1 to the largest
    // picture side is skipped, and the first such line is described in `error`.
    static ListedPictureSizes parse(std::string_view text, std::string& error);

    // The size listed for `name`, nullopt when the table does not list it.
    std::optional<ListedSize> of(std::string_view name) const;
    size_t size() const { return sizes_.size(); }

  private:
    std::map<std::string, ListedSize, std::less<>> sizes_;
};

// The table of the asset root's pack, read again whenever the root moves. A pack without a table
// (a folder of a few pictures) lists nothing and that is not reported; a table that cannot be
// used is reported once by name.
const ListedPictureSizes& packPictureSizes();

} // namespace tb
