#pragma once
// Real sound through SDL2_mixer: MP3, OGG and WAV. Without an audio device (a server, CI) it
// says so once and stays silent; the facade's trace is the same either way.
//
// Pitch is not applied: SDL_mixer has no resampling per channel and the game only ever plays
// at pitch 1. Pan and gain are.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tb {

class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // False when no device could be opened and everything is a no-op.
    bool isAudible() const { return open_; }

    bool playMusic(const std::string& path, const std::string& name, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    struct Channel {
        unsigned effectId = 0; // the latest effect started on it
        float gain = 1;
    };
    Mix_Chunk* chunk(const std::string& path);
    void applyChannelVolume(int channel);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    float effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> channelOfEffect_;
    std::vector<Channel> channels_;
};

} // namespace tb
