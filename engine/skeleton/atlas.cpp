/*
 * Turns atlas text into pages and regions, then works out where a region's upright corners and a
 * mesh's uvs lie on the page image. The parser walks the text once, line by line: a line without a
 * colon names a page or a region, and key lines after it fill in whichever was named last. Values
 * given for a region are kept in upright terms together with its turn. The two coordinate
 * functions at the end undo that turn and the stripped margins, the mesh one building on the
 * corners the region one returns.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <cmath>

#include "engine/base/log.h"

namespace tb {

namespace {

// Carriage returns count as blanks, so a file with CRLF line ends reads the same. A line of blanks
// gives an empty view, which the parser takes as the end of a block. The result points into the
// text it was given.
std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// The result has at least one element, an empty one when nothing follows the colon; readRotation
// takes front() on the strength of that.
std::vector<std::string_view> splitValues(std::string_view values) {
    std::vector<std::string_view> out;
    while (true) {
        size_t comma = values.find(',');
        out.push_back(trim(values.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        values.remove_prefix(comma + 1);
    }
    return out;
}

// Either filter (the shrinking or the magnifying one) that is not Nearest smooths the page.
bool isLinearFilter(const std::vector<std::string_view>& values) {
    for (std::string_view v : values)
        if (!v.empty() && v != "Nearest") return true;
    return false;
}

// The slash is kept so that a page name can simply be appended: "chars/hero.atlas" gives "chars/".
// A bare file name gives an empty folder.
std::string folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// One parser per atlas text, so every message can name the file and the line.
class AtlasParser {
public:
    // Only a reference to the file name is held, so the string must outlive the parser.
    explicit AtlasParser(const std::string& file) : file_(file), folder_(folderOf(file)) {}

    // Good for one call per parser, since the finished atlas is moved out at the end.
    std::optional<Atlas> parse(std::string_view text) {
        bool blockOpen = false; // a blank line closes the page block
        while (!text.empty()) {
            size_t newline = text.find('\n');
            std::string_view line = trim(text.substr(0, newline));
            // A last line without a newline uses up the rest of the text, which ends the loop.
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            ++lineNumber_;
            if (line.empty()) {
                blockOpen = false;
                continue;
            }
            size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                // The first name after a blank line, or in the file, is a page; later names in the
                // same block are regions. For "hero.png", "size: 64,32", "head", "xy: 2,2" the
                // size goes to the page and the xy to region "head".
                if (blockOpen) startRegion(line);
                else startPage(line);
                blockOpen = true;
            } else if (blockOpen) {
                // An open block means a page has been started, so back() in readKey has an element
                // to return.
                readKey(trim(line.substr(0, colon)), splitValues(line.substr(colon + 1)));
            }
            // Keys before the first page are the 4.x file header; nothing in it matters here.
        }
        if (atlas_.pages.empty()) {
            logWarning("skeleton atlas " + file_ + ": no page found; is this an atlas file?");
            return std::nullopt;
        }
        // A warning only: the regions stay in the atlas, and regionTexCoords gives zeros for them.
        for (const AtlasPage& page : atlas_.pages)
            if (page.width <= 0 || page.height <= 0)
                logWarning("skeleton atlas " + file_ + ": page " + page.name +
                           " has no 'size'; its regions cannot be textured");
        return std::move(atlas_);
    }

private:
    void startPage(std::string_view name) {
        atlas_.pages.push_back({std::string(name), folder_ + std::string(name), 0, 0});
        inRegion_ = false;
    }

    // The page is stored as an index because the page list may still grow and move its elements.
    void startRegion(std::string_view name) {
        AtlasRegion region;
        region.name = std::string(name);
        region.page = static_cast<int>(atlas_.pages.size()) - 1;
        atlas_.regions.push_back(region);
        inRegion_ = true;
        origGiven_ = false;
    }

    // "size" has two meanings: the image size while no region has been named on the page, the
    // packed size of the region afterwards.
    void readKey(std::string_view key, const std::vector<std::string_view>& values) {
        if (!inRegion_) {
            AtlasPage& page = atlas_.pages.back();
            if (key == "size") readInts(key, values, {&page.width, &page.height});
            else if (key == "filter") page.linearFilter = isLinearFilter(values);
            return;
        }
        AtlasRegion& r = atlas_.regions.back();
        if (key == "xy") {
            readInts(key, values, {&r.x, &r.y});
        } else if (key == "size") {
            readInts(key, values, {&r.width, &r.height});
            // Without an original size the region counts as unstripped. The flag makes key order
            // irrelevant: an "orig" read earlier is not overwritten here, and one read later
            // replaces these values.
            if (!origGiven_) {
                r.origWidth = r.width;
                r.origHeight = r.height;
            }
        } else if (key == "bounds") {
            readInts(key, values, {&r.x, &r.y, &r.width, &r.height});
            if (!origGiven_) {
                r.origWidth = r.width;
                r.origHeight = r.height;
            }
        } else if (key == "orig") {
            origGiven_ = readInts(key, values, {&r.origWidth, &r.origHeight});
        } else if (key == "offset") {
            readInts(key, values, {&r.offsetX, &r.offsetY});
        } else if (key == "offsets") {
            origGiven_ = readInts(key, values, {&r.offsetX, &r.offsetY, &r.origWidth, &r.origHeight});
        } else if (key == "index") {
            readInts(key, values, {&r.index});
        } else if (key == "rotate") {
            readRotation(values, r);
        }
        // split, pad and unknown keys carry nothing a region attachment needs.
    }

    void readRotation(const std::vector<std::string_view>& values, AtlasRegion& r) {
        std::string_view v = values.front();
        if (v == "true") {
            r.degrees = 90;
            return;
        }
        if (v == "false") {
            r.degrees = 0;
            return;
        }
        int degrees = 0;
        if (!readInts("rotate", values, {&degrees})) return;
        // Packers only turn by quarters; anything else is taken to the nearest one.
        int quarters = static_cast<int>(std::lround(degrees / 90.0));
        // The double remainder brings negative turns into 0..3: -90 gives -1 quarter, then 3, so
        // 270; 450 gives 5 quarters, then 1, so 90.
        r.degrees = ((quarters % 4) + 4) % 4 * 90;
    }

    // All or nothing: the numbers are parsed aside and copied only when each one is good, so a bad
    // third value in "bounds" leaves all four fields as they were. Surplus values are ignored.
    bool readInts(std::string_view key, const std::vector<std::string_view>& values, std::vector<int*> outs) {
        if (values.size() < outs.size()) return warnBad(key);
        std::vector<int> parsed(outs.size());
        for (size_t i = 0; i < outs.size(); ++i) {
            std::string_view v = values[i];
            auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), parsed[i]);
            // The whole value must be used up, so "12px" and "1.5" are refused, as are empty and
            // overflowing numbers.
            if (error != std::errc() || end != v.data() + v.size()) return warnBad(key);
        }
        for (size_t i = 0; i < outs.size(); ++i) *outs[i] = parsed[i];
        return true;
    }

    bool warnBad(std::string_view key) {
        logWarning("skeleton atlas " + file_ + " line " + std::to_string(lineNumber_) + ": bad value for '" +
                   std::string(key) + "', ignored");
        return false;
    }

    const std::string& file_;
    std::string folder_;
    Atlas atlas_;
    int lineNumber_ = 0;
    bool inRegion_ = false;
    bool origGiven_ = false;
};

} // namespace

// Compares whole names in file order; callers use the index in `regions`.
int Atlas::findRegion(std::string_view name) const {
    for (size_t i = 0; i < regions.size(); ++i)
        if (regions[i].name == name) return static_cast<int>(i);
    return -1;
}

std::optional<Atlas> parseAtlas(std::string_view text, const std::string& atlasFile) {
    return AtlasParser(atlasFile).parse(text);
}

// The region's page must be a valid index into this atlas; it is not checked here.
std::array<Vec2, 4> regionTexCoords(const Atlas& atlas, const AtlasRegion& region) {
    const AtlasPage& page = atlas.pages[static_cast<size_t>(region.page)];
    if (page.width <= 0 || page.height <= 0) return {};
    float u0 = static_cast<float>(region.x) / static_cast<float>(page.width);
    float v0 = static_cast<float>(region.y) / static_cast<float>(page.height);
    // The stored sizes swap for a quarter turn: a 20 by 10 region turned by 90 covers 10 by 20
    // pixels of the page.
    float u1 = static_cast<float>(region.x + region.storedWidth()) / static_cast<float>(page.width);
    float v1 = static_cast<float>(region.y + region.storedHeight()) / static_cast<float>(page.height);
    // Corners of the stored rectangle, counter-clockwise from its bottom-left. Turning the image a
    // quarter counter-clockwise moves each upright corner on to the next stored one.
    const std::array<Vec2, 4> stored = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
    int quarters = region.degrees / 90;
    std::array<Vec2, 4> upright;
    // At 90 degrees the upright bottom-left is found at stored[1], the bottom-right of the stored
    // rectangle, and the upright top-left wraps round to stored[0].
    for (size_t i = 0; i < 4; ++i) upright[i] = stored[(i + static_cast<size_t>(quarters)) % 4];
    return upright;
}

std::vector<Vec2> meshPageCoords(const Atlas& atlas, const AtlasRegion& region, const std::vector<float>& uvs) {
    const std::array<Vec2, 4> corners = regionTexCoords(atlas, region);
    // One corner and two edges form a frame for the packed part. The edges already follow the
    // turn, so the loop below needs no case for it.
    const Vec2 bottomLeft = corners[0], across = corners[1] - corners[0], up = corners[3] - corners[0];
    float origW = static_cast<float>(region.origWidth > 0 ? region.origWidth : region.width);
    float origH = static_cast<float>(region.origHeight > 0 ? region.origHeight : region.height);
    float w = static_cast<float>(std::max(region.width, 1)), h = static_cast<float>(std::max(region.height, 1));
    std::vector<Vec2> out(uvs.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        // Goes from the original picture to the packed part. With an original width of 100, 10
        // pixels stripped at the left and 80 packed, u 0.5 gives (50 - 10) / 80 = 0.5, while u 0
        // gives -0.125: uvs in the stripped margin land outside the rectangle and are not clamped.
        float fx = (uvs[i * 2] * origW - static_cast<float>(region.offsetX)) / w;
        // v counts down but offsetY counts from the bottom, hence 1 - v.
        float fy = ((1 - uvs[i * 2 + 1]) * origH - static_cast<float>(region.offsetY)) / h;
        out[i] = bottomLeft + across * fx + up * fy;
    }
    return out;
}

} // namespace tb
