/*
 * Recognises a picture by its magic bytes, then has the check for that type find its size, and
 * turns the picture down with a reason when size or structure will not do. checkPicture starts
 * from an empty header and picks the check; whichever runs, acceptSize is what fills in the sides.
 * The PNG, JPEG and TIFF checks count on the magic having matched, since they step over or read
 * the leading bytes without testing for them. readPictureFile stands apart and only supplies
 * bytes.
 */
#include "engine/render/picture_header.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <zlib.h>

namespace tb {

namespace {

// Built byte by byte, so neither alignment nor the machine's byte order matters. The casts come
// before the shifts, or a top byte of 0x80 and above would shift into an int's sign bit.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t bigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t littleEndian32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
uint32_t littleEndian16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }

// The length test comes first, so a file shorter than the magic is not read past its end.
bool startsWith(const uint8_t* bytes, size_t size, std::initializer_list<uint8_t> magic) {
    return size >= magic.size() && std::equal(magic.begin(), magic.end(), bytes);
}

std::string sizeText(int64_t w, int64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Takes the size into the header if it is one a picture may have; otherwise says why not.
bool acceptSize(int64_t w, int64_t h, PictureHeader& header, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "the " + header.type + " header gives a size of " + sizeText(w, h) + " pixels";
        return false;
    }
    // The sides are tested before the area, and in 64 bits, so the product cannot overflow. 8192 x
    // 2048 is exactly 16777216 pixels and passes; 8192 x 2049 does not.
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
        error = "the " + header.type + " header claims " + sizeText(w, h) + " pixels; pictures may have at most " +
                std::to_string(kMaxPicturePixels) + " pixels (4096 x 4096) and " + std::to_string(kMaxPictureSide) +
                " on a side";
        return false;
    }
    header.width = int(w);
    header.height = int(h);
    return true;
}

// Every chunk from the signature to IEND must lie inside the file and match its checksum.
bool checkPng(const uint8_t* bytes, size_t size, PictureHeader& header, std::string& error) {
    size_t at = 8;
    bool first = true, sawData = false;
    while (true) {
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each. `at`
        // stays within `size`, because the matched signature has 8 bytes and each chunk is
        // measured before it is stepped over, so the subtraction cannot wrap.
        if (size - at < 12) {
            error = "the PNG file ends " + std::string(first ? "before its header" : "before its IEND chunk") + " (" +
                    std::to_string(size) + " bytes)";
            return false;
        }
        const uint32_t length = bigEndian32(bytes + at);
        const std::string type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        // Compared with what is left rather than added to `at`: with 100 bytes and a chunk at 8,
        // up to 80 bytes of data fit.
        if (length > size - at - 12) {
            error = "the PNG chunk \"" + type + "\" at byte " + std::to_string(at) + " claims " +
                    std::to_string(length) + " bytes, but only " + std::to_string(size - at - 12) + " follow";
            return false;
        }
        const uint8_t* data = bytes + at + 8;
        if (first) {
            if (type != "IHDR" || length != 13) {
                error = "the PNG file does not start with its IHDR header";
                return false;
            }
            // Taken before the checksum: a header damaged elsewhere still tells the size the
            // placeholder should have, as far as the file knows it.
            if (!acceptSize(bigEndian32(data), bigEndian32(data + 4), header, error)) return false;
            first = false;
        }
        const uint32_t stored = bigEndian32(data + length);
        // The checksum covers the type and the data but not the length field, hence the start at
        // +4 and the 4 extra bytes.
        if (uint32_t(crc32(crc32(0, nullptr, 0), bytes + at + 4, uInt(length + 4))) != stored) {
            error = "the PNG chunk \"" + type + "\" at byte " + std::to_string(at) + " fails its checksum";
            return false;
        }
        sawData = sawData || type == "IDAT";
        at += 12 + size_t(length);
        // IEND has passed the same tests by now; bytes after it are not looked at.
        if (type == "IEND") break;
    }
    if (!sawData) {
        error = "the PNG file has no image data (IDAT)";
        return false;
    }
    return true;
}

// The size sits in the first start-of-frame segment; the segments before it must be whole.
bool checkJpeg(const uint8_t* bytes, size_t size, PictureHeader& header, std::string& error) {
    size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) break;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // segments without a length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 is followed by one at 20. Less than 2 is impossible.
        const size_t length = bigEndian16(bytes + at + 2);
        if (length < 2 || at + 2 + length > size) break;
        // C4, C8 and CC lie in the start-of-frame range but mark other segments, such as Huffman
        // tables, and hold no size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length, precision, height, width and component count make 8 bytes. Height comes
            // before width, so the width is read from the later offset.
            if (length < 8) break;
            return acceptSize(bigEndian16(bytes + at + 7), bigEndian16(bytes + at + 5), header, error);
        }
        at += 2 + length;
    }
    error = "the JPEG file has no readable frame header";
    return false;
}

// The first image directory's width and length tags.
bool checkTiff(const uint8_t* bytes, size_t size, PictureHeader& header, std::string& error) {
    const bool little = bytes[0] == 'I';
    auto read16 = [&](size_t at) { return little ? littleEndian16(bytes + at) : bigEndian16(bytes + at); };
    auto read32 = [&](size_t at) { return little ? littleEndian32(bytes + at) : bigEndian32(bytes + at); };
    // Set ahead for the early returns below, and cleared once the directory has been read.
    error = "the TIFF file has no readable image directory";
    if (size < 8) return false;
    const size_t directory = read32(4);
    if (directory > size || size - directory < 2) return false;
    const size_t entries = read16(directory);
    // Entries take 12 bytes each after the two-byte count, so 26 bytes from the directory on hold
    // at most (26 - 2) / 12 = 2.
    if ((size - directory - 2) / 12 < entries) return false;
    int64_t w = 0, h = 0;
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        const uint32_t tag = read16(entry), type = read16(entry + 2);
        // Type 3 is a 16-bit value at the front of the 4-byte field, type 4 fills it. Big-endian
        // 1024 is stored as 04 00 00 00 and would read as 67108864 in 32 bits. Another type, like
        // a missing tag, leaves 0, which acceptSize refuses.
        const int64_t value = type == 3 ? read16(entry + 8) : type == 4 ? read32(entry + 8) : 0;
        if (tag == 256) w = value;
        if (tag == 257) h = value;
    }
    error.clear();
    return acceptSize(w, h, header, error);
}

bool checkBmp(const uint8_t* bytes, size_t size, PictureHeader& header, std::string& error) {
    if (size >= 26 && littleEndian32(bytes + 14) == 12) // the old OS/2 header: 16-bit sides
        return acceptSize(littleEndian16(bytes + 18), littleEndian16(bytes + 20), header, error);
    if (size < 26) {
        error = "the BMP file ends inside its header";
        return false;
    }
    // Rows may run upwards: a negative height is a top-down picture of that height.
    const int64_t h = int32_t(littleEndian32(bytes + 22));
    // The height is already 64 bits wide, so even the lowest 32-bit value can be negated. A
    // negative width is not turned round and is refused.
    return acceptSize(int32_t(littleEndian32(bytes + 18)), h < 0 ? -h : h, header, error);
}

} // namespace

std::string pictureTypeFromMagic(const uint8_t* bytes, size_t size) {
    if (startsWith(bytes, size, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return "PNG";
    if (startsWith(bytes, size, {0xFF, 0xD8, 0xFF})) return "JPG";
    if (startsWith(bytes, size, {'I', 'I', 0x2A, 0x00}) || startsWith(bytes, size, {'M', 'M', 0x00, 0x2A}))
        return "TIF";
    if (startsWith(bytes, size, {'G', 'I', 'F', '8'})) return "GIF";
    if (startsWith(bytes, size, {'B', 'M'})) return "BMP";
    return {};
}

bool checkPicture(const uint8_t* bytes, size_t size, PictureHeader& header, std::string& error) {
    // A header used before must not carry its old size into a picture that fails early.
    header = {};
    header.type = pictureTypeFromMagic(bytes, size);
    if (header.type == "PNG") return checkPng(bytes, size, header, error);
    if (header.type == "JPG") return checkJpeg(bytes, size, header, error);
    if (header.type == "TIF") return checkTiff(bytes, size, header, error);
    if (header.type == "BMP") return checkBmp(bytes, size, header, error);
    if (header.type == "GIF") {
        if (size < 10) {
            error = "the GIF file ends inside its header";
            return false;
        }
        return acceptSize(littleEndian16(bytes + 6), littleEndian16(bytes + 8), header, error);
    }
    error = "not a PNG, JPEG, TIFF, GIF or BMP picture";
    return false;
}

std::optional<std::vector<uint8_t>> readPictureFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "the picture file cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxPictureFileBytes) {
        error = "the picture file has " + std::to_string(size) + " bytes; pictures may have at most " +
                std::to_string(kMaxPictureFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    std::vector<uint8_t> bytes(size);
    // A file that has shrunk since it was measured gives a short read and fails here. An empty
    // file yields an empty vector, which checkPicture then refuses as no known type.
    if (!file || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        error = "the picture file cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace tb
