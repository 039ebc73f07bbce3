#pragma once
// Base64 as property lists carry it (<data>, embedded particle textures): whitespace and line
// breaks anywhere are skipped, trailing '=' padding is optional.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tb {

// The decoded bytes, or nullopt if the text holds a character outside the alphabet or ends in
// the middle of a byte.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

} // namespace tb
