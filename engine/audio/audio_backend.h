#pragma once
// What the audio facade plays through. The facade has already checked the file exists, traced
// the call and picked the effect id; a backend only makes (or pretends to make) the sound.

#include <string>

namespace tb {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `path` is the full file path, `name` the asset name (for messages). False when the file
    // cannot be decoded, so the facade reports it once.
    virtual bool playMusic(const std::string& path, const std::string& name, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace tb
