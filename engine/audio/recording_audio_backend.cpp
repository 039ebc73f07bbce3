/*
 * Keeps the state that sounds would have instead of making them: the current music's name and loop
 * flag, and the ids of looping effects until they are stopped.
 */
#include "engine/audio/recording_audio_backend.h"

namespace tb {

bool RecordingAudioBackend::playMusic(const std::string&, const std::string& name, bool loop) {
    musicName_ = name;
    musicLoop_ = loop;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    musicName_.clear();
    musicLoop_ = false;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string&, const std::string&, bool loop, float, float,
                                       float) {
    if (loop) loopingEffects_.insert(id);
    return true;
}

} // namespace tb
