// Particle Designer property lists. Each preset names its texture file (a picture of the pack)
// and also embeds it, gzip + base64, as Particle Designer does, so a particle loads even where
// only the plist was copied.
#include "tools/assetgen/src/producers.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace tb::assetgen {
namespace {

// Turns a preset id into a finished particle plist. A preset starts from a full set of default
// numbers, overrides some of them and names a texture. The writer then paints its own copy of that
// texture in a temporary directory, reads it back, compresses it and encodes it as text. Numbers,
// texture name and encoded texture go into one XML file. Failures that are detected along the way
// come back as a message, and an empty string means success.
struct Preset {
    std::string texture;
    std::map<std::string, double> v; // every numeric key of the format
};

// Packs three bytes into 24 bits and writes them as four 6-bit characters, padding the end with
// '='. The single byte 0x4D gives indexes 19 and 16, so the result is "TQ==". Empty input gives an
// empty string.
std::string base64(const std::vector<unsigned char>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    if (i + 1 == in.size()) {
        unsigned v = in[i] << 16;
        out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8);
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return out;
}

// Compresses in one call and returns false unless the whole stream was finished. The input length
// must fit zlib's uInt.
bool gzipBytes(const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // The buffer must hold the worst case, since deflate is called once with Z_FINISH and there is
    // no loop to supply more room.
    out.resize(deflateBound(&z, in.size()) + 32);
    z.next_in = const_cast<unsigned char*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    // total_out is the real length; without this cut the unused end of the buffer would be encoded
    // too.
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}

// Defaults shared by every preset; a preset overrides what makes it look like itself.
std::map<std::string, double> base() {
    // Every key here is written to the plist even if a preset leaves it alone, so a change to a
    // default reaches each preset that does not override it.
    return {{"emitterType", 0},
            {"maxParticles", 60},
            {"duration", 0.4},
            {"angle", 90},
            {"angleVariance", 180},
            {"speed", 200},
            {"speedVariance", 60},
            {"gravityx", 0},
            {"gravityy", -200},
            {"radialAcceleration", 0},
            {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0},
            {"sourcePositionVariancex", 10},
            {"sourcePositionVariancey", 10},
            {"particleLifespan", 1.0},
            {"particleLifespanVariance", 0.3},
            {"startParticleSize", 40},
            {"startParticleSizeVariance", 10},
            {"finishParticleSize", 10},
            {"finishParticleSizeVariance", 4},
            {"rotationStart", 0},
            {"rotationStartVariance", 180},
            {"rotationEnd", 360},
            {"rotationEndVariance", 90},
            {"startColorRed", 1},
            {"startColorGreen", 1},
            {"startColorBlue", 1},
            {"startColorAlpha", 1},
            {"startColorVarianceRed", 0},
            {"startColorVarianceGreen", 0},
            {"startColorVarianceBlue", 0},
            {"startColorVarianceAlpha", 0},
            {"finishColorRed", 1},
            {"finishColorGreen", 1},
            {"finishColorBlue", 1},
            {"finishColorAlpha", 0},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"minRadiusVariance", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 771}};
}

// Builds the keys from a prefix: "start" gives "startColorRed" and so on. The prefix must be
// "start" or "finish"; anything else would add new keys to the plist and leave the defaults in
// force.
void colour(std::map<std::string, double>& v, const char* which, double r, double g, double b, double a) {
    std::string w = which;
    v[w + "ColorRed"] = r;
    v[w + "ColorGreen"] = g;
    v[w + "ColorBlue"] = b;
    v[w + "ColorAlpha"] = a;
}

// Leaves the alpha variance at the default 0, so particles differ in tint but not in opacity.
void variance(std::map<std::string, double>& v, const char* which, double r, double g, double b) {
    std::string w = which;
    v[w + "ColorVarianceRed"] = r;
    v[w + "ColorVarianceGreen"] = g;
    v[w + "ColorVarianceBlue"] = b;
}

// Returns false for an unknown id, with p then holding just the defaults and no texture chosen
// here. Override keys must be spelt exactly as in base(), because the map accepts a misspelt one
// as a new key.
bool preset(const std::string& id, Preset& p) {
    auto& v = p.v;
    // Must come before the overrides, since it replaces the whole map.
    v = base();
    if (id == "tool_sparkles") {
        p.texture = "Particle_Star.png";
        v["maxParticles"] = 40;
        v["speed"] = 260;
        colour(v, "start", 1, 0.85, 0.2, 1);
        colour(v, "finish", 1, 0.6, 0.1, 0);
        v["blendFuncDestination"] = 1;
    } else if (id == "confetti_rain") {
        p.texture = "Particle_Confetti.png";
        v["maxParticles"] = 200;
        v["duration"] = 2.0;
        v["angle"] = 270;
        v["angleVariance"] = 20;
        v["speed"] = 150;
        v["gravityy"] = -120;
        // The variance reaches both ways from the source, so 620 spreads the confetti over a strip
        // 1240 wide.
        v["sourcePositionVariancex"] = 620;
        v["sourcePositionVariancey"] = 10;
        v["particleLifespan"] = 3.5;
        v["startParticleSize"] = 22;
        v["finishParticleSize"] = 18;
        colour(v, "start", 0.6, 0.6, 0.6, 1);
        // 0.6 with a variance of 0.4 gives channels from 0.2 to 1.0, varied colours that stay in
        // range. Raising either number would push some above 1.
        variance(v, "start", 0.4, 0.4, 0.4);
        colour(v, "finish", 0.6, 0.6, 0.6, 0.6);
        variance(v, "finish", 0.4, 0.4, 0.4);
    } else if (id == "play_burst") {
        p.texture = "Particle_Star.png";
        v["maxParticles"] = 80;
        v["duration"] = 0.6;
        v["speed"] = 320;
        colour(v, "start", 0.5, 0.9, 0.3, 1);
        variance(v, "start", 0.3, 0.1, 0.2);
        colour(v, "finish", 1, 0.9, 0.2, 0);
        v["blendFuncDestination"] = 1;
    } else if (id == "leaves") {
        p.texture = "Particle_Leaf.png";
        v["maxParticles"] = 16;
        v["duration"] = 0.3;
        v["speed"] = 220;
        // Around the default angle of 90 this gives a fan from 40 to 140 degrees instead of a full
        // circle.
        v["angleVariance"] = 50;
        v["gravityy"] = -300;
        v["particleLifespan"] = 1.4;
        v["startParticleSize"] = 36;
        v["finishParticleSize"] = 30;
        colour(v, "finish", 1, 1, 1, 0);
    } else if (id == "ring_stars") {
        p.texture = "Particle_Star.png";
        // Type 1 is the radial emitter: particles travel from maxRadius to minRadius while turning
        // about the source. With 20 and 140 the ring therefore grows outwards, although the names
        // suggest the opposite. At 180 degrees a second, a life of 1.0 s makes half a turn.
        v["emitterType"] = 1;
        v["maxParticles"] = 36;
        v["duration"] = 0.8;
        v["maxRadius"] = 20;
        v["minRadius"] = 140;
        v["rotatePerSecond"] = 180;
        v["particleLifespan"] = 1.0;
        colour(v, "start", 0.7, 0.6, 0.6, 1);
        variance(v, "start", 0.3, 0.4, 0.4);
        v["blendFuncDestination"] = 1;
    } else if (id == "lamp_glow") {
        p.texture = "Particle_Spark.png";
        v["maxParticles"] = 12;
        // In this format a duration of -1 means the emitter does not end by itself, so whatever
        // starts it also has to stop it.
        v["duration"] = -1;
        v["speed"] = 10;
        v["gravityy"] = 0;
        v["sourcePositionVariancex"] = 40;
        v["particleLifespan"] = 1.6;
        v["startParticleSize"] = 90;
        v["finishParticleSize"] = 120;
        colour(v, "start", 1, 0.9, 0.5, 0.35);
        colour(v, "finish", 1, 0.8, 0.4, 0);
        v["blendFuncDestination"] = 1;
    } else if (id == "smoke") {
        p.texture = "Particle_Smoke.png";
        v["maxParticles"] = 30;
        v["duration"] = -1;
        v["angleVariance"] = 15;
        // The default speedVariance of 60 still applies, so speeds run from 0 to 120.
        v["speed"] = 60;
        v["gravityy"] = 20;
        v["particleLifespan"] = 2.2;
        v["startParticleSize"] = 50;
        v["finishParticleSize"] = 140;
        colour(v, "start", 0.75, 0.75, 0.75, 0.7);
        colour(v, "finish", 0.9, 0.9, 0.9, 0);
    } else if (id == "crash") {
        p.texture = "Particle_Smoke.png";
        v["maxParticles"] = 70;
        v["duration"] = 0.5;
        v["speed"] = 280;
        v["gravityy"] = 0;
        v["particleLifespan"] = 0.9;
        v["startParticleSize"] = 70;
        v["finishParticleSize"] = 140;
        colour(v, "start", 1, 0.55, 0.1, 1);
        variance(v, "start", 0.1, 0.2, 0.1);
        colour(v, "finish", 0.4, 0.4, 0.4, 0);
    } else if (id == "veg_pop") {
        p.texture = "Particle_Star.png";
        v["maxParticles"] = 30;
        v["speed"] = 220;
        colour(v, "start", 0.5, 0.9, 0.2, 1);
        variance(v, "start", 0.3, 0.1, 0.1);
        colour(v, "finish", 1, 0.9, 0.2, 0);
    } else if (id == "heart_swirl") {
        p.texture = "Particle_Heart.png";
        v["emitterType"] = 1;
        v["maxParticles"] = 24;
        v["duration"] = 0.8;
        v["maxRadius"] = 30;
        v["minRadius"] = 160;
        // 200 degrees a second over a life of 1.2 s is about 240 degrees of turn on the way out
        // from 30 to 160.
        v["rotatePerSecond"] = 200;
        v["particleLifespan"] = 1.2;
        colour(v, "start", 1, 0.4, 0.7, 1);
        colour(v, "finish", 1, 0.6, 0.8, 0);
    } else if (id == "star_pop") {
        p.texture = "Particle_Star.png";
        v["maxParticles"] = 20;
        v["speed"] = 160;
        v["startParticleSize"] = 28;
        // The finish colour stays at the default transparent white, so the yellow pales as it
        // fades.
        colour(v, "start", 1, 1, 0.4, 1);
        v["blendFuncDestination"] = 1;
    } else if (id == "glint") {
        p.texture = "Particle_Star.png";
        v["maxParticles"] = 8;
        v["speed"] = 40;
        v["gravityy"] = 0;
        // The default lifespan variance of 0.3 is half of this, so single glints last from 0.3 to
        // 0.9 s.
        v["particleLifespan"] = 0.6;
        v["startParticleSize"] = 34;
        v["finishParticleSize"] = 4;
        v["blendFuncDestination"] = 1;
    } else if (id == "shine_ring") {
        p.texture = "Particle_Spark.png";
        v["emitterType"] = 1;
        v["maxParticles"] = 30;
        v["duration"] = 0.6;
        // Here the start radius is the larger one, so this ring closes in from 90 to 10, unlike
        // the other radial presets.
        v["maxRadius"] = 90;
        v["minRadius"] = 10;
        v["rotatePerSecond"] = 240;
        v["particleLifespan"] = 0.8;
        colour(v, "start", 1, 0.85, 0.3, 1);
        v["blendFuncDestination"] = 1;
    } else if (id == "dust_stars") {
        p.texture = "Particle_Star.png";
        v["maxParticles"] = 20;
        v["angle"] = 90;
        v["angleVariance"] = 60;
        v["speed"] = 120;
        v["startParticleSize"] = 24;
        colour(v, "start", 0.9, 0.8, 0.6, 1);
        // The variances are chosen per channel: red and green reach 1 at most, and blue runs from
        // 0.3 to 0.9.
        variance(v, "start", 0.1, 0.2, 0.3);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Returns an empty string on success and a message otherwise. An unknown preset is refused before
// anything touches the disk.
std::string writeParticle(const ManifestEntry& e, const std::string& outDir) {
    Preset p;
    if (!preset(e.recipe.get("preset"), p)) return "unknown particle preset '" + e.recipe.get("preset") + "'";
    // The texture is a picture of this pack; it is painted by another job, so paint our own
    // copy of it for embedding rather than racing that job for the file.
    ManifestEntry tex;
    tex.kind = "picture";
    tex.name = p.texture;
    tex.width = tex.height = 64;
    // The recipe id must match the texture's file name. Names not listed fall through to p_spark,
    // so a preset with a new texture needs its own branch here, or the embedded picture will
    // differ from the one named.
    tex.recipe.id = p.texture == "Particle_Star.png"       ? "p_star"
                    : p.texture == "Particle_Leaf.png"     ? "p_leaf"
                    : p.texture == "Particle_Smoke.png"    ? "p_smoke"
                    : p.texture == "Particle_Confetti.png" ? "p_confetti"
                    : p.texture == "Particle_Heart.png"    ? "p_heart"
                                                           : "p_spark";
    // The process id and the particle's own name keep parallel jobs apart, so one job does not
    // delete a directory that another is using. Particle names must therefore differ in more than
    // their extension.
    std::string tmpDir = (fs::temp_directory_path() /
                          ("tb_particle_" + std::to_string(::getpid()) + "_" + fs::path(e.name).stem().string()))
                             .string();
    fs::create_directories(tmpDir);
    std::string err = makePicture(tex, tmpDir, 1);
    if (!err.empty()) return err;
    std::ifstream in(fs::path(tmpDir) / p.texture, std::ios::binary);
    std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    // The picture is in memory by now. The error code form does not throw on a failed removal, so
    // leftovers do not stop the particle from being written.
    fs::remove_all(tmpDir, ec);
    std::vector<unsigned char> gz;
    // A picture that could not be opened reads as zero bytes, so the empty test catches that case
    // as well.
    if (png.empty() || !gzipBytes(png, gz)) return "cannot embed texture " + p.texture;

    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // The map iterates in key order, so the output order is the same on each run, whatever order
    // the preset set its values in.
    for (const auto& [k, val] : p.v) {
        bool integral =
            k == "emitterType" || k == "maxParticles" || k == "blendFuncSource" || k == "blendFuncDestination";
        char buf[64];
        // The four listed keys are written as integers and the rest as reals. %g drops trailing
        // zeros and keeps six significant digits: 0.35 stays 0.35 and 1.0 becomes 1.
        if (integral) std::snprintf(buf, sizeof buf, "<integer>%d</integer>", static_cast<int>(val));
        else std::snprintf(buf, sizeof buf, "<real>%g</real>", val);
        x << "\t<key>" << k << "</key>\n\t" << buf << "\n";
    }
    // The two text entries are added by hand because the map holds numbers only. Nothing is
    // escaped, so a texture name must not contain & or <; the base64 alphabet has neither.
    x << "\t<key>textureFileName</key>\n\t<string>" << p.texture << "</string>\n";
    x << "\t<key>textureImageData</key>\n\t<string>" << base64(gz) << "</string>\n";
    x << "</dict>\n</plist>\n";
    // An existing file is replaced, but directories are not created: if outDir does not exist the
    // stream fails to open and the message below is returned.
    std::ofstream out(fs::path(outDir) / e.name);
    out << x.str();
    return out ? "" : "cannot write " + e.name;
}

} // namespace tb::assetgen
