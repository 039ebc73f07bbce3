/*
 * Plays music and effects through SDL_mixer. open_ is set only when the constructor gets a device;
 * without one the play calls return true, so silence is not reported as a bad file. Decoded
 * effects stay in chunks_ until the destructor, while music is loaded for each play and freed on
 * stop. channels_ and channelOfEffect_ link mixer channels and effect ids in both directions, and
 * both are updated when an effect starts.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"

namespace tb {

namespace {
constexpr int kChannels = 32;
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }
} // namespace

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("audio: no audio device (") + SDL_GetError() + "), running silent");
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("audio: cannot open the audio device (") + Mix_GetError() + "), running silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by what the mixer really allocated, so that a channel number it returns is an index
    // here.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Playback halts before the data it reads is freed, and the mixer closes after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::playMusic(const std::string& path, const std::string& name, bool loop) {
    if (!open_) return true;
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logWarning("audio: cannot decode music \"" + name + "\": " + Mix_GetError());
        return false;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
    return true;
}

void SdlMixerBackend::stopMusic() {
    if (!open_ || !music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlMixerBackend::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    // A failed load is not cached, so the next call tries the file again.
    if (c) chunks_.emplace(path, c);
    return c;
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float,
                                 float pan, float gain) {
    if (!open_) return true;
    Mix_Chunk* c = chunk(path);
    if (!c) {
        logWarning("audio: cannot decode effect \"" + name + "\": " + Mix_GetError());
        return false;
    }
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return true; // every channel busy: this one is dropped, as on the device
    // The mixer reuses a channel once its effect has ended, so the id it carried is dropped here;
    // otherwise channelOfEffect_ would grow with each effect played.
    channelOfEffect_.erase(channels_[size_t(channel)].effectId);
    channels_[size_t(channel)] = {id, gain};
    channelOfEffect_[id] = channel;
    applyChannelVolume(channel);
    // Maps pan from -1..1 to 0..1: pan 0 gives 127 on both sides, pan 1 gives 0 left and 254
    // right.
    float right = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.5f;
    Mix_SetPanning(channel, static_cast<Uint8>((1 - right) * 254), static_cast<Uint8>(right * 254));
    return true;
}

void SdlMixerBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(channels_[size_t(channel)].gain * effectsVolume_));
}

void SdlMixerBackend::stopEffect(unsigned id) {
    auto it = channelOfEffect_.find(id);
    if (it == channelOfEffect_.end()) return;
    // The channel may have been taken by a later effect since; leave that one alone.
    if (open_ && channels_[size_t(it->second)].effectId == id) Mix_HaltChannel(it->second);
    channelOfEffect_.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    channelOfEffect_.clear();
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (!open_) return;
    for (int ch = 0; ch < int(channels_.size()); ++ch) applyChannelVolume(ch);
}

} // namespace tb
