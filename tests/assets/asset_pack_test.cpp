// Every file the manifest names exists in the generated pack and loads the way the game loads
// it: pictures decode, sounds decode, fonts open with the glyphs the game prints, particle
// lists carry their keys and texture, skeletons resolve every slot, attachment and region.
#include "tests/assets/pack_fixture.h"

#include "engine/render/listed_picture_sizes.h"
#include "engine/render/picture_header.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using tb::test::entriesOfKind;
using tb::test::manifest;
using tb::test::packPath;

namespace {

// The other tests loop over these kinds, so a kind with no entries would let them pass without
// checking anything. This test makes an empty kind a failure in its own right.
TEST(AssetManifest, ReadsCleanlyAndCoversEveryKind) {
    const auto& m = manifest();
    EXPECT_TRUE(m.errors.empty()) << (m.errors.empty() ? "" : m.errors.front());
    for (const char* kind : {"picture", "sound", "font", "particle", "skeleton", "bodies"})
        EXPECT_FALSE(entriesOfKind(kind).empty()) << "no " << kind << " in the manifest";
    for (const auto& e : m.entries) EXPECT_FALSE(e.description.empty()) << e.name << " says nothing of what it shows";
}

// A picture that does not decode ends the test, because the surface is read right after. Size
// mismatches are only recorded, so one run reports all of them up to that point.
TEST(AssetPack, EveryPictureDecodesAtItsManifestSize) {
    for (const auto* e : entriesOfKind("picture")) {
        SDL_Surface* s = IMG_Load(packPath(e->name).c_str());
        ASSERT_NE(s, nullptr) << e->name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e->width) << e->name;
        EXPECT_EQ(s->h, e->height) << e->name;
        SDL_FreeSurface(s);
    }
}

// The mean colour of blocks of 4 x 4 design units spread over a grid of up to 24 x 24, premultiplied
// so transparent pixels count as nothing: the 1x picture and its sharp form show the same thing
// when these agree. (A grid rather than every block keeps the test cheap.)
std::vector<double> blockMeans(const tb::test::Picture& p, int density) {
    // Whole blocks only: a remainder at the right or bottom edge is dropped. A sharp picture of
    // exactly twice the size gives the same across and down, since its width and its block both
    // double. A picture under 4 units in either direction has no blocks and yields an empty list.
    const int block = 4 * density, across = p.width() / block, down = p.height() / block;
    std::vector<double> means;
    for (int gy = 0; gy < std::min(down, 24); ++gy)
        for (int gx = 0; gx < std::min(across, 24); ++gx) {
            // Spreads the chosen blocks evenly, and rounds in block units before scaling so both
            // densities pick matching places. For a width of 400, across is 100, and gx 1 gives
            // 100 / 24 = 4, so x0 is 16. The 800-wide sharp form also gets 4, times its block of
            // 8, so x0 is 32, the same spot.
            const int x0 = gx * across / std::min(across, 24) * block, y0 = gy * down / std::min(down, 24) * block;
            double sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y0 + block; ++y)
                for (int x = x0; x < x0 + block; ++x) {
                    const Uint8* px = p.at(x, y);
                    // Weights colour by alpha: a red of 200 at alpha 0 adds 0, and at alpha 255
                    // adds 200. Alpha is summed separately below, so a difference in transparency
                    // alone still shows.
                    for (int channel = 0; channel < 3; ++channel) sum[channel] += px[channel] * px[3] / 255.0;
                    sum[3] += px[3];
                }
            // Dividing by the pixel count, 16 at density 1 and 64 at density 2, puts both
            // densities on the same 0 to 255 scale. Each block adds four values in a fixed order,
            // which lets the caller compare the two lists index by index.
            for (double channel : sum) means.push_back(channel / (block * block));
        }
    return means;
}

TEST(AssetPack, EveryPictureHasASharpFormOfTwiceItsSizeShowingTheSameAndIsListedWithItsSizeAndFile) {
    std::ifstream tableFile(packPath(tb::kPictureSizesFile));
    std::map<std::string, std::string> listed, drawnFrom;
    // Each row is three words separated by white space: name, size such as 64x32, and checksum. A
    // row cut short ends the loop, and a repeated name keeps its last row. If the table cannot be
    // opened both maps stay empty, and the lookups below then give empty strings that match no
    // picture.
    for (std::string name, size, checksum; tableFile >> name >> size >> checksum;) {
        listed[name] = size;
        drawnFrom[name] = checksum;
    }
    const auto pictures = entriesOfKind("picture");
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto* e = pictures[i];
        const std::string sharpName = std::string(tb::kSharpFolder) + "/" + e->name;
        EXPECT_EQ(listed[e->name], std::to_string(e->width) + "x" + std::to_string(e->height)) << e->name;
        const std::string plainBytes = tb::test::readFile(packPath(e->name));
        // Eight hex digits and the terminating zero. The format pads with zeros and uses lower
        // case, so 0x1a2b becomes 00001a2b, and the table has to spell it the same way because the
        // comparison is between strings.
        char checksum[9];
        std::snprintf(checksum, sizeof checksum, "%08x",
                      tb::fileChecksum(reinterpret_cast<const uint8_t*>(plainBytes.data()), plainBytes.size()));
        EXPECT_EQ(drawnFrom[e->name], checksum) << e->name << ": the table names another 1x file";
        std::string error;
        // The result is tested before it is dereferenced: the && in the assertion below skips
        // checkPicture when no bytes were read. The header is used only after that assertion has
        // passed.
        const auto bytes = tb::readPictureFile(packPath(sharpName), error);
        tb::PictureHeader header;
        ASSERT_TRUE(bytes && tb::checkPicture(bytes->data(), bytes->size(), header, error))
            << sharpName << ": " << error;
        EXPECT_EQ(header.width, 2 * e->width) << sharpName;
        EXPECT_EQ(header.height, 2 * e->height) << sharpName;
        // What they show, for every tenth picture (decoding them all takes seconds). Edges fall on
        // other pixels at twice the size, so blocks along them differ a little; a painter that drew at
        // the wrong scale or place differs everywhere.
        if (i % 10 != 0) continue;
        tb::test::Picture plain(e->name), sharp(sharpName);
        ASSERT_TRUE(plain.ok() && sharp.ok()) << e->name;
        const std::vector<double> a = blockMeans(plain, 1), b = blockMeans(sharp, 2);
        ASSERT_EQ(a.size(), b.size()) << e->name;
        double total = 0;
        for (size_t k = 0; k < a.size(); ++k) total += std::abs(a[k] - b[k]);
        // The mean absolute difference per channel value, on the 0 to 255 scale, so 3.0 is a
        // little over one percent. The empty case covers pictures too small for a single block and
        // avoids dividing by zero.
        EXPECT_LT(a.empty() ? 0 : total / double(a.size()), 3.0) << e->name << " is not its sharp form's picture";
    }
}

// Opens the mixer before each test that uses it and closes it afterwards. A failed assertion in
// SetUp keeps the test body from running, so the body can rely on an open mixer.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Decoding needs an opened mixer but no sound card; keep a driver the caller chose.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        // Mix_LoadWAV converts what it loads to the format opened here, and the test below turns
        // byte lengths into seconds by that format. Changing the rate, sample size or channel
        // count means changing its 88200 too (22050 x 2 channels x 2 bytes).
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(AudioFixture, EverySoundDecodesAsAnEffectAndTheMusicAsMusic) {
    for (const auto* e : entriesOfKind("sound")) {
        std::string path = packPath(e->name);
        if (e->recipe.id == "music") {
            Mix_Music* mus = Mix_LoadMUS(path.c_str());
            ASSERT_NE(mus, nullptr) << e->name << ": " << Mix_GetError();
            Mix_FreeMusic(mus);
        }
        // Music comes through here as well, after its own loader: only a fully decoded chunk has a
        // byte length to measure.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << e->name << ": " << Mix_GetError();
        // 22050 Hz stereo 16-bit: 88200 bytes per second. Effects last a few hundredths at least,
        // voices and music clearly longer.
        double seconds = chunk->alen / 88200.0;
        // In bytes of decoded sound, the limits are 882000 for music, 26460 for a voice and 4410
        // for any other recipe.
        double least = e->recipe.id == "music" ? 10.0 : e->recipe.id == "voice" ? 0.3 : 0.05;
        EXPECT_GE(seconds, least) << e->name << " is too short to be heard";
        Mix_FreeChunk(chunk);
    }
}

// The point size does not matter to the glyph check, which only asks whether the font maps each
// character. A missing glyph is recorded without stopping, so one run lists every gap in a font.
TEST(AssetPack, EveryFontOpensAndHasTheGlyphsTheGamePrints) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const auto* e : entriesOfKind("font")) {
        TTF_Font* f = TTF_OpenFont(packPath(e->name).c_str(), 30);
        ASSERT_NE(f, nullptr) << e->name << ": " << TTF_GetError();
        // Counters, prices ("%d$", "+%d$") and the list counter ("%d/%d").
        for (char ch : std::string("0123456789$+/"))
            EXPECT_TRUE(TTF_GlyphIsProvided(f, static_cast<Uint16>(ch))) << e->name << " lacks '" << ch << "'";
        TTF_CloseFont(f);
    }
    TTF_Quit();
}

std::string base64Decode(const std::string& in) {
    std::string out;
    // bits counts the collected bits beyond a full byte, starting 8 short. For "TW" it goes from
    // -8 to -2, then to 4: the value is 19 x 64 + 22 = 1238, and 1238 >> 4 is 77, the letter M.
    // Four bits remain for the next byte, and bits drops to -4.
    int val = 0, bits = -8;
    for (char c : in) {
        const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* p = std::strchr(table, c);
        // Skips padding, line breaks and indentation, which the property list may put inside the
        // data. The test for 0 is needed because strchr also finds the terminating zero of the
        // table.
        if (!p || c == 0) continue;
        val = (val << 6) + static_cast<int>(p - table);
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<char>((val >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

std::string inflateAny(const std::string& in) {
    z_stream z{};
    inflateInit2(&z, 15 + 32); // gzip or zlib header
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    // Each pass hands inflate an empty buffer and appends only what it filled. Input that is cut
    // short ends the loop too, because inflate reports Z_BUF_ERROR once it can make no progress.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    // Anything but a complete stream gives an empty string, so partial output never reaches the
    // caller, whose size check then fails.
    return rc == Z_STREAM_END ? out : "";
}

TEST(AssetPack, EveryParticleListHasItsEmitterKeysAndTexture) {
    const char* required[] = {"emitterType",
                              "maxParticles",
                              "duration",
                              "particleLifespan",
                              "angle",
                              "speed",
                              "startParticleSize",
                              "finishParticleSize",
                              "startColorAlpha",
                              "blendFuncSource",
                              "blendFuncDestination"};
    for (const auto* e : entriesOfKind("particle")) {
        tb::test::Plist p;
        ASSERT_TRUE(tb::test::loadPlist(packPath(e->name), p)) << p.error;
        for (const char* key : required) EXPECT_TRUE(tb::test::plistValue(p.root, key)) << e->name << " lacks " << key;
        EXPECT_GT(tb::test::plistNumber(p.root, "maxParticles"), 0) << e->name;
        EXPECT_GT(tb::test::plistNumber(p.root, "particleLifespan"), 0) << e->name;
        std::string tex = tb::test::plistValue(p.root, "textureFileName").text().get();
        EXPECT_TRUE(manifest().find(tex)) << e->name << " names texture " << tex << " that the pack does not list";
        std::string png = inflateAny(base64Decode(tb::test::plistValue(p.root, "textureImageData").text().get()));
        // Eight bytes is the length of the PNG signature. The check also keeps the substr below in
        // range; it starts at 1 because the signature's first byte comes before the letters PNG.
        ASSERT_GE(png.size(), 8u) << e->name << ": embedded texture does not inflate";
        EXPECT_EQ(png.substr(1, 3), "PNG") << e->name << ": embedded texture is not a PNG";
    }
}

// The atlas regions and pages of a 3.x text atlas.
struct Atlas {
    std::vector<std::string> pages;
    std::set<std::string> regions;
};

// A blank line makes the next plain line a page name; later plain lines are regions, and lines
// with a colon are properties and skipped. So "hero.png", "size: 64,64", "arm", "rotate: false"
// gives the page hero.png and the region arm. A file that cannot be opened gives no pages, which
// the caller asserts against.
Atlas readAtlas(const std::string& path) {
    Atlas a;
    std::ifstream in(path);
    std::string line;
    bool expectPage = true;
    while (std::getline(in, line)) {
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        if (line.find(':') != std::string::npos) continue;
        if (expectPage) a.pages.push_back(line);
        else a.regions.insert(line);
        expectPage = false;
    }
    return a;
}

TEST(AssetPack, EverySkeletonResolvesItsSlotsAttachmentsRegionsAndAnimations) {
    for (const auto* e : entriesOfKind("skeleton")) {
        std::ifstream in(packPath(e->name + ".json"));
        ASSERT_TRUE(in) << e->name << ".json missing";
        // The last argument turns exceptions off, so bad JSON comes back as a discarded value that
        // the next line can report with the skeleton's name.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e->name << ".json does not parse";
        Atlas atlas = readAtlas(packPath(e->name + ".atlas"));
        ASSERT_FALSE(atlas.pages.empty()) << e->name << ".atlas names no page";
        for (const auto& page : atlas.pages) {
            SDL_Surface* s = IMG_Load(packPath(page).c_str());
            EXPECT_NE(s, nullptr) << e->name << ": page " << page << " does not load";
            SDL_FreeSurface(s);
        }
        std::set<std::string> bones;
        for (const auto& b : j["bones"]) {
            if (b.contains("parent")) {
                // Bones are checked in file order against those already seen, so a parent must be
                // listed before its children. The finished set then serves the slot and animation
                // checks.
                EXPECT_TRUE(bones.count(b["parent"])) << e->name << ": bone before its parent";
            }
            bones.insert(b["name"].get<std::string>());
        }
        // Only the first skin is looked at. It maps a slot name to that slot's attachments by
        // name, and each slot's setup attachment has to be found there.
        const auto& skin = j["skins"][0]["attachments"];
        std::set<std::string> slots;
        for (const auto& s : j["slots"]) {
            std::string name = s["name"];
            slots.insert(name);
            EXPECT_TRUE(bones.count(s["bone"])) << e->name << ": slot " << name << " on a missing bone";
            ASSERT_TRUE(s.contains("attachment")) << e->name << ": slot " << name << " has nothing to draw";
            ASSERT_TRUE(skin.contains(name) && skin[name].contains(s["attachment"]))
                << e->name << ": slot " << name << " attachment not in the default skin";
            const auto& att = skin[name][s["attachment"].get<std::string>()];
            if (att.value("type", "region") == "clipping") {
                // A clipping mask draws nothing itself: it needs its polygon and the slot it clips up to.
                EXPECT_GE(att.value("vertexCount", 0), 3) << e->name << ": mask " << name << " has no polygon";
                EXPECT_TRUE(att.contains("end")) << e->name << ": mask " << name << " names no end slot";
                continue;
            }
            // An attachment may draw a region of another name through its path; without one, its
            // own name is the region. An attachment "hand" with path "parts/hand" needs
            // "parts/hand" in the atlas.
            std::string region = att.value("path", s["attachment"].get<std::string>());
            EXPECT_TRUE(atlas.regions.count(region)) << e->name << ": region " << region << " not in the atlas";
            EXPECT_GT(att.value("width", 0.0), 0) << e->name << ": " << name;
        }
        // The recipe sets a minimum: slots or animations beyond those it lists are accepted.
        for (const auto& want : tb::assetgen::expandList(e->recipe.get("slots")))
            EXPECT_TRUE(slots.count(want)) << e->name << " lacks the slot " << want;
        for (const auto& want : tb::assetgen::expandList(e->recipe.get("animations"))) {
            ASSERT_TRUE(j["animations"].contains(want)) << e->name << " lacks the animation " << want;
            // An animation must move something: some bone timeline with two different keys.
            bool moves = false;
            // Takes the key by value, so erasing its time leaves the parsed skeleton unchanged.
            // Keys that differ only in time give the same text: an angle of 10 at 0 s and at 0.5 s
            // is no movement.
            auto value = [](nlohmann::json key) {
                key.erase("time");
                return key.dump();
            };
            // Only bone timelines count, so an animation that changes nothing but slots fails. If
            // it has no bones entry, the lookup gives null, the loop runs zero times and moves
            // stays false.
            for (auto& [bone, timelines] : j["animations"][want]["bones"].items()) {
                EXPECT_TRUE(bones.count(bone)) << e->name << "/" << want << " animates a missing bone " << bone;
                for (auto& [kind, keys] : timelines.items())
                    for (size_t k = 1; k < keys.size(); ++k)
                        if (value(keys[k]) != value(keys[0])) moves = true;
            }
            EXPECT_TRUE(moves) << e->name << "/" << want << " moves no bone";
        }
    }
}

} // namespace
