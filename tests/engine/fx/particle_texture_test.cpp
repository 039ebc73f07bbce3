/*
 * Follows a particle picture from the property list to the texture that is drawn. A named file
 * beside the list comes first; failing that, embedded text is decoded from base64, unpacked when
 * it is zlib or gzip, and decoded as a picture; when that fails too, a placeholder is used and one
 * missing asset is reported. The helpers build the reverse chain, from pixels to PNG to packed
 * bytes to text, so the pixels that reach the recording renderer can be compared with the ones put
 * in.
 */
#include "engine/fx/particle_texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "engine/fx/image_decode.h"
#include "engine/fx/inflate.h"
#include "engine/fx/particle_system.h"
#include "tests/engine/fx/fx_fixture.h"

namespace tb {
namespace {

using Bytes = std::vector<uint8_t>;

// Three bytes at a time fill 24 bits, padded with zeros, and come out as four characters of six
// bits. A group of n bytes needs n + 1 characters and the rest become '=': for "Ma", n is 2,
// giving TWE and one sign.
std::string base64(const Bytes& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k) chunk = chunk << 8 | (k < n ? bytes[i + k] : 0);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// zlib's own framing (window bits 15) or gzip's (15 + 16).
Bytes deflateWith(const Bytes& raw, int windowBits) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // A single deflate call with Z_FINISH returns Z_STREAM_END only if the whole result fits, so
    // the buffer starts at the upper bound and is cut to total_out afterwards.
    Bytes out(deflateBound(&s, uLong(raw.size())) + 32);
    s.next_in = const_cast<Bytef*>(raw.data());
    s.avail_in = uInt(raw.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A 2 x 2 picture: red, green / blue, half-transparent white.
const Bytes kPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

class ParticleTextureTest : public test::FxTest {
protected:
    Bytes tinyPng() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        // Rows are copied one by one because the surface's pitch may be wider than the 8 bytes of
        // two pixels.
        for (int y = 0; y < 2; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kPixels.data() + y * 8, 8);
        std::string path = (dir / "made.png").string();
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        std::string bytes = test::ScratchDir::read(path);
        std::filesystem::remove(path);
        return Bytes(bytes.begin(), bytes.end());
    }

    ParticleSystem* emitterWith(const std::map<std::string, std::string>& strings,
                                const std::string& name = "fx.plist") {
        dir.write(name, test::particlePlist({}, strings));
        return ParticleSystem::create(name);
    }
};

TEST_F(ParticleTextureTest, Base64IsTheOneInTheFixture) {
    EXPECT_EQ(base64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(base64({'M', 'a'}), "TWE=");
    EXPECT_EQ(base64({'M'}), "TQ==");
}

TEST_F(ParticleTextureTest, EmbeddedZlibGzipOrPlainPictureDecodesWhenTheNamedFileIsAbsent) {
    const Bytes png = tinyPng();
    ASSERT_EQ(imageTypeFromMagic(png), "PNG");
    struct Case {
        const char* wrapping;
        Bytes embedded;
    };
    for (const Case& c :
         {Case{"zlib", deflateWith(png, 15)}, Case{"gzip", deflateWith(png, 15 + 16)}, Case{"none", png}}) {
        SCOPED_TRACE(c.wrapping);
        // The renderer outlives each round, so its records are cleared for the counts of one to
        // hold.
        renderer.createdImages.clear();
        renderer.batches.clear();
        useRenderer();
        ParticleSystem* ps =
            emitterWith({{"textureFileName", "absent_spark.png"}, {"textureImageData", base64(c.embedded)}});
        ASSERT_EQ(renderer.createdImages.size(), 1u);
        const RgbaImage& image = renderer.createdImages[0];
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.pixels, kPixels);
        ASSERT_NE(ps->getTexture(), nullptr);
        EXPECT_FALSE(ps->getTexture()->isPlaceholder());
        EXPECT_TRUE(AssetRoot::get().missingAssets().empty()) << "a file made up for by its embedded copy is fine";

        runFor(ps, 0.2f);
        ps->visit(renderer, Affine::identity());
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_EQ(renderer.batches[0].texture, ps->getTexture().get());
    }
}

TEST_F(ParticleTextureTest, NamedFileBesideThePropertyListWinsOverTheEmbeddedCopy) {
    dir.write("effects/spark.png", "not decoded by the recording renderer");
    useRenderer();
    ParticleSystem* ps =
        emitterWith({{"textureFileName", "spark.png"}, {"textureImageData", base64(deflateWith(tinyPng(), 15))}},
                    "effects/burst.plist");
    ASSERT_EQ(renderer.loadedPaths.size(), 1u);
    EXPECT_EQ(renderer.loadedPaths[0], (dir / "effects/spark.png").string());
    EXPECT_TRUE(renderer.createdImages.empty());
    EXPECT_EQ(ps->getTexture()->name(), "effects/spark.png");
}

TEST_F(ParticleTextureTest, UnusableTextureFallsBackToThePlaceholderAndTheEmitterStillDraws) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> strings;
        const char* reportedName;
        const char* reason = ""; // a part of the reported reason
    };
    const Bytes png = tinyPng();
    // A problem is reported under the named file if there is one, otherwise under the list. The
    // truncated picture is cut before packing, so it unpacks well and fails only as a PNG; 5 << 20
    // zeros are 5242880 bytes, over the limit of 4194304.
    const std::vector<Case> cases = {
        {"named file missing", {{"textureFileName", "gone.png"}}, "gone.png"},
        {"no texture at all", {}, "fx.plist"},
        {"embedded text not base64", {{"textureImageData", "*** not base64 ***"}}, "fx.plist"},
        {"embedded bytes not compressed", {{"textureImageData", base64({1, 2, 3, 4, 5, 6})}}, "fx.plist"},
        {"compressed bytes not a picture",
         {{"textureImageData", base64(deflateWith({'h', 'i', '!'}, 15))}},
         "fx.plist"},
        {"truncated picture",
         {{"textureImageData", base64(deflateWith(Bytes(png.begin(), png.begin() + 20), 15))}},
         "fx.plist"},
        // A few kilobytes that once unpacked into as much memory as they claimed.
        {"packed stream beyond the limit",
         {{"textureImageData", base64(deflateWith(Bytes(5 << 20, 0), 15))}},
         "fx.plist",
         "unpacks to more than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name is reported once only, and fx.plist comes up in case after case, so without this
        // clear the second such case would find no report.
        AssetRoot::get().clearMissing();
        Trace::get().clear();
        renderer.batches.clear();
        useRenderer();
        ParticleSystem* ps = emitterWith(c.strings);
        ASSERT_NE(ps->getTexture(), nullptr);
        EXPECT_TRUE(ps->getTexture()->isPlaceholder());
        EXPECT_TRUE(reported(c.reportedName));
        auto reports = Trace::get().ofKind("missing_asset");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0]["reason"].get<std::string>().find(c.reason), std::string::npos) << reports[0].dump();
        runFor(ps, 0.2f);
        EXPECT_GT(ps->getParticleCount(), 0u);
        ps->visit(renderer, Affine::identity());
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_EQ(renderer.batches[0].texture, renderer.placeholder.get());
    }
}

TEST_F(ParticleTextureTest, InflateRefusesWhatIsNotACompleteStream) {
    const Bytes packed = deflateWith({'a', 'b', 'c', 'a', 'b', 'c'}, 15 + 16);
    std::string error;
    auto whole = inflateZlibOrGzip(packed, 1 << 20, error);
    ASSERT_TRUE(whole.has_value()) << error;
    EXPECT_EQ(*whole, (Bytes{'a', 'b', 'c', 'a', 'b', 'c'}));

    // Large output needs the buffer to grow well past its first guess, up to the limit exactly.
    Bytes big(200000, 'x');
    // The limit is inclusive: 200000 bytes pass with a limit of 200000, and a limit one lower is
    // refused further down.
    auto grown = inflateZlibOrGzip(deflateWith(big, 15), big.size(), error);
    ASSERT_TRUE(grown.has_value()) << error;
    EXPECT_EQ(*grown, big);

    // A gzip stream ends in eight bytes of checksum and length. Cutting six leaves the data whole
    // but the end unproven, and that must count as a failure, as must empty input and bytes with
    // another signature.
    for (const Bytes& bad : {Bytes{}, Bytes(packed.begin(), packed.end() - 6), Bytes{'P', 'K', 3, 4, 0, 0}}) {
        error.clear();
        EXPECT_FALSE(inflateZlibOrGzip(bad, 1 << 20, error).has_value());
        EXPECT_FALSE(error.empty());
    }

    error.clear();
    EXPECT_FALSE(inflateZlibOrGzip(deflateWith(big, 15), big.size() - 1, error).has_value());
    EXPECT_NE(error.find(std::to_string(big.size() - 1)), std::string::npos) << error;
}

} // namespace
} // namespace tb
