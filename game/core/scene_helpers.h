#pragma once
// The small helpers the game's scenes share: a picture name with a number in it, an effect
// started by name, whether a node is in the middle of an action, and the repeat count without end.

#include <string>

#include "engine/scene/node.h"

// `pattern` with its one %d replaced by `n`: numbered("BV_Item_%d.png", 3) is "BV_Item_3.png".
std::string numbered(const char* pattern, int n);
// Starts the effect `sound`; the id stops it early.
unsigned play(const std::string& sound);
// Whether the node runs an action (a missing node runs none).
bool busy(const tb::Node* node);
inline bool idle(const tb::Node* node) { return !busy(node); }

// How long the device buzzes at a wrong move, in milliseconds.
inline constexpr int kVibrateMs = 35;
// The schedule key of a scene's pending input switch-on (Touch_Duration).
inline constexpr const char* kTouchEnableKey = "Touch_Enable";
// Inside the node's box in its parent's space; a node at scale 0 covers nothing.
bool inside(const tb::Node* node, tb::Vec2 inParent);

// Repeat an action (or a schedule) for as long as its node lives.
inline constexpr unsigned kForever = tb::Node::kRepeatForever;
