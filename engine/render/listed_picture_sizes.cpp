#include "engine/render/listed_picture_sizes.h"

#include <charconv>

#include "engine/io/asset_root.h"
#include "engine/render/picture_header.h"

namespace tb {

namespace {
bool readSide(std::string_view text, int& side) {
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), side);
    return failure == std::errc() && end == text.data() + text.size() && side > 0 && side <= kMaxPictureSide;
}

// "name WxH" into its parts; false when the line is not of that form.
bool readLine(std::string_view line, std::string_view& name, ListedSize& size) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return false;
    name = line.substr(0, blank);
    const std::string_view sides = line.substr(blank + 1);
    const size_t x = sides.find('x');
    return x != std::string_view::npos && readSide(sides.substr(0, x), size.width) &&
           readSide(sides.substr(x + 1), size.height);
}
} // namespace

ListedPictureSizes ListedPictureSizes::parse(std::string_view text, std::string& error) {
    ListedPictureSizes table;
    int number = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string_view name;
        ListedSize size;
        if (readLine(line, name, size)) table.sizes_.insert_or_assign(std::string(name), size);
        else if (error.empty()) error = "line " + std::to_string(number) + " is not \"name WxH\" with sides from 1 to " +
                                         std::to_string(kMaxPictureSide);
    }
    return table;
}

std::optional<ListedSize> ListedPictureSizes::of(std::string_view name) const {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

const ListedPictureSizes& packPictureSizes() {
    static std::string readFrom;
    static bool read = false;
    static ListedPictureSizes table;
    AssetRoot& assets = AssetRoot::get();
    if (read && readFrom == assets.directory()) return table;
    read = true;
    readFrom = assets.directory();
    table = {};
    if (!assets.exists(kPictureSizesFile)) return table;
    const std::optional<std::vector<uint8_t>> bytes = assets.readBytes(kPictureSizesFile, kMaxPictureSizesBytes);
    if (!bytes) return table;
    std::string error;
    table = ListedPictureSizes::parse({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, error);
    if (!error.empty()) assets.reportMissing(kPictureSizesFile, error + "; the other lines are used");
    return table;
}

} // namespace tb
