// tb_assetgen: writes the placeholder asset pack described by manifest.txt.
//   tb_assetgen --manifest FILE --out DIR [--only NAME] [--contact-sheet SHEETDIR]
#include "engine/render/listed_picture_sizes.h"
#include "tools/assetgen/src/manifest.h"
#include "tools/assetgen/src/producers.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace tb::assetgen;

namespace {

// One file to write: a manifest entry at a density (pixels per design unit). Pictures and
// skeleton pages are written twice, at 1x into the pack and sharp into its sharp folder.
struct Job {
    const ManifestEntry* entry;
    int density;
};

bool hasSharpForm(const ManifestEntry& e) { return e.kind == "picture" || e.kind == "skeleton"; }

std::string produce(const Job& job, const std::string& out, const std::string& work) {
    const ManifestEntry& e = *job.entry;
    if (job.density > 1) {
        std::string sharp = (fs::path(out) / tb::kSharpFolder).string();
        return e.kind == "picture" ? makePicture(e, sharp, job.density) : writeSkeleton(e, sharp, job.density);
    }
    if (e.kind == "picture") return makePicture(e, out, 1);
    if (e.kind == "sound") return makeSound(e, out, work);
    if (e.kind == "font") return copyFont(e, out);
    if (e.kind == "particle") return writeParticle(e, out);
    if (e.kind == "skeleton") return writeSkeleton(e, out, 1);
    if (e.kind == "bodies") return writeBodies(e, out);
    return "unknown kind '" + e.kind + "'";
}

int generate(const Manifest& m, const std::string& out, const std::string& only) {
    fs::create_directories(fs::path(out) / tb::kSharpFolder);
    std::string work = (fs::temp_directory_path() / ("tb_assetgen_" + std::to_string(::getpid()))).string();
    fs::create_directories(work);

    // Sounds start first: they spawn encoders and take longest. The sharp pictures, four times
    // the pixels of their 1x ones, come next, so the cheap files fill the workers' last gaps.
    std::vector<Job> order;
    for (const auto& e : m.entries) {
        if (!only.empty() && e.name != only) continue;
        order.push_back({&e, 1});
        if (hasSharpForm(e)) order.push_back({&e, tb::kSharpDensity});
    }
    auto rank = [](const Job& job) { return job.entry->kind == "sound" ? 0 : job.density > 1 ? 1 : 2; };
    std::stable_sort(order.begin(), order.end(), [&](const Job& a, const Job& b) { return rank(a) < rank(b); });
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex mu;
    std::vector<std::string> errors;
    size_t total = order.size();
    unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::printf("[assetgen] writing %zu files into %s with %u workers\n", total, out.c_str(), threads);
    std::fflush(stdout);
    auto worker = [&] {
        for (;;) {
            size_t i = next++;
            if (i >= total) return;
            std::string err;
            try {
                err = produce(order[i], out, work);
            } catch (const std::exception& ex) { err = ex.what(); }
            size_t d = ++done;
            std::lock_guard<std::mutex> lock(mu);
            if (!err.empty())
                errors.push_back(order[i].entry->name + (order[i].density > 1 ? " (sharp): " : ": ") + err);
            if (d % 50 == 0 || d == total) {
                std::printf("[assetgen] %zu/%zu done\n", d, total);
                std::fflush(stdout);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    std::error_code ec;
    fs::remove_all(work, ec);
    // After the pictures: the table holds a checksum of each 1x file. One file made again (--only)
    // into a whole pack renews its line with the others.
    const bool wholePack = only.empty() || fs::exists(fs::path(out) / tb::kPictureSizesFile);
    if (wholePack && errors.empty())
        if (std::string failed = writePictureSizes(m, out); !failed.empty()) errors.push_back(failed);
    for (const auto& e : errors) std::fprintf(stderr, "[assetgen] error: %s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "[assetgen] %zu of %zu files failed\n", errors.size(), total);
        return 1;
    }
    std::printf("[assetgen] asset pack complete: %zu files\n", total);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string manifestPath, out, sheets, only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--manifest") manifestPath = value();
        else if (a == "--out") out = value();
        else if (a == "--contact-sheet") sheets = value();
        else if (a == "--only") only = value();
        else {
            std::fprintf(stderr, "usage: tb_assetgen --manifest FILE --out DIR [--only NAME] [--contact-sheet DIR]\n");
            return 2;
        }
    }
    if (manifestPath.empty() || out.empty()) {
        std::fprintf(stderr, "tb_assetgen: --manifest and --out are required\n");
        return 2;
    }
    Manifest m = readManifest(manifestPath);
    for (const auto& e : m.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!m.errors.empty()) return 1;
    if (!sheets.empty()) {
        std::string err = writeContactSheets(m, out, sheets);
        if (!err.empty()) {
            std::fprintf(stderr, "tb_assetgen: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    return generate(m, out, only);
}
