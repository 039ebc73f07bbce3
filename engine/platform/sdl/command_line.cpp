/*
 * Turns the argument list into a checked RunOptions. parseCommandLine walks the arguments once:
 * flags are set directly, while options with a value are first matched against a table and then
 * parsed by small helpers that return false on bad text. The first problem ends the walk with an
 * Error result and a message. Rules that link several options wait until the whole list is read.
 */
#include "engine/platform/sdl/command_line.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

namespace tb {

namespace {
constexpr int kMaxScreenSide = 16384;

// The whole text must be one number: "12x" fails because ptr stops at the x, and an out-of-range
// value fails through ec. Leading spaces and a plus sign are refused too.
template <class T> bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSeconds(const std::string& text, double& out) {
    // from_chars accepts "inf" and "nan" for a double, so isfinite has to turn them away. Zero
    // passes here; callers that need a positive value test for it themselves.
    return parseNumber(text, out) && std::isfinite(out) && out >= 0;
}

bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // "1136x640" splits at index 4 into 1136 and 640. In "1136x640x2" the second part is "640x2",
    // which parseNumber refuses. A failed call may leave w already changed.
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kMaxScreenSide && h <= kMaxScreenSide;
}

bool readable(const std::string& path) {
    std::error_code ec;
    // The file type is tested first because on some systems a folder can be opened as a stream.
    // With ec, a failed lookup counts as false instead of throwing.
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).good();
}

// A file the run will write: its folder must exist and it must not be a folder itself.
bool writablePlace(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "run.jsonl" has an empty parent and lands in the current folder;
    // "logs/run.jsonl" is accepted only when logs exists.
    return parent.empty() || std::filesystem::is_directory(parent, ec);
}

uint64_t randomSeed() {
    std::random_device device;
    // A draw gives 32 bits, so two are joined: one fills the upper half of the seed, the other the
    // lower.
    return (uint64_t(device()) << 32) | device();
}

// Starts from a fresh CommandLine, so options parsed before the error do not reach the caller.
CommandLine failure(std::string message) {
    CommandLine result;
    result.outcome = CommandLine::Outcome::Error;
    result.error = std::move(message);
    return result;
}
} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& defaultAssetDir) {
    CommandLine result;
    RunOptions& o = result.options;
    o.assetDir = defaultAssetDir;
    // A repeated option overwrites its earlier value, except --screenshot, which adds to a list.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.outcome = CommandLine::Outcome::Help;
            // Help wins over whatever follows it, but a mistake earlier in the list has already
            // been returned as an error.
            return result;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        if (arg == "--fullscreen") {
            o.fullscreen = true;
            continue;
        }
        if (arg == "--invariants") {
            o.checkInvariants = true;
            continue;
        }

        // A new option that takes a value must be added here as well as to the chain below:
        // without this entry it is reported as unknown, and without a branch its value is
        // swallowed with no effect.
        static const char* const kWithValue[] = {
            "--seed",  "--size",       "--assets", "--settings",    "--seconds",      "--input", "--record",
            "--trace", "--screenshot", "--monkey", "--monkey-rate", "--monkey-burst", "--trips"};
        bool known = false;
        for (const char* name : kWithValue) known = known || arg == name;
        if (!known) return failure("unknown option \"" + arg + "\" (see --help)");
        if (i + 1 >= args.size()) return failure(arg + " needs a value (see --help)");
        // Moves i onto the value so the loop does not read it as an option. The value may start
        // with dashes: "--seed --headless" takes "--headless" as the seed text and fails as a
        // number.
        const std::string& value = args[++i];

        if (arg == "--seed") {
            if (!parseNumber(value, o.seed))
                return failure("--seed wants a whole number from 0, not \"" + value + "\"");
            o.seedGiven = true;
        } else if (arg == "--size") {
            if (!parseSize(value, o.width, o.height))
                return failure("--size wants WIDTHxHEIGHT in pixels (1 to 16384), not \"" + value + "\"");
            o.sizeGiven = true;
        } else if (arg == "--assets") {
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec))
                return failure("--assets: \"" + value + "\" is not a folder");
            o.assetDir = value;
            o.assetDirGiven = true;
        } else if (arg == "--settings") {
            if (!writablePlace(value)) return failure("--settings: \"" + value + "\" cannot be a settings file");
            o.settingsFile = value;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!parseSeconds(value, s) || s == 0)
                return failure("--seconds wants a positive number of seconds, not \"" + value + "\"");
            o.seconds = s;
        } else if (arg == "--input") {
            if (!readable(value)) return failure("--input: cannot read \"" + value + "\"");
            o.inputFile = value;
        } else if (arg == "--record") {
            if (!writablePlace(value)) return failure("--record: cannot write \"" + value + "\"");
            o.recordFile = value;
        } else if (arg == "--trace") {
            if (!writablePlace(value)) return failure("--trace: cannot write \"" + value + "\"");
            o.traceFile = value;
        } else if (arg == "--monkey" || arg == "--monkey-burst") {
            // Both counts share one check. Zero is refused, which lets the tests after the loop
            // read 0 as not given.
            int64_t& count = arg == "--monkey" ? o.monkeyEvents : o.monkeyBurst;
            if (!parseNumber(value, count) || count <= 0)
                return failure(arg + " wants a positive number of events, not \"" + value + "\"");
        } else if (arg == "--monkey-rate") {
            if (!parseSeconds(value, o.monkeyRate) || o.monkeyRate == 0)
                return failure("--monkey-rate wants a positive number of events a second, not \"" + value + "\"");
        } else if (arg == "--trips") {
            if (!parseNumber(value, o.trips) || o.trips <= 0)
                return failure("--trips wants a positive number of trips, not \"" + value + "\"");
        } else if (arg == "--screenshot") {
            size_t colon = value.find(':');
            ScreenshotRequest shot;
            // "2.5:shot.png" gives time 2.5 and path shot.png. Only the first colon splits, so the
            // path may contain more of them. Time 0 is allowed, unlike with --seconds.
            if (colon == std::string::npos || !parseSeconds(value.substr(0, colon), shot.time))
                return failure("--screenshot wants SECONDS:FILE.png, not \"" + value + "\"");
            shot.path = value.substr(colon + 1);
            if (!writablePlace(shot.path)) return failure("--screenshot: cannot write \"" + shot.path + "\"");
            o.screenshots.push_back(shot);
        }
    }
    // Checked after the loop so that the order of the options does not matter: "--monkey-rate 5
    // --monkey 100" is as good as the reverse.
    if ((o.monkeyBurst > 0 || o.monkeyRate > 0) && o.monkeyEvents == 0)
        return failure("--monkey-rate and --monkey-burst need --monkey N");
    if (o.monkeyBurst > 0 && !o.autoplay)
        return failure("--monkey-burst needs --autoplay (the bot plays between bursts)");
    // seedGiven decides rather than the value, because 0 is a seed the user may ask for.
    if (!o.seedGiven) o.seed = randomSeed();
    return result;
}

std::string usageText() {
    return "usage: tindlebay [options]\n"
           "  --headless          no window and no sound device; steps as fast as the machine allows\n"
           "  --seed N            seed of both random sources (printed at start when not given)\n"
           "  --size WxH          screen size in pixels (default 1136x640; a window opens at the\n"
           "                      size it had when last closed)\n"
           "  --fullscreen        start the window in fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --assets DIR        asset folder (default: $TINDLEBAY_ASSETS, else the pack installed\n"
           "                      or built beside the program)\n"
           "  --settings FILE     settings store (default: memory only when headless,\n"
           "                      ~/.config/tindlebay/settings.json in a window)\n"
           "  --seconds S         end after S seconds of game time\n"
           "  --input FILE        scripted input, JSON Lines: {\"t\":2.5,\"type\":\"down\",\"x\":998,\"y\":124}\n"
           "                      types down, move, up (optional \"id\") and key (\"key\":\"back\");\n"
           "                      design coordinates, origin bottom-left, 1136x640\n"
           "  --record FILE       write live input in the --input form\n"
           "  --trace FILE        write the trace (JSON Lines)\n"
           "  --screenshot T:FILE the frame at game time T as PNG (repeatable)\n"
           "  --autoplay          the game's bot plays\n"
           "  --monkey N          N random input events (taps, drags, two fingers, back key, panel\n"
           "                      buttons), then the bot finishes the trip and the run ends;\n"
           "                      with --autoplay the bot plays throughout and the monkey adds noise\n"
           "  --monkey-rate R     about R monkey events a second (default 30 alone, 2 with --autoplay)\n"
           "  --monkey-burst K    with --autoplay: K events at the start of each scene, the bot the rest\n"
           "  --trips N           end the run after N finished shopping trips\n"
           "  --invariants        check the game's rules every frame (always with --monkey); a broken\n"
           "                      one is traced as a \"violation\" and the exit status is 3\n"
           "  --help              this text\n";
}

} // namespace tb
