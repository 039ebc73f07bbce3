#pragma once
// The persisted settings and the volumes they stand for.

namespace settings {
inline constexpr const char* kFirstTime = "First_Time";
inline constexpr const char* kSoundOn = "SoundOn";
inline constexpr const char* kMusicOn = "MusicOn";
// Whether the grown-up's gate stands before the ways out of the game (on unless the Android side
// brings its own).
inline constexpr const char* kGrownUpGate = "Grown_Up_Gate";

// Effects are never fully silent: "off" is 0.001, as on the device.
inline float musicVolume(bool on) { return on ? 0.1f : 0.0f; }
inline float effectsVolume(bool on) { return on ? 1.0f : 0.001f; }
} // namespace settings
