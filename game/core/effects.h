#pragma once
// Small pieces of feedback every scene uses: praise voices, particle bursts, frame animations,
// breathing and jelly loops, and a sprite factory. None keeps state; each plays a sound at once
// or runs a chain on the node it is given, so the chain goes when the node goes.

#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace tb {
class Node;
class Sprite;
class ParticleSystem;
class Sequence;
} // namespace tb

// One of five praise voices, at random.
void Appriciation();

// The tool-done sparkle (phase false) or the activity-done burst (phase true) at `position`
// after `delay`; it removes itself when it has finished.
void Particle(tb::Node* parent, tb::Vec2 position, float delay, bool phase, int zOrder);

// A particle from `file` that starts after `delay` with sound mode 1 ("tool_particle.mp3"),
// 2 ("cheer sound.ogg") or none; the caller removes it.
tb::ParticleSystem* Particle_Use(tb::Node* parent, const std::string& file, float delay, tb::Vec2 position, int zOrder,
                                 int soundMode);

// Plays "<prefix><k>.png" for k = first..last (existing files only), `repeat` times, after `delay`.
void Frame_Animation_WO_SOUND(tb::Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                              unsigned repeat, float secondsPerFrame);
// The same, from last down to first.
void Reverse_Frame_Animation(tb::Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                             unsigned repeat, float secondsPerFrame);

// Breathes 0.08 below the node's current scale and back, `repeat` times after `delay`.
void Scale_In_out(tb::Node* node, float delay, unsigned repeat);
// Squash and stretch about the node's current scale, `repeat` times after `delay`.
void Jelly_effect(tb::Node* node, float delay, unsigned repeat);
// One wobble of the jelly effect about the scale (sx, sy), to put in a sequence of one's own.
std::shared_ptr<tb::Sequence> Jelly_Steps(float sx, float sy);

tb::Sprite* createSprite(tb::Node* parent, const std::string& file, tb::Vec2 position, float scaleX, float scaleY,
                         int zOrder);
