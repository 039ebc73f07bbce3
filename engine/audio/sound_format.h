#pragma once
// Recognises the sound formats the game ships (MP3, OGG Vorbis, WAV) by their first bytes.
// The facade checks this itself, so a file that is no sound at all is reported the same way
// whether or not an audio device exists to try decoding it.

#include <string>

namespace tb {

// True if the file at `path` starts like an MP3, OGG or WAV file.
bool looksLikeSoundFile(const std::string& path);

} // namespace tb
