/*
 * Reads a property list into a ParticleConfig in one pass, refusing it early when it is no
 * dictionary or its particle count is out of range. Blend enums are turned into a BlendMode on the
 * way, and an embedded picture is base64-decoded when it comes as text but stays packed.
 * emissionRate is worked out from the settings at each call.
 */
#include "engine/fx/particle_config.h"

#include <algorithm>
#include <limits>

#include "engine/io/base64.h"

namespace tb {

namespace {
// GL blend-function enums as the files store them.
constexpr int kGlZero = 0, kGlOne = 1, kGlSrcColor = 768, kGlOneMinusSrcColor = 769, kGlSrcAlpha = 770,
              kGlOneMinusSrcAlpha = 771, kGlDstColor = 774, kGlOneMinusDstColor = 775;

// The four channels are separate keys: prefix startColor reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F colorFrom(const PlistValue& plist, const std::string& prefix) {
    return {plist[prefix + "Red"].asFloat(), plist[prefix + "Green"].asFloat(), plist[prefix + "Blue"].asFloat(),
            plist[prefix + "Alpha"].asFloat()};
}
} // namespace

float ParticleConfig::emissionRate() const {
    if (maxParticles <= 0) return 0;
    // A zero lifespan would divide by zero; such particles die at once, so refill every step.
    if (lifespan <= 0) return std::numeric_limits<float>::infinity();
    // The rate that keeps a full pool full: 200 particles living 2 seconds each need 100 births
    // per second. lifespanVariance plays no part.
    return float(maxParticles) / lifespan;
}

BlendMode blendModeFromGl(int source, int destination) {
    struct Pair {
        int source, destination;
        BlendMode mode;
    };
    static constexpr Pair kKnown[] = {
        {kGlSrcAlpha, kGlOne, BlendMode::Additive},
        {kGlOne, kGlOne, BlendMode::Additive},
        {kGlSrcAlpha, kGlOneMinusSrcAlpha, BlendMode::Normal},
        {kGlOne, kGlOneMinusSrcAlpha, BlendMode::Premultiplied},
        {kGlDstColor, kGlZero, BlendMode::Multiply},
        {kGlZero, kGlSrcColor, BlendMode::Multiply},
        {kGlDstColor, kGlOneMinusSrcAlpha, BlendMode::Multiply},
        {kGlOne, kGlOneMinusSrcColor, BlendMode::Screen},
        {kGlOneMinusDstColor, kGlOne, BlendMode::Screen},
    };
    // Exact pairs come first because the fallbacks below would answer some of them differently:
    // (1, 769) is Screen here but would be Premultiplied by its source alone.
    for (const Pair& p : kKnown)
        if (p.source == source && p.destination == destination) return p.mode;
    // Anything adding onto the destination glows like additive; a source taken as it is was
    // premultiplied by the tool; the rest reads best as ordinary alpha blending.
    if (destination == kGlOne) return BlendMode::Additive;
    // Reached once the destination is known not to be kGlOne, so (1, 770) ends here and (770, 769)
    // falls through to Normal.
    if (source == kGlOne) return BlendMode::Premultiplied;
    return BlendMode::Normal;
}

std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& p, std::string& error) {
    if (p.type() != PlistValue::Type::Dictionary) {
        error = "the particle file does not hold a dictionary";
        return std::nullopt;
    }
    ParticleConfig c;
    // A negative count becomes 0 and is refused with the same message as a missing one; 10000
    // passes and 10001 does not.
    c.maxParticles = std::max(0, p["maxParticles"].asInt());
    if (c.maxParticles == 0 || c.maxParticles > kMaxParticles) {
        error = c.maxParticles == 0 ? "the particle file has no maxParticles"
                                    : "the particle file's maxParticles " + std::to_string(c.maxParticles) +
                                          " is more than the limit of " + std::to_string(kMaxParticles);
        return std::nullopt;
    }
    c.mode = p["emitterType"].asInt() == 1 ? ParticleConfig::Mode::Radial : ParticleConfig::Mode::Gravity;
    // The fallback matters: a missing duration means endless, not zero.
    c.duration = p["duration"].asFloat(ParticleConfig::kEndless);
    c.positionVariance = {p["sourcePositionVariancex"].asFloat(), p["sourcePositionVariancey"].asFloat()};
    c.angle = p["angle"].asFloat();
    c.angleVariance = p["angleVariance"].asFloat();

    // Clamped so that a negative lifespan counts as zero, the case emissionRate answers with
    // infinity.
    c.lifespan = std::max(0.f, p["particleLifespan"].asFloat());
    c.lifespanVariance = p["particleLifespanVariance"].asFloat();
    c.startSize = p["startParticleSize"].asFloat();
    c.startSizeVariance = p["startParticleSizeVariance"].asFloat();
    c.finishSize = p["finishParticleSize"].asFloat();
    c.finishSizeVariance = p["finishParticleSizeVariance"].asFloat();
    c.startSpin = p["rotationStart"].asFloat();
    c.startSpinVariance = p["rotationStartVariance"].asFloat();
    c.finishSpin = p["rotationEnd"].asFloat();
    c.finishSpinVariance = p["rotationEndVariance"].asFloat();
    c.startColor = colorFrom(p, "startColor");
    c.startColorVariance = colorFrom(p, "startColorVariance");
    c.finishColor = colorFrom(p, "finishColor");
    c.finishColorVariance = colorFrom(p, "finishColorVariance");

    c.gravity = {p["gravityx"].asFloat(), p["gravityy"].asFloat()};
    c.speed = p["speed"].asFloat();
    c.speedVariance = p["speedVariance"].asFloat();
    c.radialAcceleration = p["radialAcceleration"].asFloat();
    c.radialAccelerationVariance = p["radialAccelVariance"].asFloat();
    c.tangentialAcceleration = p["tangentialAcceleration"].asFloat();
    c.tangentialAccelerationVariance = p["tangentialAccelVariance"].asFloat();

    // The radius runs from maxRadius to minRadius: the key names do not say start and end, and the
    // two numbers are not compared or swapped.
    c.startRadius = p["maxRadius"].asFloat();
    c.startRadiusVariance = p["maxRadiusVariance"].asFloat();
    c.endRadius = p["minRadius"].asFloat();
    c.endRadiusVariance = p["minRadiusVariance"].asFloat();
    c.rotatePerSecond = p["rotatePerSecond"].asFloat();
    c.rotatePerSecondVariance = p["rotatePerSecondVariance"].asFloat();

    // With both keys missing this is the (770, 1) pair, which gives Additive, the same as the
    // struct's default.
    c.blend = blendModeFromGl(p["blendFuncSource"].asInt(kGlSrcAlpha), p["blendFuncDestination"].asInt(kGlOne));
    c.textureFileName = p["textureFileName"].asString();
    const PlistValue& embedded = p["textureImageData"];
    if (embedded.type() == PlistValue::Type::Data) {
        c.textureImageData = embedded.asData();
    } else if (std::string text = embedded.asString(); !text.empty()) {
        auto bytes = base64Decode(text);
        // Bad base64 does not refuse the file: the flag is set, the bytes stay empty, and the
        // other settings are still returned.
        c.textureImageDataBroken = !bytes;
        if (bytes) c.textureImageData = std::move(*bytes);
    }
    return c;
}

} // namespace tb
