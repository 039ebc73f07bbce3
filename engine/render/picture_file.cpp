/*
 * Works out a picture's design size: a 1x header is believed over the list, while a denser one
 * must agree with it or is turned down with a reason.
 */
#include "engine/render/picture_file.h"

namespace tb {

namespace {
std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
} // namespace

std::optional<ListedSize> designSize(const PictureHeader& header, const PictureFile& file, std::string& error) {
    if (file.density <= 1) {
        if (header.hasSize()) return ListedSize{header.width, header.height};
        return file.listed;
    }
    if (!header.hasSize()) {
        // A reason already in `error` is kept; this one only fills an empty text.
        if (error.empty()) error = "its size cannot be read";
        return std::nullopt;
    }
    const ListedSize shown{header.width / file.density, header.height / file.density};
    // The division drops a remainder: 201 x 100 at density 2 gives 100 x 50, but 201 % 2 is 1, so
    // it is refused.
    const bool whole = header.width % file.density == 0 && header.height % file.density == 0;
    if (whole && (!file.listed || *file.listed == shown)) return shown;
    const std::string density = std::to_string(file.density);
    error = "it is " + sizeText(header.width, header.height) + " pixels, not " + density + " times " +
            (file.listed ? "the listed " + sizeText(file.listed->width, file.listed->height) : "a whole size");
    return std::nullopt;
}

} // namespace tb
