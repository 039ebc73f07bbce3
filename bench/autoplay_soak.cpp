// The autoplay soak: many seeds, many trips in a row each, the way a demo runs all day. Every
// run is the real program (headless, the bot, the invariant checks, --trips), up to six at a
// time. It reports the trips each seed finished, the longest any activity took, the peak memory
// of a run and the live nodes at the same moment of the first and the last trip, and fails when
// a run did not finish all its trips, broke an invariant, or ended its last trip with more live
// nodes than its first.
//
//   autoplay_soak PROGRAM [SEEDS=100] [TRIPS=10] [JOBS=6]
//
// Too long for the check (minutes); `cmake --build DIR --target soak` runs it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

struct Run {
    unsigned seed = 0;
    int status = -1;
    long peakKb = 0;
    int trips = 0;
    int64_t firstLive = 0, lastLive = 0;
    double longestActivity = 0;
    std::string longestClass, endReason;
    std::vector<std::string> violations;
};

std::filesystem::path tracePath(const std::filesystem::path& dir, unsigned seed) {
    return dir / ("soak_" + std::to_string(seed) + ".jsonl");
}

pid_t launch(const std::string& program, unsigned seed, int trips, const std::filesystem::path& dir) {
    std::vector<std::string> args = {program,      "--headless",
                                     "--autoplay", "--invariants",
                                     "--seed",     std::to_string(seed),
                                     "--trips",    std::to_string(trips),
                                     "--trace",    tracePath(dir, seed).string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// What the trace says of the run: trips, live nodes, violations and how long each activity
// (a scene over the hub, from its arrival to the next scene change) lasted.
void readTrace(Run& run, const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    double activityStart = -1;
    std::string activity;
    while (std::getline(in, line)) {
        const nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
        if (r.is_discarded()) continue;
        const std::string kind = r.value("kind", "");
        const double t = r.value("t", 0.0);
        if (kind == "trip") {
            run.trips = r.value("n", 0);
            (run.trips == 1 ? run.firstLive : run.lastLive) = r.value("live_nodes", int64_t(0));
        } else if (kind == "violation") {
            run.violations.push_back(r.value("rule", "") + " in " + r.value("scene", ""));
        } else if (kind == "end") {
            run.endReason = r.value("reason", "");
        } else if (kind == "scene") {
            if (activityStart >= 0 && t - activityStart > run.longestActivity) {
                run.longestActivity = t - activityStart;
                run.longestClass = activity;
            }
            const bool over = r.value("depth", 0) >= 2;
            activityStart = over ? t : -1;
            activity = r.value("class", "");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: autoplay_soak PROGRAM [SEEDS=100] [TRIPS=10] [JOBS=6]\n");
        return 2;
    }
    const std::string program = argv[1];
    const unsigned seeds = argc > 2 ? unsigned(std::stoul(argv[2])) : 100;
    const int trips = argc > 3 ? std::stoi(argv[3]) : 10;
    const unsigned jobs = argc > 4 ? unsigned(std::stoul(argv[4])) : 6;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tb_soak_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::map<pid_t, unsigned> running;
    std::vector<Run> runs(seeds);
    unsigned next = 1;
    while (next <= seeds || !running.empty()) {
        while (next <= seeds && running.size() < jobs) {
            runs[next - 1].seed = next;
            const pid_t pid = launch(program, next, trips, dir);
            if (pid > 0) running[pid] = next;
            ++next;
        }
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(-1, &status, 0, &usage);
        if (done <= 0) break;
        const unsigned seed = running[done];
        running.erase(done);
        Run& run = runs[seed - 1];
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.peakKb = usage.ru_maxrss;
        readTrace(run, tracePath(dir, seed));
        std::filesystem::remove(tracePath(dir, seed));
        std::printf(
            "seed %3u: %2d trips, exit %d, peak %6.1f MB, live nodes %lld -> %lld, longest activity %.0f s (%s)%s\n",
            seed, run.trips, run.status, double(run.peakKb) / 1024, (long long)run.firstLive, (long long)run.lastLive,
            run.longestActivity, run.longestClass.c_str(),
            run.violations.empty() ? "" : (", violation " + run.violations.front()).c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);

    int failed = 0, fewest = trips, most = 0;
    long peak = 0;
    const Run* longest = nullptr;
    for (const Run& run : runs) {
        const bool ok =
            run.status == 0 && run.trips == trips && run.violations.empty() && run.lastLive <= run.firstLive;
        failed += !ok;
        fewest = std::min(fewest, run.trips);
        most = std::max(most, run.trips);
        peak = std::max(peak, run.peakKb);
        if (!longest || run.longestActivity > longest->longestActivity) longest = &run;
    }
    std::printf("\n%u seeds x %d trips: %d failed; trips per seed %d..%d; peak memory %.1f MB; longest activity "
                "%.0f s (%s, seed %u)\n",
                seeds, trips, failed, fewest, most, double(peak) / 1024, longest ? longest->longestActivity : 0,
                longest ? longest->longestClass.c_str() : "", longest ? longest->seed : 0);
    return failed == 0 ? 0 : 1;
}
