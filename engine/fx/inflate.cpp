#include "engine/fx/inflate.h"

#include <zlib.h>

#include <algorithm>

namespace tb {

std::optional<std::vector<uint8_t>> inflateZlibOrGzip(const std::vector<uint8_t>& packed, size_t maxBytes,
                                                      std::string& error) {
    if (packed.empty()) {
        error = "no compressed data";
        return std::nullopt;
    }
    z_stream stream{};
    // 15 window bits + 32: zlib reads the header and accepts both zlib and gzip wrappings.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "zlib would not start";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());

    // One byte more than allowed shows a stream that goes on beyond the limit.
    const size_t room = maxBytes + 1;
    std::vector<uint8_t> out(std::min(packed.size() * 4 + 256, room));
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == room) break;
        if (stream.total_out == out.size()) out.resize(std::min(out.size() * 2, room));
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR with room left means the input ended before the stream did.
        if (status == Z_BUF_ERROR && stream.avail_out > 0) break;
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    size_t produced = stream.total_out;
    std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (produced > maxBytes) {
        error = "compressed data unpacks to more than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    if (status != Z_STREAM_END) {
        error = status == Z_BUF_ERROR ? "compressed data is truncated"
                                      : "compressed data is corrupt" + (message.empty() ? "" : " (" + message + ")");
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

} // namespace tb
