/*
 * Builds feedback effects as action chains on a node or particle: wait for the delay, then play,
 * scale or burst. The functions return at once and the chain does the rest. The scale effects take
 * the node's scale at the moment of the call as their rest size, so a scale changed during the
 * delay is set back to it.
 */
#include "game/core/effects.h"

#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/fx/animate.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/sprite.h"

using namespace tb;

namespace {

void playSound(const std::string& name) { Audio::get().playEffect(name); }

// Plays `frames` (existing pictures only) `repeat` times after `delay`.
void playFrames(Sprite* sprite, float delay, std::vector<std::string> frames, unsigned repeat, float secondsPerFrame) {
    Animation animation(std::move(frames), secondsPerFrame);
    // The delay stands outside the Repeat, so it is waited once and not before each round.
    sprite->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(Animate::create(animation), repeat)}));
}

} // namespace

void Appriciation() {
    static const char* const voices[5] = {"Appriciation_Well_Done.mp3", "Appriciation_Superb.mp3",
                                          "Appriciation_perfect.mp3", "Appriciation_good_job.mp3",
                                          "Appriciation_fantastic.mp3"};
    playSound(voices[Random::get().arc4random() % 5]);
}

void Particle(Node* parent, Vec2 position, float delay, bool phase, int zOrder) {
    ParticleSystem* particle = ParticleSystem::create(phase ? "PhaseCompleteParticle.plist" : "Tool_Complete.plist");
    if (phase) particle->setScale(1.0f);
    // Stopped before it joins the scene, so nothing is emitted until resetSystem() starts it after
    // the delay.
    particle->stopSystem();
    parent->addChild(particle, zOrder);
    // Time from the burst to the removal, leaving the last particles room to fade: a duration of
    // 0.5 gives 3.5 seconds for a phase and 4.5 for a tool.
    float linger = particle->getDuration() + (phase ? 3.0f : 4.0f);
    particle->runAction(
        Sequence::create({DelayTime::create(delay), MoveTo::create(0, position), CallFunc::create([particle, phase] {
                              particle->resetSystem();
                              if (phase) {
                                  playSound("Phase_complete.mp3");
                                  playSound("View_Done_Particle.mp3");
                              } else {
                                  playSound("tool_particle.mp3");
                              }
                          }),
                          DelayTime::create(linger), RemoveSelf::create()}));
}

ParticleSystem* Particle_Use(Node* parent, const std::string& file, float delay, Vec2 position, int zOrder,
                             int soundMode) {
    ParticleSystem* particle = ParticleSystem::create(file);
    particle->setPositionType(ParticleSystem::PositionType::Grouped);
    particle->stopSystem();
    particle->setPosition(position);
    parent->addChild(particle, zOrder);
    // Unlike Particle, the chain has no removal step, so the particle stays under its parent after
    // it has played. A sound mode other than 1 or 2 is silent.
    particle->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([particle, soundMode] {
                                              particle->resetSystem();
                                              if (soundMode == 1) playSound("tool_particle.mp3");
                                              else if (soundMode == 2) playSound("cheer sound.ogg");
                                          })}));
    return particle;
}

void Frame_Animation_WO_SOUND(Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                              unsigned repeat, float secondsPerFrame) {
    // A last number below the first adds no frame: the sprite keeps its picture.
    playFrames(sprite, delay, last < first ? std::vector<std::string>{} : numberedFrames(prefix, first, last), repeat,
               secondsPerFrame);
}

void Reverse_Frame_Animation(Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                             unsigned repeat, float secondsPerFrame) {
    // The bounds are swapped to count down: first 1 and last 4 ask for frames 4 to 1. A last below
    // first gives no frames, as in the forward version.
    playFrames(sprite, delay, last < first ? std::vector<std::string>{} : numberedFrames(prefix, last, first), repeat,
               secondsPerFrame);
}

void Scale_In_out(Node* node, float delay, unsigned repeat) {
    float sx = node->getScaleX(), sy = node->getScaleY();
    // The 0.08 is an amount, not a factor: scale 1 shrinks to 0.92 and scale 0.5 to 0.42. One
    // breath takes 0.6 seconds.
    auto breath = Sequence::create({ScaleTo::create(0.3, sx - 0.08f, sy - 0.08f), ScaleTo::create(0.3, sx, sy)});
    node->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(breath, repeat)}));
}

std::shared_ptr<Sequence> Jelly_Steps(float sx, float sy) {
    // The steps are factors, so a mirrored node with negative scale stays mirrored. From (2, 1)
    // they go to (1.6, 1), (2, 0.8), (2, 1), (2.2, 0.9), (1.8, 1) and back to (2, 1) in 0.6
    // seconds. Ending on the given scale keeps repeats from drifting.
    return Sequence::create({ScaleTo::create(0.1, 0.8f * sx, sy), ScaleTo::create(0.1, sx, 0.8f * sy),
                             ScaleTo::create(0.1, sx, sy), ScaleTo::create(0.1, 1.1f * sx, 0.9f * sy),
                             ScaleTo::create(0.1, 0.9f * sx, sy), ScaleTo::create(0.1, sx, sy)});
}

void Jelly_effect(Node* node, float delay, unsigned repeat) {
    auto jelly = Jelly_Steps(node->getScaleX(), node->getScaleY());
    node->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(jelly, repeat)}));
}

// The position is in the parent's space, and both scales are set before the sprite joins the
// parent.
Sprite* createSprite(Node* parent, const std::string& file, Vec2 position, float scaleX, float scaleY, int zOrder) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    parent->addChild(sprite, zOrder);
    return sprite;
}
