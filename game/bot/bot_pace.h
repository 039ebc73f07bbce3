#pragma once
// How fast the bot plays: the pauses a child makes between gestures, in seconds. Every strategy
// takes its pauses from here, so the pace of the whole bot is tuned in one place.

namespace bot_pace {
// Before a gesture, as a child takes in what changed.
inline constexpr float kLook = 0.5f;
// The street is wide: the bot looks a little longer there.
inline constexpr float kStreetLook = 0.6f;
// What moves on by itself (the belt, the road) is watched in glances shorter than a look.
inline constexpr float kGlance = 0.3f;
// Taps on a row of buttons: a child taps about five times a second.
inline constexpr float kBetweenTaps = 0.2f;
// After a tap that opens another scene, while its fade runs.
inline constexpr float kSceneChange = 2.0f;
// After a key or a scroll, until the scene has answered it.
inline constexpr float kSettle = 1.0f;
// Before the exit button of an activity the bot leaves, and after its yes (the way back).
inline constexpr float kBeforeLeaving = 1.5f;
inline constexpr float kLeaving = 3.0f;
} // namespace bot_pace
