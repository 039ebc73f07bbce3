#pragma once
// Background music and sound effects, as the game calls them. Every call is traced
// ({"kind":"music"} / {"kind":"effect"} with an "op" and its arguments) whatever the backend,
// so a headless run and a run with speakers leave the same trace. A sound file that is missing
// or does not decode is reported once by name and the game goes on in silence.

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/audio/audio_backend.h"

namespace tb {

class Audio {
public:
    static Audio& get();

    // Starts with a recording backend, so code that plays sounds runs without a device.
    Audio();

    // Replaces the backend; the current volumes are handed to the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Replaces whatever music plays.
    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    // 0..1 (values outside are clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // The id names this playing of the effect for stopEffect; ids start at 1 and never repeat
    // within a run. A missing file still gets an id (stopping it does nothing).
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Silence, default volumes, ids from 1 again (a fresh run in the same process).
    void reset();

private:
    // The full path of a playable file, or empty after reporting it.
    std::string locate(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    // Paths already found playable: an effect played again and again is looked at on disk once.
    std::unordered_set<std::string> playable_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
};

} // namespace tb
