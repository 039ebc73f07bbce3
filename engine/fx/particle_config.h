#pragma once
// The settings of one particle emitter as a Particle Designer property list gives them.
// Units are design points, seconds and degrees, y up. Each value with a variance is drawn per
// particle as value + variance * uniform(-1, 1).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/io/plist.h"
#include "engine/render/renderer.h"

namespace tb {

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    enum class Mode { Gravity, Radial };
    static constexpr float kEndless = -1;     // duration: emit until stopped
    static constexpr float kSameAsStart = -1; // finish size / end radius: keep the start value

    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = kEndless;
    Vec2 positionVariance;
    float angle = 0, angleVariance = 0; // 0 = +x, 90 = up

    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0, finishSize = 0, finishSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, finishSpin = 0, finishSpinVariance = 0;
    Color4F startColor, startColorVariance, finishColor, finishColorVariance;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial mode: particles circle the emitter while the radius goes from start to end.
    float startRadius = 0, startRadiusVariance = 0, endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    BlendMode blend = BlendMode::Additive;
    std::string textureFileName; // as written in the file, relative to the property list
    // The embedded picture, still zlib- or gzip-packed; empty when the file embeds none.
    std::vector<uint8_t> textureImageData;
    bool textureImageDataBroken = false; // the file embeds text that is not base64

    // Particles born per second while the pool has room.
    float emissionRate() const;
};

// More than any effect of the game needs (the largest has 200); each particle of the pool is
// reserved up front, so a damaged count could otherwise ask for gigabytes.
inline constexpr int kMaxParticles = 10000;

// Reads the emitter from a parsed property list; missing keys keep the defaults above. nullopt
// with `error` saying why when the list is no emitter: not a dictionary, no particles, or more
// than kMaxParticles.
std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& plist, std::string& error);

// The blend of a pair of GL blend-function enums, or the closest one we draw.
BlendMode blendModeFromGl(int source, int destination);

} // namespace tb
