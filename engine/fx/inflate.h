#pragma once
// Unpacks a zlib or gzip stream (the two wrappings particle tools use for embedded textures).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

// The unpacked bytes, or nullopt with `error` saying why (not a stream, truncated, corrupt, or
// more than `maxBytes` unpacked: a few kilobytes can hold gigabytes, so unpacking stops there).
// The wrapping is detected from the header, so callers need not know which tool wrote it.
std::optional<std::vector<uint8_t>> inflateZlibOrGzip(const std::vector<uint8_t>& packed, size_t maxBytes,
                                                      std::string& error);

} // namespace tb
