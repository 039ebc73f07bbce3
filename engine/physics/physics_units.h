#pragma once
// The one place where design points meet Box2D's metres.
//
// 32 points per metre. Box2D's tolerances are tuned for moving objects of 0.1 to 10 m: at 32 the
// things the game throws around (candy balls of ~40 points, toys of ~100, a machine floor of
// ~1000) are 1 to 30 m, the collision slop of 5 mm is 0.16 points (never visible), and the
// per-step speed cap of 2 m is 3840 points per second, far above anything the game reaches. The
// candy machine's own Box2D world uses the same 32, so both kinds of physics feel alike.
// Masses stay in Box2D's kilograms (density times area in square metres); impulses and forces
// cross this boundary as mass times points per second (squared).

#include <cmath>

#include <box2d/b2_math.h>

#include "engine/base/geometry.h"

namespace tb {

constexpr float kPointsPerMetre = 32.0f;

inline b2Vec2 toMetres(Vec2 points) { return {points.x / kPointsPerMetre, points.y / kPointsPerMetre}; }
inline Vec2 toPoints(b2Vec2 metres) { return {metres.x * kPointsPerMetre, metres.y * kPointsPerMetre}; }

// Box2D asserts (and aborts) on non-finite input, so every value from the game is checked first.
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The longest length a shape may have from its body's origin (a radius, a centre, a corner):
// thirty screens wide. Beyond it Box2D's mass and inertia overflow floats (corners of 1e15 gave
// NaN positions) or its tree asserts on the bounds (a radius of 1e30 aborted).
constexpr float kMaxBodyLengthMetres = 1000.0f;
constexpr float kMaxBodyLengthPoints = kMaxBodyLengthMetres * kPointsPerMetre;

inline bool withinBodyLength(float metres) { return std::fabs(metres) <= kMaxBodyLengthMetres; }
inline bool withinBodyLength(b2Vec2 metres) { return withinBodyLength(metres.x) && withinBodyLength(metres.y); }

} // namespace tb
