/*
 * Reads up to twelve bytes of a file and matches them against known signatures.
 */
#include "engine/audio/sound_format.h"

#include <cstring>
#include <fstream>

namespace tb {

bool looksLikeSoundFile(const std::string& path) {
    unsigned char head[12] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A missing file yields 0 and a short one its length, so each test first checks that its bytes
    // were read.
    std::streamsize got = in.gcount();
    if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return true;
    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) return true;
    if (got >= 3 && std::memcmp(head, "ID3", 3) == 0) return true;
    // A bare MPEG audio frame: eleven set sync bits.
    return got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

} // namespace tb
