/*
 * Checks base64Decode against a table of accepted texts with their bytes and a list of refused
 * texts, where a refusal is an empty optional.
 */
#include "engine/io/base64.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Base64Test, DecodesWithAndWithoutPaddingAndLineBreaks) {
    // For example "AP8=" holds the sextets 0, 15 and 60, whose first 16 bits are 0x00 0xff.
    const std::pair<const char*, Bytes> cases[] = {
        {"", {}},
        {"Zg==", {'f'}},
        {"Zm8=", {'f', 'o'}},
        {"Zm9v", {'f', 'o', 'o'}},
        {"Zm9vYg", {'f', 'o', 'o', 'b'}},
        {"Zm9vYmE", {'f', 'o', 'o', 'b', 'a'}},
        {"AP8=", {0x00, 0xff}},
        {"+/+/", {0xfb, 0xff, 0xbf}},
        {"\n\t Zm9v\r\n  YmFy \n", {'f', 'o', 'o', 'b', 'a', 'r'}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto bytes = base64Decode(text);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, expected);
    }
}

TEST(Base64Test, RefusesWhatNoEncoderWrites) {
    // A lone "Z" carries 6 bits, too few for a byte.
    for (const char* text : {"Zm9v!", "Zm9v-_", "Z", "Zm9vY", "Zg==Zg==", "Zg=a"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(base64Decode(text).has_value());
    }
}

} // namespace
} // namespace tb
