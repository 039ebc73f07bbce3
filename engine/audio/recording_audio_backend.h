#pragma once
// The backend of headless runs and tests: no device, nothing audible, but it keeps what would
// be playing so a test can ask ("is the title music on, looping?").

#include <set>
#include <string>

#include "engine/audio/audio_backend.h"

namespace tb {

class RecordingAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string& path, const std::string& name, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override { loopingEffects_.erase(id); }
    void stopAllEffects() override { loopingEffects_.clear(); }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    // Empty when no music plays.
    const std::string& musicName() const { return musicName_; }
    bool musicLoops() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // One-shot effects end at once here; looping ones stay until stopped.
    const std::set<unsigned>& loopingEffects() const { return loopingEffects_; }

private:
    std::string musicName_;
    bool musicLoop_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::set<unsigned> loopingEffects_;
};

} // namespace tb
