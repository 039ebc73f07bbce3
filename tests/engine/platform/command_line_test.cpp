// The command line: every option read into the run options, every mistake named in one line.

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/sdl/command_line.h"
#include "tests/support/case_names.h"

namespace tb {
namespace {

// Feeds argument lists to parseCommandLine and checks the CommandLine it returns: the outcome
// first, then the options or the error text. Good command lines have tests of their own, while
// mistakes sit in one table that runs through a single parameterised test. Both kinds share a
// fixture that makes a real folder and input file for each test, because some options are refused
// when their path is missing or of the wrong kind. The folder is made before a test body runs and
// is gone after it.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("tb_cli_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A parameterised test has a slash in its name, so the path can be several folders deep;
        // create_directories makes the missing parents as well.
        std::filesystem::create_directories(dir / "pack");
        // The stream is a temporary that closes at the end of this statement, so the line is on
        // disk before the test body starts.
        std::ofstream(dir / "input.jsonl") << "{\"t\":1,\"type\":\"key\",\"key\":\"back\"}\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    // The second argument is the asset folder used when --assets is absent. The fixture does not
    // create it, yet a run without options must still succeed, whereas a missing folder given with
    // --assets is an error.
    CommandLine parse(std::vector<std::string> args) { return parseCommandLine(args, "/default/pack"); }

    std::filesystem::path dir;
};

TEST_F(CommandLineTest, DefaultsWithoutOptions) {
    CommandLine line = parse({});
    // A fatal check, since the options are only worth reading once the outcome is Run.
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run);
    const RunOptions& o = line.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.seedGiven);
    EXPECT_EQ(o.width, 1136);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.assetDir, "/default/pack");
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_TRUE(o.screenshots.empty());
    EXPECT_FALSE(o.autoplay);
    // Zero here means "not asked for". The table of mistakes refuses a typed 0 for --monkey,
    // --monkey-rate and --trips, so those defaults cannot be confused with a value the user gave.
    EXPECT_EQ(o.monkeyEvents, 0);
    EXPECT_EQ(o.monkeyBurst, 0);
    EXPECT_EQ(o.monkeyRate, 0);
    EXPECT_EQ(o.trips, 0);
    EXPECT_FALSE(o.checkInvariants);
}

TEST_F(CommandLineTest, EveryOptionIsRead) {
    // The combination matters: --monkey-burst is accepted only together with --autoplay and
    // --monkey, and --monkey-rate only with --monkey. The settings, record and trace files do not
    // exist yet; it is enough that their folder does.
    CommandLine line = parse(
        {"--headless",         "--seed",       "18446744073709551615", "--size",     "800x600",       "--assets",
         path("pack"),         "--settings",   path("s.json"),         "--seconds",  "2.5",           "--input",
         path("input.jsonl"),  "--record",     path("rec.jsonl"),      "--trace",    path("t.jsonl"), "--screenshot",
         "1:" + path("a.png"), "--screenshot", "0.5:" + path("b.png"), "--autoplay", "--monkey",      "300000",
         "--monkey-rate",      "12.5",         "--monkey-burst",       "2000",       "--trips",       "10",
         "--invariants"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.error;
    const RunOptions& o = line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.seedGiven);
    // This is 2^64 - 1, the largest seed that fits; the twenty nines in the table of mistakes are
    // beyond it and must be refused, not wrapped.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.assetDir, path("pack"));
    EXPECT_EQ(o.settingsFile, path("s.json"));
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.inputFile, path("input.jsonl"));
    EXPECT_EQ(o.recordFile, path("rec.jsonl"));
    EXPECT_EQ(o.traceFile, path("t.jsonl"));
    // A repeated --screenshot adds to the list, which keeps the order of the command line: the one
    // at 1 second stays ahead of the one at 0.5.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].time, 1.0);
    EXPECT_EQ(o.screenshots[0].path, path("a.png"));
    EXPECT_EQ(o.screenshots[1].time, 0.5);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.monkeyEvents, 300000);
    EXPECT_EQ(o.monkeyRate, 12.5);
    EXPECT_EQ(o.monkeyBurst, 2000);
    EXPECT_EQ(o.trips, 10);
    EXPECT_TRUE(o.checkInvariants);
}

TEST_F(CommandLineTest, HelpWinsOverEverythingAfterIt) {
    // On its own --bogus would be an error, so Help shows that nothing after --help changes the
    // outcome. A mistake placed before --help is not covered here.
    EXPECT_EQ(parse({"--headless", "--help", "--bogus"}).outcome, CommandLine::Outcome::Help);
    EXPECT_NE(usageText().find("--screenshot T:FILE"), std::string::npos);
}

struct BadCase {
    std::vector<std::string> args;
    std::string named; // what the message must name
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CommandLineTest.
class BadCommandLineTest : public CommandLineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadCommandLineTest, IsRefusedWithOneLineNamingIt) {
    std::vector<std::string> args;
    // The table is built before any fixture exists, so it cannot hold the temporary folder's path.
    // An argument that is exactly "DIR" is swapped for it here; the rest pass through unchanged.
    for (const std::string& a : GetParam().args) args.push_back(a == "DIR" ? dir.string() : a);
    CommandLine line = parse(args);
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Error);
    EXPECT_NE(line.error.find(GetParam().named), std::string::npos) << line.error;
    // Even a newline at the end of the message fails this.
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
}

// Each row pairs the arguments with text the message must contain, often the bad value itself. The
// DIR rows give an existing folder where a file is needed. The last --monkey-burst rows each leave
// out one of its two partners, so both requirements are tested separately.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadCommandLineTest,
    ::testing::Values(BadCase{{"--frobnicate"}, "--frobnicate"}, BadCase{{"headless"}, "headless"},
                      BadCase{{"--seed"}, "--seed needs a value"}, BadCase{{"--seed", "-1"}, "-1"},
                      BadCase{{"--seed", "12abc"}, "12abc"}, BadCase{{"--seed", "99999999999999999999"}, "--seed"},
                      BadCase{{"--size", "800"}, "800"}, BadCase{{"--size", "0x600"}, "0x600"},
                      BadCase{{"--size", "800x-1"}, "800x-1"}, BadCase{{"--size", "99999x10"}, "99999x10"},
                      BadCase{{"--seconds", "0"}, "--seconds"}, BadCase{{"--seconds", "-3"}, "-3"},
                      BadCase{{"--seconds", "nan"}, "nan"}, BadCase{{"--seconds", "inf"}, "inf"},
                      BadCase{{"--assets", "/no/such/folder"}, "/no/such/folder"},
                      BadCase{{"--input", "/no/such/input.jsonl"}, "/no/such/input.jsonl"},
                      BadCase{{"--input", "DIR"}, "--input"},
                      BadCase{{"--trace", "/no/such/folder/t.jsonl"}, "/no/such/folder/t.jsonl"},
                      BadCase{{"--record", "DIR"}, "--record"}, BadCase{{"--settings", "DIR"}, "--settings"},
                      BadCase{{"--screenshot", "a.png"}, "a.png"}, BadCase{{"--screenshot", "x:a.png"}, "x:a.png"},
                      BadCase{{"--screenshot", "2:/no/such/folder/a.png"}, "/no/such/folder/a.png"},
                      BadCase{{"--screenshot", "2:"}, "--screenshot"}, BadCase{{"--monkey", "0"}, "--monkey"},
                      BadCase{{"--monkey", "-5"}, "-5"}, BadCase{{"--monkey", "many"}, "many"},
                      BadCase{{"--monkey-rate", "0", "--monkey", "9"}, "--monkey-rate"},
                      BadCase{{"--monkey-rate", "4"}, "need --monkey N"},
                      BadCase{{"--monkey", "9", "--monkey-burst", "3"}, "needs --autoplay"},
                      BadCase{{"--autoplay", "--monkey-burst", "3"}, "need --monkey N"},
                      BadCase{{"--trips", "0"}, "--trips"}, BadCase{{"--trips", "2.5"}, "2.5"}),
    [](const auto& p) { return tb::test::caseName(p.param.args); });

} // namespace
} // namespace tb
