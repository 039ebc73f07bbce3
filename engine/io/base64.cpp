/*
 * Decodes base64 by shifting six bits per character into an accumulator and taking out a byte
 * whenever eight are present. A table built at compile time sorts each byte value into digit,
 * skipped, padding or invalid.
 */
#include "engine/io/base64.h"

#include <array>

namespace tb {

namespace {
// The markers are negative so that they cannot collide with the digit values 0 to 63.
constexpr int kSkip = -1;
constexpr int kPad = -2;
constexpr int kInvalid = -3;

constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kInvalid);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<unsigned char>(c)] = kSkip;
    table['='] = kPad;
    return table;
}
constexpr auto kDecode = makeDecodeTable();
} // namespace

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (char c : text) {
        int code = kDecode[static_cast<unsigned char>(c)];
        if (code == kSkip) continue;
        if (code == kInvalid) return std::nullopt;
        if (code == kPad) {
            padded = true;
            continue;
        }
        if (padded) return std::nullopt; // data after the padding
        // For "TWE=" the digits are 19, 22 and 4. After two, 12 bits hold 1238: the byte 77 goes
        // out and 6 stays in 4 bits. The third makes 388 in 10 bits, giving 97.
        bits = (bits << 6) | static_cast<uint32_t>(code);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    // A lone sixth of a byte (one character in the last group) cannot come from any input.
    if (bitCount == 6) return std::nullopt;
    // Two or four leftover bits only fill up a short last group and are dropped.
    return out;
}

} // namespace tb
