/*
 * Checks the conversions between setting texts and numbers, in both directions. Both parsers must
 * use up the whole text or return no value, so a caller can tell a bad text from a real zero. The
 * last test ties writer and reader together.
 */
#include "game/bridge/bridge_text.h"

#include <gtest/gtest.h>

TEST(BridgeText, DecimalTextMustBeANumberFromStartToEnd) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"120", 120.0f},
        {"45.5", 45.5f},
        {"0", 0.0f},
        {"007", 7.0f},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {"-0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"10000000000000000000000000000000000000000", std::nullopt}, // beyond any float
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDecimalText(c.text), c.value);
    }
}

// Unlike the decimal parser, this one takes a minus sign, so "-3" is a value here. "99999999999"
// is all digits but does not fit a 32-bit int.
TEST(BridgeText, WholeNumberTextRejectsFractionsGarbageAndOverflow) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"50", 50},
        {"0", 0},
        {"-3", -3},
        {"", std::nullopt},
        {"20.5", std::nullopt},
        {"20px", std::nullopt},
        {"px", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseWholeNumberText(c.text), c.value);
    }
}

TEST(BridgeText, NumberTextReadsBackAsTheSameNumber) {
    EXPECT_EQ(numberText(120.0f), "120");
    EXPECT_EQ(numberText(30.5f), "30.5");
    // The reader refuses exponents, so 1e20 has to be written out in plain digits to come back.
    // 3e38 lies close to the largest float.
    for (float value : {0.1f, 119.99f, 1e20f, 3e38f}) EXPECT_EQ(parseDecimalText(numberText(value)), value) << value;
}
