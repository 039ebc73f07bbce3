/*
 * Takes the game's sound requests by name, writes them to the trace, finds the file and passes the
 * work to a replaceable backend. Requests are traced before the file is looked up, so the trace
 * shows what was asked for even if nothing can play. Audio keeps the volumes and the effect
 * numbering itself, so both outlast a change of backend. A RecordingAudioBackend stands in until
 * another is set, so backend_ is not null.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_format.h"
#include "engine/base/trace.h"
#include "engine/io/asset_root.h"

namespace tb {

namespace {
float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
// 0.1f would read 0.10000000149 in the trace; six decimals say what the game set.
double traced(float value) { return std::round(double(value) * 1e6) / 1e6; }
} // namespace

Audio& Audio::get() {
    static Audio instance;
    return instance;
}

Audio::Audio() : backend_(std::make_unique<RecordingAudioBackend>()) {}

// The old backend is silenced before it is replaced, and running sounds are not carried over. Null
// brings back the recording backend.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->stopMusic();
    backend_->stopAllEffects();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new backend does not know the volumes set earlier, so they are handed over at once.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

// Returns the path of a usable file, or an empty string.
std::string Audio::locate(const std::string& name) {
    AssetRoot& assets = AssetRoot::get();
    auto path = assets.resolve(name);
    if (!path) return {};
    // A file that passed once is not examined again; a failed one is not remembered, so it is
    // checked at the next request.
    if (playable_.count(*path)) return *path;
    if (!assets.exists(name)) {
        assets.reportMissing(name, "no such sound");
        return {};
    }
    if (!looksLikeSoundFile(*path)) {
        assets.reportMissing(name, "not an MP3, OGG or WAV file");
        return {};
    }
    playable_.insert(*path);
    return *path;
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    Trace::get().record("music", {{"op", "play"}, {"name", name}, {"loop", loop}, {"volume", traced(musicVolume_)}});
    std::string path = locate(name);
    if (path.empty()) {
        // A name that cannot be found still ends the former track, so old music does not run on.
        backend_->stopMusic();
        return;
    }
    if (!backend_->playMusic(path, name, loop)) AssetRoot::get().reportMissing(name, "sound does not decode");
}

void Audio::stopBackgroundMusic() {
    Trace::get().record("music", {{"op", "stop"}});
    backend_->stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Trace::get().record("music", {{"op", "volume"}, {"volume", traced(musicVolume_)}});
    backend_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    // The number is used up even if the sound cannot play, so ids in the trace do not depend on
    // which files are present.
    unsigned id = nextEffectId_++;
    Trace::get().record("effect", {{"op", "play"},
                                   {"name", name},
                                   {"id", id},
                                   {"loop", loop},
                                   {"pitch", traced(pitch)},
                                   {"pan", traced(pan)},
                                   {"gain", traced(gain)},
                                   {"volume", traced(effectsVolume_)}});
    std::string path = locate(name);
    if (!path.empty() && !backend_->playEffect(id, path, name, loop, pitch, pan, gain))
        AssetRoot::get().reportMissing(name, "sound does not decode");
    // Returned on failure too, so the caller gets no sign of it here.
    return id;
}

void Audio::stopEffect(unsigned id) {
    Trace::get().record("effect", {{"op", "stop"}, {"id", id}});
    backend_->stopEffect(id);
}

void Audio::stopAllEffects() {
    Trace::get().record("effect", {{"op", "stop_all"}});
    backend_->stopAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    Trace::get().record("effect", {{"op", "volume"}, {"volume", traced(effectsVolume_)}});
    backend_->setEffectsVolume(effectsVolume_);
}

// Goes to the backend directly, so a reset writes nothing to the trace. Ids start at 1 again,
// which makes ids from before the reset ambiguous.
void Audio::reset() {
    backend_->stopMusic();
    backend_->stopAllEffects();
    musicVolume_ = effectsVolume_ = 1;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    nextEffectId_ = 1;
    // Forgetting the checked paths makes the next request look at each file anew.
    playable_.clear();
}

} // namespace tb
