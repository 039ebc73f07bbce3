#pragma once
// A particle emitter node built from a Particle Designer property list.
//
// Particles are simulated as offsets from the point where they were emitted and drawn as
// textured quads in one draw call. Where a live particle sits on screen depends on the
// position type:
//  - Free: it keeps the world position it was born at; moving the emitter leaves it behind.
//  - Relative: it stays fixed in the space of the emitter's parent, so it follows when the
//    parent moves but not when the emitter alone moves.
//  - Grouped: it lives in the emitter's own space and moves rigidly with it.

#include <string>
#include <vector>

#include "engine/fx/particle_config.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace tb {

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    // The emitter of the named property list, emitting from the moment it runs. A missing or
    // malformed file gives an emitter that emits nothing, reported once by name.
    static ParticleSystem* create(const std::string& plistName);
    // An emitter from settings already at hand; the texture is looked up beside `plistName`.
    static ParticleSystem* create(const ParticleConfig& config, const std::string& plistName);

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Clears every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    // Whether the emitter is still emitting (a timed one stops by itself).
    bool isActive() const { return active_; }
    // Seconds of emission, ParticleConfig::kEndless for an endless emitter.
    float getDuration() const { return config_.duration; }
    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    const ParticleConfig& getConfig() const { return config_; }

    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    BlendMode getBlendMode() const { return config_.blend; }
    void setBlendMode(BlendMode blend) { config_.blend = blend; }
    const TexturePtr& getTexture() const { return texture_; }

    // World positions of the live particles' centres, as they would be drawn now.
    std::vector<Vec2> particleWorldPositions() const;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

    ParticleSystem(const ParticleConfig& config, TexturePtr texture);

private:
    struct Particle {
        Vec2 offset, velocity; // from the emission point, in the emitter's units
        Affine birth;          // emitter space to world (free) or to parent (relative) at birth
        Color4F color, colorPerSecond;
        float size = 0, sizePerSecond = 0;
        float spin = 0, spinPerSecond = 0; // degrees, clockwise
        float lifeLeft = 0;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float angle = 0, anglePerSecond = 0, radius = 0, radiusPerSecond = 0; // radial mode, radians
    };

    void emit(const Affine& emitterToWorld);
    void advance(Particle& p, float dt) const;
    // Maps a point of particle p's emitter space to the world, given how the emitter is placed now.
    Affine particleToWorld(const Particle& p, const Affine& emitterToWorld, const Affine& parentToWorld) const;
    Affine parentToWorldNow() const;

    ParticleConfig config_;
    TexturePtr texture_;
    PositionType positionType_ = PositionType::Free;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    Affine drawParentToWorld_;
};

} // namespace tb
