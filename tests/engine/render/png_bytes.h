#pragma once
// PNG files built chunk by chunk in the tests, so each test shows the damage it is about: the
// checksums are computed here, and a test breaks exactly the byte it means to.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tb::test {

using Bytes = std::vector<uint8_t>;

inline void putBigEndian32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

inline void appendChunk(Bytes& png, const std::string& type, const Bytes& data) {
    putBigEndian32(png, uint32_t(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putBigEndian32(png, uint32_t(crc32(crc32(0, nullptr, 0), typed.data(), uInt(typed.size()))));
}

// Where the chunks of pngBytes begin: the signature and the IHDR come first.
inline constexpr size_t kPngIhdrAt = 8, kPngBackgroundAt = 33;

// A whole RGBA picture of one colour. `idat` replaces the packed rows when given (valid
// checksums around data that does not inflate to the picture).
inline Bytes pngBytes(uint32_t width, uint32_t height, const Bytes* idat = nullptr) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    putBigEndian32(header, width);
    putBigEndian32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "bKGD", {0, 0, 0, 0, 0, 0});
    Bytes packed;
    if (idat) {
        packed = *idat;
    } else {
        Bytes rows;
        for (uint32_t y = 0; y < height; ++y) {
            rows.push_back(0); // no filter
            for (uint32_t x = 0; x < width; ++x) rows.insert(rows.end(), {40, 200, 90, 255});
        }
        uLongf size = compressBound(uLong(rows.size()));
        packed.resize(size);
        compress(packed.data(), &size, rows.data(), uLong(rows.size()));
        packed.resize(size);
    }
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace tb::test
