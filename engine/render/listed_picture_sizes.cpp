/*
 * Keeps a table of picture sizes, some with a checksum, looked up by name. parse walks the text
 * line by line and leaves each line's form to readLine; a bad line costs only itself, and the
 * first one is reported. packPictureSizes loads the table through AssetRoot on first use and again
 * when the asset directory changes.
 */
#include "engine/render/listed_picture_sizes.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>

#include "engine/io/asset_root.h"
#include "engine/render/picture_header.h"

namespace tb {

namespace {
bool readSide(std::string_view text, int& side) {
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), side);
    // from_chars stops quietly at the first character it cannot use, so the end is compared to
    // refuse "12px". It also accepts a minus sign, hence the lower bound.
    return failure == std::errc() && end == text.data() + text.size() && side > 0 && side <= kMaxPictureSide;
}

bool readChecksum(std::string_view text, uint32_t& checksum) {
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), checksum, 16);
    // Exactly eight digits, leading zeros included: "000000ff" reads as 255, while "ff" is
    // refused.
    return text.size() == 8 && failure == std::errc() && end == text.data() + text.size();
}

// "name WxH" or "name WxH CRC" into its parts; false when the line is not of that form.
bool readLine(std::string_view line, std::string_view& name, ListedSize& size, std::optional<uint32_t>& drawnFrom) {
    // The name ends at the first blank, so a name containing one cannot be listed. On false the
    // outputs may be partly filled, and parse discards them.
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return false;
    name = line.substr(0, blank);
    std::string_view sides = line.substr(blank + 1);
    if (const size_t second = sides.find(' '); second != std::string_view::npos) {
        uint32_t checksum = 0;
        if (!readChecksum(sides.substr(second + 1), checksum)) return false;
        drawnFrom = checksum;
        sides = sides.substr(0, second);
    }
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
        // A last line without a newline takes all that remains; npos + 1 would wrap to 0 and the
        // loop would never end.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Counted before blank lines are skipped, so the number in the error matches the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string_view name;
        Listed listed;
        if (readLine(line, name, listed.size, listed.drawnFrom))
            table.pictures_.insert_or_assign(std::string(name), listed);
        else if (error.empty())
            error = "line " + std::to_string(number) +
                    " is not \"name WxH\" or \"name WxH CRC\" with sides from 1 to " + std::to_string(kMaxPictureSide) +
                    " and a CRC of 8 hex digits";
    }
    return table;
}

std::optional<ListedSize> ListedPictureSizes::of(std::string_view name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return std::nullopt;
    return it->second.size;
}

std::optional<uint32_t> ListedPictureSizes::sharpDrawnFrom(std::string_view name) const {
    auto it = pictures_.find(name);
    // Empty both for an unlisted name and for one listed without a checksum.
    return it == pictures_.end() ? std::nullopt : it->second.drawnFrom;
}

uint32_t fileChecksum(const uint8_t* bytes, size_t size) {
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes at most 4 GB a call; pictures are far smaller, but the loop costs nothing.
    for (size_t done = 0; done < size;) {
        // Parts of 1 GB fit zlib's uInt, and passing crc back in gives the same result as a single
        // pass.
        const uInt part = uInt(std::min<size_t>(size - done, 1u << 30));
        crc = crc32(crc, bytes + done, part);
        done += part;
    }
    return uint32_t(crc);
}

const ListedPictureSizes& packPictureSizes() {
    static std::string readFrom;
    static bool read = false;
    static ListedPictureSizes table;
    AssetRoot& assets = AssetRoot::get();
    if (read && readFrom == assets.directory()) return table;
    // Set before loading, so a missing or unreadable file is not tried again until the directory
    // changes.
    read = true;
    readFrom = assets.directory();
    // Cleared before the early returns below, or the previous directory's sizes would survive.
    // Callers hold a reference to this same table, so its contents change under them on a reload.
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
