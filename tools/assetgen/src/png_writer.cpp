#include "tools/assetgen/src/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace tb::assetgen {

namespace {
using Bytes = std::vector<uint8_t>;

void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

// cairo holds colour premultiplied by alpha; PNG wants it straight. The rounding is cairo's own.
uint8_t straight(uint32_t premultiplied, uint32_t alpha) {
    if (alpha == 255) return uint8_t(premultiplied);
    return alpha == 0 ? 0 : uint8_t((premultiplied * 255 + alpha / 2) / alpha);
}

bool opaque(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return true;
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

// One row as PNG wants it: its filter byte, then "sub" (every byte minus the same byte of the
// pixel to its left), RGB or RGBA.
void filterRow(const uint32_t* row, int width, bool hasAlpha, size_t channels, uint8_t* out) {
    *out++ = 1;
    uint8_t left[4] = {0, 0, 0, 0};
    uint32_t before = ~row[0];
    uint8_t pixel[4] = {0, 0, 0, 0};
    for (int x = 0; x < width; ++x, out += channels) {
        // Neighbours mostly share their colour: unpacked once per run.
        if (const uint32_t p = row[x]; p != before) {
            const uint32_t a = hasAlpha ? p >> 24 : 255;
            pixel[0] = straight((p >> 16) & 255, a);
            pixel[1] = straight((p >> 8) & 255, a);
            pixel[2] = straight(p & 255, a);
            pixel[3] = uint8_t(a);
            before = p;
        }
        for (size_t c = 0; c < channels; ++c) {
            out[c] = uint8_t(pixel[c] - left[c]);
            left[c] = pixel[c];
        }
    }
}

// The image data: rows filtered and packed one at a time, so no copy of the whole picture is made.
// The fastest deflate level: the flat art filters to long runs of zeros, which it packs almost as
// well as the default level does, in a fraction of the time.
bool packedRows(cairo_surface_t* surface, size_t channels, Bytes& packed) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const uint8_t* data = cairo_image_surface_get_data(surface);
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
    Bytes row(size_t(width) * channels + 1);
    uint8_t out[1 << 16];
    int status = Z_OK;
    for (int y = 0; y <= height && status == Z_OK; ++y) {
        const bool last = y == height;
        if (!last)
            filterRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)), width, hasAlpha, channels,
                      row.data());
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.insert(packed.end(), out, out + (sizeof out - stream.avail_out));
        } while (stream.avail_out == 0 && status == Z_OK);
    }
    deflateEnd(&stream);
    return status == Z_STREAM_END;
}
} // namespace

bool writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    // Fully opaque pictures are written without alpha, as cairo's own writer does.
    const bool rgb = opaque(surface);
    Bytes packed;
    if (!packedRows(surface, rgb ? 3 : 4, packed)) return false;

    Bytes header;
    put32(header, uint32_t(cairo_image_surface_get_width(surface)));
    put32(header, uint32_t(cairo_image_surface_get_height(surface)));
    // 8 bits a channel, RGB or RGBA, deflate, filter method 0, no interlace
    header.insert(header.end(), {8, uint8_t(rgb ? 2 : 6), 0, 0, 0});
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});

    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    return file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() && std::fclose(file.release()) == 0;
}

} // namespace tb::assetgen
