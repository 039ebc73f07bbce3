#pragma once
// What a picture's first bytes say about it, read before a single pixel is decoded: its type
// and its size. A picture is refused here, before any decoder sees it, when it claims more
// pixels than the game could ever show (a 74-byte file claiming 60000 x 60000 would otherwise
// ask for 13 GB), and a PNG also when its chunks do not add up (a length reaching past the end
// of the file, a chunk whose checksum is wrong): the system decoder reads past a lying length
// for a very long time, and a damaged chunk is better refused at load than shown as noise.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

// The largest picture the game decodes: 4096 x 4096 (64 MB of RGBA), far above the largest
// picture of the game's art (1400 x 860); a side may reach 8192 while the area stays in bounds.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr int64_t kMaxPicturePixels = 4096 * 4096;
// Larger files are not read at all.
inline constexpr size_t kMaxPictureFileBytes = size_t(64) << 20;

struct PictureHeader {
    std::string type;          // "PNG", "JPG", "TIF", "GIF", "BMP"; empty when unknown
    int width = 0, height = 0; // 0 x 0 when the header could not be read
    bool hasSize() const { return width > 0 && height > 0; }
};

// The picture type its first bytes announce ("PNG", "JPG", "TIF", "GIF", "BMP"), empty when none.
std::string pictureTypeFromMagic(const uint8_t* bytes, size_t size);

// Reads the header of the picture in `bytes` and checks it. False with `error` saying why when
// the picture must not be decoded; `header` then still holds the size if the size itself was
// read intact (a placeholder can take the picture's own size, so layouts built on it hold).
bool checkPicture(const uint8_t* bytes, size_t size, PictureHeader& header, std::string& error);

// A picture file's bytes, or nullopt with `error` when it cannot be read or is too large.
std::optional<std::vector<uint8_t>> readPictureFile(const std::string& path, std::string& error);

} // namespace tb
