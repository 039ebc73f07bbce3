// Picture headers are read, and damaged or oversized pictures refused, before any decoder runs.

#include "engine/render/picture_header.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/fx/image_decode.h"
#include "tests/engine/render/png_bytes.h"
#include "tests/support/case_names.h"

namespace tb::test {
namespace {

Bytes flipped(Bytes bytes, size_t at, uint8_t bit) {
    bytes[at] ^= bit;
    return bytes;
}

Bytes withLittleEndian(Bytes bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
    return bytes;
}

// The file header and a 40-byte information header: sizes at bytes 18 and 22.
Bytes bmpHeader(int32_t width, int32_t height) {
    Bytes bmp = withLittleEndian(Bytes(54, 0), 14, 40, 4);
    bmp[0] = 'B';
    bmp[1] = 'M';
    return withLittleEndian(withLittleEndian(bmp, 18, uint32_t(width), 4), 22, uint32_t(height), 4);
}

struct HeaderCase {
    const char* name;
    std::function<Bytes()> make;
    bool accepted;
    int width, height;  // what the header reports either way (0 x 0: nothing to trust)
    const char* reason; // part of the refusal
};

const Bytes kGarbageIdat = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF};

const HeaderCase kCases[] = {
    {"WholePng", [] { return pngBytes(3, 2); }, true, 3, 2, ""},
    {"PngClaimingTooMuch", [] { return pngBytes(60000, 60000, &kGarbageIdat); }, false, 0, 0,
     "claims 60000 x 60000 pixels; pictures may have at most 16777216 pixels (4096 x 4096)"},
    {"PngTallerThanASideMayBe", [] { return pngBytes(1, 9000, &kGarbageIdat); }, false, 0, 0, "8192 on a side"},
    {"PngOfNoWidth", [] { return pngBytes(0, 5); }, false, 0, 0, "size of 0 x 5"},
    // A flipped high bit in a chunk length: the system decoder would read on for a very long time.
    {"PngChunkLengthFlipped", [] { return flipped(pngBytes(30, 20), kPngBackgroundAt + 1, 0x40); }, false, 30, 20,
     "chunk \"bKGD\" at byte 33 claims 4194310 bytes"},
    {"PngChunkDataFlipped", [] { return flipped(pngBytes(30, 20), kPngBackgroundAt + 9, 0x01); }, false, 30, 20,
     "chunk \"bKGD\" at byte 33 fails its checksum"},
    // The size fields themselves are still what the file says, even when the header's checksum fails.
    {"PngHeaderChecksumBroken", [] { return flipped(pngBytes(30, 20), kPngIhdrAt + 17, 0x01); }, false, 30, 20,
     "chunk \"IHDR\" at byte 8 fails its checksum"},
    {"PngCutShort",
     [] {
         Bytes png = pngBytes(30, 20);
         png.resize(png.size() - 12);
         return png;
     },
     false, 30, 20, "ends before its IEND chunk"},
    {"PngCutInsideTheSignature", [] { return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}; }, false, 0, 0,
     "ends before its header"},
    {"NotAPicture",
     [] {
         return Bytes{'h', 'e', 'l', 'l', 'o'};
     },
     false, 0, 0, "not a PNG, JPEG, TIFF, GIF or BMP"},
    {"Gif", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 10, 0, 20, 0, 0, 0, 0}; }, true, 10, 20, ""},
    {"GifClaimingTooMuch", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0x60, 0xEA, 0x60, 0xEA}; }, false, 0, 0,
     "claims 60000 x 60000"},
    {"BmpOfNoHeight", [] { return bmpHeader(7, 0); }, false, 0, 0, "size of 7 x 0"},
    // Rows running top-down are a negative height.
    {"BmpTopDown", [] { return bmpHeader(7, -9); }, true, 7, 9, ""},
    {"BmpClaimingTooMuch", [] { return bmpHeader(100000, 2); }, false, 0, 0, "claims 100000 x 2"},
    {"Jpeg",
     [] {
         // SOI, an APP0 segment of 4 bytes, then a baseline frame of 17 x 11.
         return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 11, 0, 17, 1, 1, 0x11, 0};
     },
     true, 17, 11, ""},
    {"JpegWithoutFrame", [] { return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 40, 0, 0}; }, false, 0, 0,
     "no readable frame header"},
    {"Tiff",
     [] {
         Bytes tiff = {'I', 'I', 0x2A, 0, 8, 0, 0, 0, 2, 0};
         tiff.insert(tiff.end(), {0, 1, 3, 0, 1, 0, 0, 0, 12, 0, 0, 0}); // width 12 (SHORT)
         tiff.insert(tiff.end(), {1, 1, 4, 0, 1, 0, 0, 0, 34, 0, 0, 0}); // length 34 (LONG)
         return tiff;
     },
     true, 12, 34, ""},
    {"TiffDirectoryOutsideTheFile", [] { return Bytes{'M', 'M', 0, 0x2A, 0x7F, 0, 0, 0}; }, false, 0, 0,
     "no readable image directory"},
};

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheSizeAndRefusesWhatMustNotBeDecoded) {
    const HeaderCase& c = GetParam();
    const Bytes bytes = c.make();
    PictureHeader header;
    std::string error;
    EXPECT_EQ(checkPicture(bytes.data(), bytes.size(), header, error), c.accepted) << error;
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
    if (!c.accepted) { EXPECT_NE(error.find(c.reason), std::string::npos) << error; }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureHeaderTest, ::testing::ValuesIn(kCases), tb::test::ownName);

// The decoder sees only what the header check let through, and what it decodes must be the
// size the header gave.
TEST(PictureDecodeTest, DecodesAWholePictureAndRefusesDamageWithTheHeadersReason) {
    std::string error;
    std::optional<RgbaImage> image = decodeImage(pngBytes(3, 2), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels[0], 40);
    EXPECT_EQ(image->pixels[1], 200);

    EXPECT_FALSE(decodeImage(flipped(pngBytes(30, 20), kPngBackgroundAt + 1, 0x40), error));
    EXPECT_NE(error.find("claims 4194310 bytes"), std::string::npos) << error;
    EXPECT_FALSE(decodeImage(pngBytes(60000, 60000, &kGarbageIdat), error));
    EXPECT_NE(error.find("4096 x 4096"), std::string::npos) << error;
    EXPECT_FALSE(decodeImage(pngBytes(30, 20, &kGarbageIdat), error));
    EXPECT_NE(error.find("does not decode"), std::string::npos) << error;
}

} // namespace
} // namespace tb::test
