// Sounds of the pack: espeak-ng speaks the voices; effects and the two music loops are
// synthesised here from oscillators, a seeded noise source and envelopes; lame and oggenc
// encode them as the file names ask. Everything is deterministic for a given toolchain.
#include "tools/assetgen/src/process.h"
#include "tools/assetgen/src/producers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace tb::assetgen {
namespace {

// Synthesis, the WAV header and lame's --resample 22.05 share this rate, so a change here has to
// reach encode() as well. Frequencies above half of it, 11025 Hz, cannot be represented.
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// A mono mix buffer at kRate, silent at first. tone() and noise() add into it, so layers can
// overlap and their sum may pass 1.0; writeWav() brings the level down at the end.
struct Track {
    std::vector<float> s;
    explicit Track(double seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    // Negative times land on sample 0, but nothing caps the index at the end of the track, so a
    // caller has to check it against s.size() as tone() and noise() do.
    size_t at(double t) const { return static_cast<size_t>(std::max(0.0, t) * kRate); }
};

// Deterministic noise: the same effect always sounds (and encodes) the same.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double next() {
        // A linear congruential step that relies on uint32_t wrapping at 2^32.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 0 to
        // 16777215; dividing by 2^23 and subtracting 1 maps that to -1 up to just under 1.
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

enum class Wave { Sine, Square, Saw, Triangle };

// Phase counts cycles, not radians, and only its fraction matters: 2.25 and 0.25 give the same
// sample. Square and saw are held to 0.6 because their strong harmonics sound louder than a sine
// of equal peak.
double osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return (2 * p - 1) * 0.6;
    // Runs from 1 at p = 0 down to -1 at p = 0.5 and back, so this wave starts at its peak and
    // depends on the attack in tone() for a soft start.
    case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    default: return std::sin(kTau * p);
    }
}

// A tone from f0 to f1 (linear glide) with a quick attack and an exponential decay.
void tone(Track& t, double start, double dur, double f0, double f1, double gain, Wave w = Wave::Sine,
          double decay = 6.0, double attack = 0.005) {
    size_t a = t.at(start), n = static_cast<size_t>(dur * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && a + i < t.s.size(); ++i) {
        double x = static_cast<double>(i) / kRate, u = x / dur;
        double f = f0 + (f1 - f0) * u;
        // Summing frequency sample by sample keeps the wave continuous during a glide; computing f
        // * x instead would bend the pitch wrongly as f changes.
        phase += f / kRate;
        // The decay runs over u, the share of the duration, so the same value suits short and long
        // tones: 6 leaves about 0.25% at the end, 1 about 37%. The last factor fades the final 10
        // ms to zero, which prevents a click when the decay is slow.
        double env = std::min(1.0, x / attack) * std::exp(-decay * u) * std::min(1.0, (dur - x) / 0.01);
        t.s[a + i] += static_cast<float>(gain * env * osc(w, phase));
    }
}

// Noise through a one-pole low-pass whose cutoff glides; shape(u) gives the loudness over time.
void noise(Track& t, double start, double dur, double cut0, double cut1, double gain,
           const std::function<double(double)>& shape, uint32_t seed = 7) {
    // The generator restarts with each call, so two calls with one seed yield the same samples;
    // layers that overlap need different seeds to sound like separate noises.
    Noise nz(seed);
    size_t a = t.at(start), n = static_cast<size_t>(dur * kRate);
    double y = 0;
    for (size_t i = 0; i < n && a + i < t.s.size(); ++i) {
        double u = static_cast<double>(i) / n;
        double cut = cut0 + (cut1 - cut0) * u;
        // Turns the cutoff in Hz into the filter's step: 6000 Hz gives about 0.82, 300 Hz about
        // 0.08. A low cutoff also makes the result quieter, which the gains have to allow for.
        double k = 1 - std::exp(-kTau * cut / kRate);
        y += k * (nz.next() - y);
        t.s[a + i] += static_cast<float>(gain * shape(u) * y);
    }
}

double decayShape(double u) { return std::exp(-5 * u); }
// Half a sine: silent at both ends and loudest in the middle, so noise shaped by it needs no extra
// fade.
double swell(double u) { return std::sin(3.14159 * u); }

// Equal temperament: 12 gives 880 Hz, -12 gives 220 Hz and 3 gives about 523 Hz, the C above A4.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Each branch mixes its layers into a track longer than it needs and then trims it. An unknown id
// comes back as an empty track, which makeSound() reports as an error.
Track effect(const std::string& id) {
    // The effects that get 2.0 or 1.0 s here keep that full length; the rest start with 1.2 s and
    // trim, so a layer reaching past 1.2 s would be cut unless this grows too.
    Track t(id == "engine" || id == "helicopter" || id == "cheer" ? 2.0
            : id == "steps" || id == "steps_heavy"                ? 1.0
                                                                  : 1.2);
    auto trimTo = [&](double sec) { t.s.resize(static_cast<size_t>(sec * kRate)); };
    if (id == "click") {
        noise(t, 0, 0.01, 6000, 6000, 0.5, decayShape);
        tone(t, 0, 0.05, 1800, 1500, 0.5);
        trimTo(0.08);
    } else if (id == "tap") {
        tone(t, 0, 0.06, 900, 700, 0.6);
        trimTo(0.08);
    } else if (id == "rise") {
        tone(t, 0, 0.25, 300, 900, 0.5, Wave::Triangle, 2);
        trimTo(0.28);
    } else if (id == "whoosh_up") {
        noise(t, 0, 0.4, 400, 3000, 0.9, swell);
        trimTo(0.42);
    } else if (id == "whoosh_down") {
        noise(t, 0, 0.4, 3000, 400, 0.9, swell);
        trimTo(0.42);
    } else if (id == "swish") {
        noise(t, 0, 0.22, 1500, 5000, 0.8, swell, 11);
        trimTo(0.24);
    } else if (id == "plop") {
        tone(t, 0, 0.09, 700, 180, 0.8, Wave::Sine, 3);
        trimTo(0.1);
    } else if (id == "drop") {
        tone(t, 0, 0.2, 130, 70, 0.8, Wave::Sine, 5);
        noise(t, 0, 0.05, 1200, 600, 0.4, decayShape);
        trimTo(0.22);
    } else if (id == "pop") {
        tone(t, 0, 0.07, 400, 1000, 0.7, Wave::Sine, 3);
        trimTo(0.08);
    } else if (id == "sparkle") {
        // Notes start 60 ms apart but ring for 400 ms, so all six overlap by the last one,
        // climbing in whole tones from 27 to 37.
        for (int i = 0; i < 6; ++i) tone(t, i * 0.06, 0.4, note(27 + i * 2), note(27 + i * 2), 0.3, Wave::Sine, 5);
        trimTo(0.8);
    } else if (id == "twinkle") {
        tone(t, 0, 0.25, note(31), note(31), 0.4);
        tone(t, 0.08, 0.3, note(36), note(36), 0.4);
        trimTo(0.4);
    } else if (id == "tinkle") {
        // The remainder makes the notes zigzag instead of climbing: 30, 35, 31, 36, 32.
        for (int i = 0; i < 5; ++i) tone(t, i * 0.05, 0.3, note(30 + (i * 5) % 9), note(30 + (i * 5) % 9), 0.3);
        trimTo(0.6);
    } else if (id == "fanfare") {
        // C, E, G and the C above, in semitones from A4; the last is held for 0.6 s and the others
        // overlap the next by 20 ms.
        const int n[] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i)
            tone(t, i * 0.14, i == 3 ? 0.6 : 0.16, note(n[i]), note(n[i]), 0.35, Wave::Square, i == 3 ? 2 : 1, 0.01);
        trimTo(1.1);
    } else if (id == "cascade") {
        for (int i = 0; i < 10; ++i) tone(t, i * 0.07, 0.35, note(40 - i * 2), note(40 - i * 2), 0.28);
        trimTo(1.1);
    } else if (id == "ding") {
        tone(t, 0, 0.7, 1320, 1320, 0.5, Wave::Sine, 4);
        tone(t, 0, 0.5, 2640, 2640, 0.2, Wave::Sine, 6);
        trimTo(0.7);
    } else if (id == "buzz") {
        tone(t, 0, 0.35, 110, 100, 0.5, Wave::Square, 1);
        trimTo(0.36);
    } else if (id == "coins") {
        for (int i = 0; i < 7; ++i) tone(t, i * 0.06, 0.25, 2800 + (i % 3) * 500, 2800 + (i % 3) * 500, 0.25);
        trimTo(0.7);
    } else if (id == "beep") {
        tone(t, 0, 0.16, 1000, 1000, 0.4, Wave::Square, 0.5);
        trimTo(0.17);
    } else if (id == "printer") {
        for (int i = 0; i < 8; ++i) tone(t, i * 0.08, 0.06, 220, 220, 0.35, Wave::Square, 0.5);
        trimTo(0.7);
    } else if (id == "drawer") {
        noise(t, 0, 0.35, 500, 900, 0.6, swell);
        tone(t, 0.33, 0.15, 150, 90, 0.8);
        trimTo(0.5);
    } else if (id == "slide") {
        tone(t, 0, 1.0, 80, 90, 0.35, Wave::Saw, 0.5, 0.1);
        noise(t, 0, 1.0, 300, 300, 0.3, swell);
        trimTo(1.05);
    } else if (id == "door_open") {
        tone(t, 0, 0.5, 300, 520, 0.35, Wave::Saw, 1.5, 0.02);
        trimTo(0.52);
    } else if (id == "door_close") {
        tone(t, 0, 0.2, 110, 60, 0.9, Wave::Sine, 5);
        noise(t, 0, 0.04, 3000, 2000, 0.5, decayShape);
        trimTo(0.22);
    } else if (id == "curtain") {
        noise(t, 0, 0.5, 2000, 800, 0.8, swell, 19);
        trimTo(0.52);
    } else if (id == "box") {
        tone(t, 0, 0.3, 95, 60, 0.9, Wave::Sine, 4);
        noise(t, 0, 0.08, 900, 500, 0.4, decayShape);
        trimTo(0.3);
    } else if (id == "ta_da") {
        // A short major chord, then from 0.2 s the same chord held longer with the octave on top.
        for (int k : {0, 4, 7}) tone(t, 0, 0.18, note(3 + k), note(3 + k), 0.22, Wave::Triangle, 1);
        for (int k : {0, 4, 7, 12}) tone(t, 0.2, 0.7, note(3 + k), note(3 + k), 0.22, Wave::Triangle, 2);
        trimTo(0.95);
    } else if (id == "squirt") {
        // Loudness climbs to full over the first tenth, then falls off exponentially; both pieces
        // equal 1 at u = 0.1, so there is no jump between them.
        noise(
            t, 0, 0.4, 700, 2500, 0.8, [](double u) { return u < 0.1 ? u * 10 : std::exp(-3 * (u - 0.1)); }, 23);
        trimTo(0.42);
    } else if (id == "rustle") {
        // Bursts of 120 ms start every 80 ms, so neighbours overlap; a seed for each keeps them
        // from repeating one another.
        for (int i = 0; i < 6; ++i) noise(t, i * 0.08, 0.12, 4000, 2500, 0.5, swell, 31 + i);
        trimTo(0.6);
    } else if (id == "steps" || id == "steps_heavy") {
        double f = id == "steps" ? 160 : 100;
        // Four steps at 0.25 s spacing divide the 1.0 s track evenly, so playing it again keeps
        // the pace.
        for (int i = 0; i < 4; ++i) {
            tone(t, i * 0.25, 0.1, f, f * 0.6, 0.8, Wave::Sine, 4);
            noise(t, i * 0.25, 0.04, 1500, 800, 0.3, decayShape, 41 + i);
        }
    } else if (id == "arcade") {
        tone(t, 0, 0.07, 600, 600, 0.4, Wave::Square, 0.5);
        tone(t, 0.07, 0.1, 1200, 1200, 0.4, Wave::Square, 2);
        trimTo(0.18);
    } else if (id == "boing") {
        // The loop below writes without a bounds check, which holds because 0.5 s lies well inside
        // the 1.2 s track.
        size_t n = t.at(0.5);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double x = static_cast<double>(i) / kRate;
            // The pitch wobbles nine times a second around 300 Hz, by up to 120 Hz at first and
            // less as the exponential dies away. It is summed into phase for the same reason as in
            // tone().
            phase += (300 + 120 * std::sin(kTau * 9 * x) * std::exp(-4 * x)) / kRate;
            t.s[i] += static_cast<float>(0.6 * std::exp(-5 * x) * std::sin(kTau * phase));
        }
        trimTo(0.5);
    } else if (id == "engine") {
        // Whole cycles of the 60 Hz hum and 10 Hz rumble, so the loop has no click.
        for (size_t i = 0; i < t.s.size(); ++i) {
            double x = static_cast<double>(i) / kRate;
            // Two seconds hold 120 cycles of the hum and 20 of the rumble; another length has to
            // stay a multiple of 0.1 s to keep both whole.
            t.s[i] = static_cast<float>(0.35 * (0.7 + 0.3 * std::sin(kTau * 10 * x)) * osc(Wave::Saw, 60 * x));
        }
    } else if (id == "crash") {
        noise(t, 0, 0.8, 5000, 800, 0.9, decayShape, 53);
        tone(t, 0, 0.4, 90, 40, 0.8, Wave::Sine, 4);
        for (int i = 0; i < 4; ++i) tone(t, 0.1 + i * 0.1, 0.3, 2500 + i * 400, 2400 + i * 400, 0.15);
        trimTo(1.0);
    } else if (id == "train") {
        // Two blasts of 0.4 s with a 0.1 s gap, each a pair of saws about a major third apart.
        for (double s0 : {0.0, 0.5}) {
            tone(t, s0, 0.4, 370, 370, 0.25, Wave::Saw, 0.3, 0.03);
            tone(t, s0, 0.4, 466, 466, 0.25, Wave::Saw, 0.3, 0.03);
        }
        trimTo(1.0);
    } else if (id == "helicopter") {
        Noise nz(61);
        double y = 0;
        for (size_t i = 0; i < t.s.size(); ++i) {
            double x = static_cast<double>(i) / kRate;
            y += 0.08 * (nz.next() - y);
            // Cubing the raised cosine narrows each of the 12 beats per second: a quarter cycle
            // from the peak the level is 0.125 rather than 0.5. The same pulse gates both the
            // noise and the 70 Hz tone.
            double chop = std::pow(0.5 + 0.5 * std::cos(kTau * 12 * x), 3);
            t.s[i] = static_cast<float>(0.9 * chop * y + 0.2 * chop * std::sin(kTau * 70 * x));
        }
    } else if (id == "cheer") {
        noise(t, 0, 2.0, 1500, 1500, 0.7, swell, 71);
        noise(t, 0.1, 1.8, 3500, 3000, 0.25, swell, 73);
        // A whistle over the crowd noise, gliding up and then, from 0.85 s, back down.
        tone(t, 0.3, 0.5, 1800, 2600, 0.2, Wave::Sine, 0.5, 0.05);
        tone(t, 0.85, 0.4, 2600, 1700, 0.2, Wave::Sine, 0.5, 0.05);
    } else t.s.clear();
    return t;
}

// Two gentle loops: a melody on a soft triangle, a sine bass and plucked chord tones.
Track music(const std::string& id, double seconds) {
    Track t(seconds);
    // Any id other than "main" gets the second, faster tune, so a mistyped music id raises no
    // error.
    bool main = id == "main";
    double beat = main ? 0.5 : 0.375;
    int root = main ? 3 : 8;                                                        // C or F, in semitones from A4
    static const int prog[4][3] = {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}}; // I vi IV V
    static const int tuneA[16] = {12, 11, 12, 7, 9, 7, 4, 7, 9, 12, 14, 12, 11, 7, 9, 11};
    static const int tuneB[16] = {7, 9, 12, 9, 7, 4, 5, 7, 9, 7, 5, 4, 2, 4, 5, 7};
    const int* tune = main ? tuneA : tuneB;
    // The tune and the chords both repeat every 16 beats, so a length holding whole passes ends
    // where the opening can follow: 24 s is 48 beats, three passes, for main and 64 beats, four
    // passes, for the other.
    int beats = static_cast<int>(seconds / beat);
    for (int b = 0; b < beats; ++b) {
        double s0 = b * beat;
        // Four beats to a bar and four bars to the progression: beat 21 falls in bar 5, which uses
        // prog[1].
        int bar = (b / 4) % 4;
        const int* chord = prog[bar];
        if (b % 4 == 0)
            tone(t, s0, beat * 4, note(root + chord[0] - 24), note(root + chord[0] - 24), 0.22, Wave::Sine, 1.2, 0.02);
        // Plucks on the half beat alternate between the chord's middle and upper tones, filling
        // the gaps between melody notes.
        tone(t, s0 + beat / 2, beat * 0.9, note(root + chord[(b % 2) + 1] - 12), note(root + chord[(b % 2) + 1] - 12),
             0.07, Wave::Triangle, 3, 0.01);
        // In the second tune every other pass of 16 beats is raised by two semitones while bass
        // and chords stay put: beat 16 plays 7 + 2 = 9. The main tune repeats unchanged.
        int m = tune[b % 16] + ((b / 16) % 2 ? (main ? 0 : 2) : 0);
        // The melody rests on the last beat of every second bar, so tune entries 7 and 15 are not
        // heard.
        if (b % 8 != 7)
            tone(t, s0, beat * 0.95, note(root + m - 12), note(root + m - 12), 0.16, Wave::Triangle, 2.0, 0.02);
    }
    return t;
}

// Writes 16-bit mono PCM. The integers go out in the machine's own byte order, which has to be
// little-endian to match the format.
bool writeWav(const std::string& path, const Track& t) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    float peak = 0;
    for (float v : t.s) peak = std::max(peak, std::fabs(v));
    // Only loud tracks are scaled: a peak of 1.9 gives 0.5, while quieter ones keep their relative
    // level. A silent track takes the 1.0 branch, so there is no division by zero.
    double g = peak > 0.95f ? 0.95 / peak : 1.0;
    uint32_t dataBytes = static_cast<uint32_t>(t.s.size() * 2);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : t.s) {
        auto q = static_cast<int16_t>(std::lround(std::clamp(v * g, -1.0, 1.0) * 32767));
        u16(static_cast<uint16_t>(q));
    }
    // Stream errors stick, so this one check catches a write that failed at an earlier step.
    return static_cast<bool>(out);
}

// The extension of the output name picks the encoder, and the match is case-sensitive. Returns an
// empty string on success and a message otherwise; musicQuality affects only the mp3 bitrate.
std::string encode(const std::string& wav, const std::string& out, bool musicQuality, const std::string& log) {
    std::string ext = fs::path(out).extension().string();
    int rc = 0;
    if (ext == ".mp3") {
        rc = runProcess(
            {"lame", "--quiet", "-m", "m", "-b", musicQuality ? "64" : "48", "--resample", "22.05", wav, out}, log);
        if (rc != 0) return "lame failed (" + std::to_string(rc) + ") for " + out;
    } else if (ext == ".ogg") {
        // oggenc would otherwise choose a random stream serial, and the same sound would encode to
        // different bytes on each run.
        rc = runProcess({"oggenc", "-Q", "--serial", "20240", "-q", "3", "-o", out, wav}, log);
        if (rc != 0) return "oggenc failed (" + std::to_string(rc) + ") for " + out;
    } else if (ext == ".wav") {
        std::error_code ec;
        // Without overwrite_existing a second run would fail on the file left by the first; the
        // error code form reports failure without throwing.
        fs::copy_file(wav, out, fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot write " + out;
    } else {
        return "unknown sound format " + ext;
    }
    return "";
}

} // namespace

// Every recipe first becomes a WAV in workDir, which encode() then turns into the requested file.
// Intermediate names use only the stem, so entries sharing one, such as click.mp3 and click.ogg,
// reuse the same WAV and log and must not run at the same time. An empty result means success.
std::string makeSound(const ManifestEntry& e, const std::string& outDir, const std::string& workDir) {
    std::string base = (fs::path(workDir) / fs::path(e.name).stem()).string();
    std::string wav = base + ".wav", log = base + ".log";
    std::string out = (fs::path(outDir) / e.name).string();
    const Recipe& r = e.recipe;
    if (r.id == "voice") {
        std::string pitch = r.get("pitch", "62"), speed = r.get("speed", "145");
        int rc = runProcess(
            {"espeak-ng", "-v", "en-us+f3", "-s", speed, "-p", pitch, "-a", "160", "-w", wav, r.get("text")}, log);
        if (rc != 0) return "espeak-ng failed (" + std::to_string(rc) + "); is espeak-ng installed?";
    } else if (r.id == "sfx" || r.id == "music") {
        Track t = r.id == "sfx" ? effect(r.get("id")) : music(r.get("id"), r.number("seconds", 24));
        // Besides an unknown effect id, a music length of zero seconds also ends up here.
        if (t.s.empty()) return "no synthesiser for '" + r.get("id") + "'";
        if (!writeWav(wav, t)) return "cannot write " + wav;
    } else {
        return "unknown sound recipe '" + r.id + "'";
    }
    return encode(wav, out, r.id == "music", log);
}

} // namespace tb::assetgen
