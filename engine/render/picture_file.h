#pragma once
// A picture file as the texture cache asks a renderer for it, and the one rule for the size a
// picture takes in design units. Everything that lays a picture out (a sprite's content size, a
// hit test, a body placed over it) sees that size alone, whichever file's pixels are drawn.

#include <optional>
#include <string>

#include "engine/render/listed_picture_sizes.h"
#include "engine/render/picture_header.h"

namespace tb {

struct PictureFile {
    std::string path;                 // full path of the file
    std::string name;                 // the asset name the game asked for
    int density = 1;                  // file pixels per design unit: kSharpDensity for the sharp set
    std::optional<ListedSize> listed; // the design size the pack lists for the picture
};

// The picture's size in design units, from its header (`header`, read by checkPicture) and what
// the pack lists:
// - a 1x file: the header's size; when the header cannot be read, the listed size (so a broken
//   file's stand-in takes the room the picture should), and nullopt when neither is known;
// - a denser file: its header's size divided by the density, which must come out whole and, when
//   the pack lists a size, be that size; otherwise nullopt with `error` saying why (the file does
//   not fit its 1x picture, and the 1x one is shown instead).
std::optional<ListedSize> designSize(const PictureHeader& header, const PictureFile& file, std::string& error);

} // namespace tb
