#pragma once
// A folder of sound files for one test: real (tiny) WAVs, a file that is no sound, and one that
// starts like a WAV but cannot be decoded.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tb::test {

class SoundFolder {
public:
    SoundFolder() {
        dir_ = std::filesystem::temp_directory_path() /
               ("tb_audio_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        writeWav("beep.wav");
        writeWav("music.wav");
        std::ofstream(dir_ / "broken.wav") << "not a sound at all";
        // Starts like a WAV file, but the format chunk never comes.
        std::ofstream(dir_ / "truncated.wav") << std::string("RIFF\x10\0\0\0WAVEjunk", 16);
    }
    ~SoundFolder() { std::filesystem::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

private:
    // 0.1 s of a 16-bit mono square wave at 8 kHz.
    void writeWav(const char* name) {
        const uint32_t samples = 800, rate = 8000, dataBytes = samples * 2;
        std::ofstream out(dir_ / name, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + dataBytes);
        out.write("WAVE", 4);
        out.write("fmt ", 4);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        for (uint32_t i = 0; i < samples; ++i) u16((i / 10) % 2 ? 0x2000 : 0xE000);
    }
    std::filesystem::path dir_;
};

} // namespace tb::test
