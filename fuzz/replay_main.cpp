// Runs one fuzz harness without libFuzzer, in the ordinary builds (and so under the sanitizer
// suite's AddressSanitizer and UndefinedBehaviorSanitizer): every seed file given, then a fixed
// number of inputs made from them by byte flips, cuts, repeats and splices from a fixed seed.
// The check runs it as a test; scripts/fuzz.sh is the coverage-guided run with libFuzzer.
//
//   fuzz_replay_NAME RUNS SUFFIX CONTAINS DIR...
//
// The seeds are the files of each DIR whose names end with SUFFIX and whose bytes hold CONTAINS
// ("" for any).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One change of the kinds that break readers: a flipped bit, a byte set to a boundary value, a
// cut, a repeated run, or a splice of another seed.
std::vector<uint8_t> mutate(std::vector<uint8_t> bytes, const std::vector<std::vector<uint8_t>>& seeds,
                            std::mt19937& random) {
    auto pick = [&](size_t n) { return n ? size_t(random() % n) : 0; };
    for (int changes = 1 + int(random() % 4); changes > 0; --changes) {
        switch (random() % 5) {
        case 0:
            if (!bytes.empty()) bytes[pick(bytes.size())] ^= uint8_t(1u << (random() % 8));
            break;
        case 1: {
            static const uint8_t kBoundaries[] = {0, 0x7f, 0x80, 0xff, '{', '"', '<', '9', '-'};
            if (!bytes.empty()) bytes[pick(bytes.size())] = kBoundaries[pick(sizeof kBoundaries)];
            break;
        }
        case 2: bytes.resize(pick(bytes.size() + 1)); break;
        case 3:
            if (!bytes.empty() && bytes.size() < (1u << 20)) {
                const size_t from = pick(bytes.size()), length = 1 + pick(std::min<size_t>(64, bytes.size() - from));
                std::vector<uint8_t> run(bytes.begin() + long(from), bytes.begin() + long(from + length));
                bytes.insert(bytes.begin() + long(pick(bytes.size() + 1)), run.begin(), run.end());
            }
            break;
        default: {
            const std::vector<uint8_t>& other = seeds[pick(seeds.size())];
            const size_t keep = pick(bytes.size() + 1), from = pick(other.size() + 1);
            bytes.resize(keep);
            bytes.insert(bytes.end(), other.begin() + long(from), other.end());
            break;
        }
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RUNS SUFFIX CONTAINS DIR...\n", argv[0]);
        return 2;
    }
    const long runs = std::strtol(argv[1], nullptr, 10);
    const std::string suffix = argv[2], contains = argv[3];
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 4; i < argc; ++i)
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            const std::string name = entry.path().filename().string();
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::vector<uint8_t> bytes = readAll(entry.path().c_str());
            if (std::string(bytes.begin(), bytes.end()).find(contains) != std::string::npos) seeds.push_back(bytes);
        }
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seed file\n", argv[0]);
        return 2;
    }
    for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
    std::mt19937 random(20261225);
    for (long run = 0; run < runs; ++run) {
        const auto input = mutate(seeds[size_t(run) % seeds.size()], seeds, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %ld changed inputs ran clean\n", seeds.size(), runs);
    return 0;
}
