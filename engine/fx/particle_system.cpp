/*
 * Simulates a pool of particles on the CPU and draws them as one indexed batch of quads. Each
 * update turns elapsed time into a fractional emission count, spawns whole particles through emit,
 * moves the pool with advance and then erases what has expired. Positions are kept as offsets in
 * emitter space; particleToWorld chooses the transform that places them, and both draw and
 * particleWorldPositions go through it. A frame has to enter through visit, because draw reads the
 * parent transform stored there.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <random>

#include "engine/base/random.h"
#include "engine/fx/particle_texture.h"
#include "engine/io/asset_root.h"
#include "engine/io/plist.h"
#include "engine/render/renderer.h"

namespace tb {

namespace {
// Uniform between value - variance and value + variance. A draw is taken from the shared engine
// even when the variance is 0, so adding, removing or reordering calls shifts the later random
// values of a given seed.
float varied(float value, float variance) {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    return value + variance * unit(Random::get().engine());
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F variedColor(const Color4F& c, const Color4F& v) {
    // Drawn in channel order so a seed gives the same colours on every run.
    float r = clamp01(varied(c.r, v.r));
    float g = clamp01(varied(c.g, v.g));
    float b = clamp01(varied(c.b, v.b));
    float a = clamp01(varied(c.a, v.a));
    return {r, g, b, a};
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps
// the cast within 0..255.
uint8_t toByte(float unit) { return static_cast<uint8_t>(clamp01(unit) * 255.f + 0.5f); }
} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistName) {
    std::optional<PlistValue> plist = loadPlist(plistName);
    std::string error;
    std::optional<ParticleConfig> config = plist ? particleConfigFromPlist(*plist, error) : std::nullopt;
    if (plist && !config) AssetRoot::get().reportMissing(plistName, error);
    if (!config) {
        // This emitter skips the texture lookup and holds a null texture. While it is inactive
        // update adds nothing, and draw returns on the empty pool before it touches the texture.
        ParticleSystem* empty = Node::create<ParticleSystem>(ParticleConfig{}, nullptr);
        empty->active_ = false;
        return empty;
    }
    return create(*config, plistName);
}

ParticleSystem* ParticleSystem::create(const ParticleConfig& config, const std::string& plistName) {
    return Node::create<ParticleSystem>(config, loadParticleTexture(config, plistName));
}

ParticleSystem::ParticleSystem(const ParticleConfig& config, TexturePtr texture)
    : config_(config), texture_(std::move(texture)) {
    // Only emit appends, and update calls it only below maxParticles, so this one reservation
    // covers the whole life of the pool.
    particles_.reserve(size_t(config_.maxParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        const size_t capacity = size_t(config_.maxParticles);
        // Capped at a full pool, which also tames the endless rate of zero-lifespan particles.
        if (particles_.size() < capacity)
            emitCounter_ = std::min(emitCounter_ + dt * config_.emissionRate(), float(capacity));
        // At 50 particles per second and a dt of 0.05 the counter gains 2.5: two particles are
        // emitted and 0.5 carries over to the next update. While the pool is full the counter
        // stands still, so no backlog builds up.
        if (emitCounter_ >= 1 && particles_.size() < capacity) {
            // Computed once per batch and only when something will be emitted; all particles of
            // one update share this placement.
            const Affine emitterToWorld = nodeToWorldTransform();
            while (emitCounter_ >= 1 && particles_.size() < capacity) {
                emit(emitterToWorld);
                emitCounter_ -= 1;
            }
        }
        elapsed_ += dt;
        // The comparison is strict and comes after emission. With a duration of 1 and a dt of
        // 0.25, the fifth update still emits, reaches 1.25 and then stops.
        if (config_.duration != ParticleConfig::kEndless && elapsed_ > config_.duration) stopSystem();
    }
    // Runs for stopped emitters too, so live particles can finish. New particles also get the full
    // dt, so one whose lifespan is no longer than dt is erased before it can be drawn.
    for (Particle& p : particles_) advance(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.lifeLeft <= 0; });
}

void ParticleSystem::emit(const Affine& emitterToWorld) {
    const ParticleConfig& c = config_;
    Particle p;
    p.lifeLeft = std::max(0.f, varied(c.lifespan, c.lifespanVariance));
    // A zero lifespan gives rates of 0 instead of a division by zero; advance then expires the
    // particle in the same update.
    const float perLife = p.lifeLeft > 0 ? 1.f / p.lifeLeft : 0.f;
    // Freezes where the emitter stood. The matrix is interpreted by the position type in force at
    // drawing time, so the type should be settled before particles are emitted. Grouped particles
    // carry it unused.
    p.birth = positionType_ == PositionType::Free ? emitterToWorld : nodeToParentTransform();

    p.color = variedColor(c.startColor, c.startColorVariance);
    Color4F end = variedColor(c.finishColor, c.finishColorVariance);
    // Finish values become rates over this particle's own lifespan: red going from 1 to 0.2 in 2
    // seconds changes by -0.4 per second.
    p.colorPerSecond = {(end.r - p.color.r) * perLife, (end.g - p.color.g) * perLife, (end.b - p.color.b) * perLife,
                        (end.a - p.color.a) * perLife};

    p.size = std::max(0.f, varied(c.startSize, c.startSizeVariance));
    float endSize = std::max(0.f, varied(c.finishSize, c.finishSizeVariance));
    // The marker is looked for in the configured value, not in the varied one. The finish size is
    // drawn in either case, so the random sequence does not depend on it.
    p.sizePerSecond = c.finishSize == ParticleConfig::kSameAsStart ? 0.f : (endSize - p.size) * perLife;

    p.spin = varied(c.startSpin, c.startSpinVariance);
    p.spinPerSecond = (varied(c.finishSpin, c.finishSpinVariance) - p.spin) * perLife;

    const float direction = degToRad(varied(c.angle, c.angleVariance));
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float x = varied(0, c.positionVariance.x);
        float y = varied(0, c.positionVariance.y);
        p.offset = {x, y};
        float speed = varied(c.speed, c.speedVariance);
        p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p.radialAcceleration = varied(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = varied(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        // Radial particles circle the emission point itself, so the position variance has no say.
        p.radius = varied(c.startRadius, c.startRadiusVariance);
        float endRadius = varied(c.endRadius, c.endRadiusVariance);
        p.radiusPerSecond = c.endRadius == ParticleConfig::kSameAsStart ? 0.f : (endRadius - p.radius) * perLife;
        p.angle = direction;
        p.anglePerSecond = degToRad(varied(c.rotatePerSecond, c.rotatePerSecondVariance));
        p.offset = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    p.lifeLeft -= dt;
    if (p.lifeLeft <= 0) return;
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        float distance = p.offset.length();
        // At the emission point itself there is no outward direction; the zero vector leaves just
        // gravity acting for that step. At offset (3,4) the distance is 5, radial is (0.6,0.8) and
        // tangential (-0.8,0.6).
        Vec2 radial = distance > 0 ? p.offset / distance : Vec2();
        Vec2 tangential(-radial.y, radial.x); // 90 degrees counter-clockwise
        p.velocity += (radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity) * dt;
        // Uses the velocity already updated above, so acceleration affects the position within the
        // same step.
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.offset = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Left unclamped here, since draw clamps when it converts to bytes.
    p.color.r += p.colorPerSecond.r * dt;
    p.color.g += p.colorPerSecond.g * dt;
    p.color.b += p.colorPerSecond.b * dt;
    p.color.a += p.colorPerSecond.a * dt;
    p.size = std::max(0.f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
}

Affine ParticleSystem::particleToWorld(const Particle& p, const Affine& emitterToWorld,
                                       const Affine& parentToWorld) const {
    switch (positionType_) {
    case PositionType::Free: return p.birth;
    case PositionType::Relative: return parentToWorld * p.birth;
    case PositionType::Grouped: break;
    }
    // Grouped particles ignore their birth matrix and take the emitter's present transform, which
    // is what makes them move rigidly with it.
    return emitterToWorld;
}

Affine ParticleSystem::parentToWorldNow() const {
    return getParent() ? getParent()->nodeToWorldTransform() : Affine::identity();
}

// Takes its transforms from the node tree rather than from the last visit, so it gives current
// positions even if nothing has been drawn yet.
std::vector<Vec2> ParticleSystem::particleWorldPositions() const {
    const Affine emitterToWorld = nodeToWorldTransform();
    const Affine parentToWorld = parentToWorldNow();
    std::vector<Vec2> positions;
    positions.reserve(particles_.size());
    for (const Particle& p : particles_)
        positions.push_back(particleToWorld(p, emitterToWorld, parentToWorld).apply(p.offset));
    return positions;
}

void ParticleSystem::visit(Renderer& renderer, const Affine& parentToWorld) {
    // Relative particles are placed through the parent, which draw() alone does not see.
    drawParentToWorld_ = parentToWorld;
    Node::visit(renderer, parentToWorld);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) {
    if (particles_.empty() || getOpacity() == 0) return;
    static constexpr Vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}; // BL, BR, TR, TL
    // V grows downwards, so the bottom corners take 1 and the top ones 0. The order must match
    // kCorners.
    static constexpr Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const bool premultiplied = config_.blend == BlendMode::Premultiplied;
    const float opacity = getOpacity() / 255.f;

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const Affine place = particleToWorld(p, toWorld, drawParentToWorld_);
        const float half = p.size * 0.5f;
        const float turn = degToRad(p.spin); // clockwise on screen
        const float cs = std::cos(turn), sn = std::sin(turn);
        const float alpha = clamp01(p.color.a) * opacity;
        // Premultiplied blending expects colour already scaled by alpha, node opacity included:
        // red 1 with alpha 0.5 and opacity 128 gives 64 for both the red and the alpha byte.
        const float rgbScale = premultiplied ? alpha : 1.f;
        const Color4B color{toByte(p.color.r * rgbScale), toByte(p.color.g * rgbScale), toByte(p.color.b * rgbScale),
                            toByte(alpha)};
        const int first = int(vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 corner = kCorners[i] * half;
            // A clockwise turn: at 90 degrees cs is 0 and sn is 1, so the top right corner (1,1)
            // lands on (1,-1), the bottom right.
            Vec2 turned(corner.x * cs + corner.y * sn, -corner.x * sn + corner.y * cs);
            vertices.push_back({place.apply(p.offset + turned), color, kUvs[i]});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. Indices are offset by the
        // vertices already stored, so the second particle uses 4 to 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
    renderer.drawTriangles(texture_.get(), vertices, indices, config_.blend);
}

} // namespace tb
