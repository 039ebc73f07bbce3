// The tindlebay program as a user runs it: headless runs that repeat exactly, the trace's first
// and last records, scripted input, and the one-line refusal of a bad command line.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/sdl/png_file.h"
#include "tests/support/case_names.h"

// Launches the built program as a child process in a fresh temp folder, then judges it by its exit
// status, its captured output and the files it leaves. The fixture's run does the launching and
// waits for the end, so the pictures, the JSON-lines trace and the settings file can be read
// straight after. Relative file names in the arguments resolve against the child's working folder,
// so a test looks for them under dir plus the cwd it passed. Variables set with setenv reach the
// child when set before run, which passes on this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the child could not be started or was ended by a signal; a normal exit
// gives 0 to 255, so the two never mix.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps PNG bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records keep the file's order, so front() is the first one written and back() the last. A
// missing file gives an empty vector, so tests assert the size before using front() or back(); a
// line that is not valid JSON throws and fails the test.
std::vector<nlohmann::json> readTrace(const fs::path& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) records.push_back(nlohmann::json::parse(line));
    return records;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name
        // separates tests within one process. A parameterized test's name holds a slash, so its
        // folder lies one level deeper.
        dir =
            fs::temp_directory_path() / ("tb_program_" + std::to_string(::getpid()) + "_" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program in `cwd` (relative to the test folder) with its output caught in files.
    // `program` other than the built one runs without TINDLEBAY_ASSETS, so it finds its own pack.
    Outcome run(const std::vector<std::string>& args, const std::string& cwd = ".",
                const std::string& program = TINDLEBAY_PROGRAM) {
        fs::path work = dir / cwd;
        fs::create_directories(work);
        fs::path out = work / "stdout.txt", err = work / "stderr.txt";
        std::vector<std::string> argvStrings{program};
        std::vector<char*> env;
        // The entries are borrowed pointers into this process's environment, not copies, so it
        // must not change before the spawn. rfind with position 0 is a prefix test:
        // "TINDLEBAY_ASSETS=/x" is dropped for a foreign program, "TINDLEBAY_ASSETS_X=1" stays.
        for (char** e = environ; *e; ++e)
            if (program == TINDLEBAY_PROGRAM || std::string(*e).rfind("TINDLEBAY_ASSETS=", 0) != 0) env.push_back(*e);
        env.push_back(nullptr);
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        // These pointers refer into argvStrings, so they are taken after its last insert; growing
        // it later would leave them dangling.
        std::vector<char*> argv;
        for (auto& a : argvStrings) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are the child's stdout and stderr. O_TRUNC lets a second run in the
        // same folder start with empty files.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The folder changes in the child alone; the test process stays where it is.
        posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
        pid_t pid = 0;
        Outcome outcome;
        // posix_spawn returns 0 on success and does not search PATH, so the program must be given
        // as a path.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            // Waiting for the exit comes before reading the output files, which would otherwise be
            // incomplete.
            waitpid(pid, &status, 0);
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        outcome.out = slurp(out);
        outcome.err = slurp(err);
        return outcome;
    }

    fs::path dir;
};

TEST_F(ProgramTest, TwoHeadlessRunsWithOneSeedGiveIdenticalScreenshotsAndTraces) {
    // Both runs get the same arguments; separate folders keep the second from overwriting the
    // first one's files.
    const std::vector<std::string> args = {"--headless",  "--seed",       "42",         "--seconds",
                                           "3",           "--screenshot", "2:a.png",    "--screenshot",
                                           "0:start.png", "--trace",      "trace.jsonl"};
    Outcome first = run(args, "one");
    Outcome second = run(args, "two");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    std::string pictureOne = slurp(dir / "one/a.png");
    ASSERT_FALSE(pictureOne.empty());
    EXPECT_EQ(pictureOne, slurp(dir / "two/a.png"));
    EXPECT_EQ(slurp(dir / "one/trace.jsonl"), slurp(dir / "two/trace.jsonl"));
    // Two seconds of game time apart, the pictures differ: the screenshot is of the frame at its time.
    EXPECT_NE(pictureOne, slurp(dir / "one/start.png"));
    tb::RgbaImage image = tb::loadPng((dir / "one/a.png").string());
    // No --size is given, so this is the default picture size.
    EXPECT_EQ(image.width, 1136);
    EXPECT_EQ(image.height, 640);
}

TEST_F(ProgramTest, TraceStartsWithTheRunAndEndsWithTheReason) {
    Outcome outcome = run({"--headless", "--seed", "9", "--size", "800x600", "--seconds", "0.5", "--trace", "t.jsonl",
                           "--screenshot", "0.25:s.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto trace = readTrace(dir / "t.jsonl");
    // With two records or more, front and back are different ones.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.front()["kind"], "run");
    EXPECT_EQ(trace.front()["seed"], 9);
    EXPECT_EQ(trace.front()["size"], "800x600");
    EXPECT_TRUE(trace.front().contains("version"));
    EXPECT_EQ(trace.back()["kind"], "end");
    EXPECT_EQ(trace.back()["reason"], "seconds reached");
    // Steps run at 60 per second, so 0.5 s ends at frame 30.
    EXPECT_EQ(trace.back()["frame"], 30);
    tb::RgbaImage shot = tb::loadPng((dir / "s.png").string());
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
}

TEST_F(ProgramTest, SeedIsPrintedWhenNotGivenAndIsTheOneTraced) {
    Outcome outcome = run({"--headless", "--seconds", "0.1", "--trace", "t.jsonl"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto trace = readTrace(dir / "t.jsonl");
    ASSERT_FALSE(trace.empty());
    // Read as 64-bit unsigned, so a large seed is not cut before it is compared as text.
    std::string seed = std::to_string(trace.front()["seed"].get<uint64_t>());
    EXPECT_NE(outcome.out.find("seed " + seed), std::string::npos) << outcome.out;
}

TEST_F(ProgramTest, ScriptedInputArrivesInTheFrameItsTimeNames) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(dir / "in.jsonl") << "{\"t\": 0.5, \"type\": \"down\", \"x\": 998, \"y\": 124}\n"
                                    << "{\"t\": 0.75, \"type\": \"up\", \"x\": 990, \"y\": 120}\n"
                                    << "{\"t\": 1, \"type\": \"key\", \"key\": \"back\"}\n";
    Outcome outcome =
        run({"--headless", "--seed", "1", "--seconds", "1.5", "--input", "in.jsonl", "--trace", "t.jsonl"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::pair<int, std::string>> inputs;
    for (auto& r : readTrace(dir / "t.jsonl"))
        if (r["kind"] == "input") inputs.push_back({r["frame"].get<int>(), r["type"].get<std::string>()});
    // Frame is time times 60: 0.5 gives 30, 0.75 gives 45 and 1 gives 60.
    EXPECT_EQ(inputs, (std::vector<std::pair<int, std::string>>{{30, "down"}, {45, "up"}, {60, "key"}}));
}

// The window loop on SDL's dummy video and audio drivers: real time paces it, the same fixed
// steps run, and the run ends on game time like a headless one.
TEST_F(ProgramTest, WindowRunEndsOnGameTimeAndTakesItsScreenshot) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Outcome outcome = run({"--seed", "4", "--seconds", "0.5", "--screenshot", "0.25:w.png", "--trace", "t.jsonl",
                           "--settings", (dir / "settings.json").string(), "--size", "640x480"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto trace = readTrace(dir / "t.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["headless"], false);
    EXPECT_EQ(trace.back()["reason"], "seconds reached");
    EXPECT_EQ(trace.back()["frame"], 30);
    tb::RgbaImage shot = tb::loadPng((dir / "w.png").string());
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
}

// An install (bin/ beside share/tindlebay/assets) moved anywhere reads the pack beside itself:
// the whole pack gives no missing asset, an empty folder there gives missing assets (no other
// pack is baked in to fall back on).
TEST_F(ProgramTest, AMovedInstallReadsThePackBesideItself) {
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole pack" : "empty pack");
        const std::string name = whole ? "whole" : "empty";
        const fs::path install = dir / "moved" / name;
        fs::create_directories(install / "bin");
        fs::create_directories(install / "share" / "tindlebay");
        // A copy's own path lies in the moved folder, whereas a link could resolve back to the
        // build's. The pack can be linked, since it is found by its place beside the program.
        fs::copy_file(TINDLEBAY_PROGRAM, install / "bin" / "tindlebay");
        const fs::path pack = install / "share" / "tindlebay" / "assets";
        if (whole) fs::create_directory_symlink(TINDLEBAY_TEST_ASSET_DIR, pack);
        else fs::create_directories(pack);
        Outcome outcome = run({"--headless", "--seconds", "1", "--trace", "trace.jsonl"}, "run_" + name,
                              (install / "bin" / "tindlebay").string());
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        // Counts the trace records of kind missing_asset; a record without a kind counts as none.
        size_t missing = 0;
        for (const auto& record : readTrace(dir / ("run_" + name) / "trace.jsonl"))
            missing += record.value("kind", "") == "missing_asset";
        // One check serves both rounds: the whole pack needs a count of 0, the empty one at least
        // 1.
        EXPECT_EQ(missing == 0, whole) << missing << " missing assets";
    }
}

// A window keeps its fullscreen state and its size in the settings file between runs.
TEST_F(ProgramTest, AWindowOpensAsItWasLastClosed) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string settings = (dir / "settings.json").string();
    Outcome first = run({"--seed", "4", "--seconds", "0.2", "--settings", settings, "--fullscreen"}, "first");
    ASSERT_EQ(first.status, 0) << first.err;
    nlohmann::json stored = nlohmann::json::parse(slurp(settings));
    // The default of false makes an absent key fail here instead of throwing.
    EXPECT_EQ(stored.value("Window_Fullscreen", false), true);

    // Only these three keys change; the rest of the stored settings goes back as it was. The
    // second run passes neither --fullscreen nor --size, so its 800x600 picture must come from the
    // file.
    stored["Window_Fullscreen"] = false;
    stored["Window_Width"] = 800;
    stored["Window_Height"] = 600;
    std::ofstream(settings) << stored.dump();
    Outcome second =
        run({"--seed", "4", "--seconds", "0.2", "--settings", settings, "--screenshot", "0.1:w.png"}, "second");
    ASSERT_EQ(second.status, 0) << second.err;
    tb::RgbaImage shot = tb::loadPng((dir / "second" / "w.png").string());
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
}

TEST_F(ProgramTest, HelpPrintsTheOptions) {
    Outcome outcome = run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    // EXPECT rather than ASSERT, so one run reports every option missing from the help.
    for (const char* option :
         {"--headless", "--seed", "--size", "--assets", "--settings", "--seconds", "--input", "--record", "--trace",
          "--screenshot", "--autoplay", "--monkey", "--monkey-rate", "--monkey-burst", "--trips", "--invariants"})
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
}

// A bad command line, and the text its error line has to contain.
struct Refusal {
    std::vector<std::string> args;
    std::string named;
};

// Inheriting the fixture gives each case its own folder and run.
class RefusedProgramTest : public ProgramTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedProgramTest, ExitsWithStatusTwoAndOneLineNamingTheProblem) {
    // The first record is valid and the second has an unknown type, so the refusal has to name
    // bad.jsonl:2.
    std::ofstream(dir / "bad.jsonl")
        << "{\"t\": 0, \"type\": \"down\", \"x\": 1, \"y\": 1}\n{\"t\": 1, \"type\": \"wave\"}\n";
    Outcome outcome = run(GetParam().args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(GetParam().named), std::string::npos) << outcome.err;
    // Exactly one newline means one finished line, with no usage text after it.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

// The generated names come from the arguments and must differ between cases, as GoogleTest rejects
// duplicates.
INSTANTIATE_TEST_SUITE_P(BadRuns, RefusedProgramTest,
                         ::testing::Values(Refusal{{"--headles"}, "--headles"}, Refusal{{"--seed", "abc"}, "abc"},
                                           Refusal{{"--size", "100"}, "100"},
                                           Refusal{{"--input", "missing.jsonl"}, "missing.jsonl"},
                                           Refusal{{"--headless", "--input", "bad.jsonl"}, "bad.jsonl:2"},
                                           Refusal{{"--assets", "no-such-dir"}, "no-such-dir"}),
                         [](const auto& p) { return tb::test::caseName(p.param.args); });

} // namespace
