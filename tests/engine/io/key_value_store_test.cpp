/*
 * Drives KeyValueStore through its public calls, mostly on real files in a scratch folder. Setters
 * change the values held in memory, flush puts them in the file, and opening another store on the
 * same path shows what reached the disk. Warnings, errors and traced settings are read back from
 * the shared Trace, so it has to be cleared before a test counts its records. The tests near the
 * end fork writers that flush without pause, kill them with SIGKILL and check that the next start
 * loads one whole generation of values.
 */
#include "engine/io/key_value_store.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "tests/engine/io/scratch_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        // Trace is reached through one shared instance, so records of an earlier test would
        // otherwise be counted in this one.
        Trace::get().clear();
    }

    // Picks the messages of one level out of the "log" records in Trace, so a check sees what was
    // logged since the last clear.
    std::vector<std::string> logMessages(const char* level) const {
        std::vector<std::string> out;
        for (auto& rec : Trace::get().ofKind("log"))
            if (rec["level"] == level) out.push_back(rec["message"]);
        return out;
    }

    std::vector<std::string> filesInScratch() const {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(scratch.path())) names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no set order; sorting lets tests compare the result
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Temporary files of any writer that are still lying about.
    size_t tempFilesInScratch() const {
        size_t n = 0;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test,
        // and each match adds 1 to the count.
        for (const std::string& name : filesInScratch()) n += name.rfind("settings.json.tmp-", 0) == 0;
        return n;
    }

    test::ScratchDir scratch;
    // Built from scratch, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    fs::path file = scratch / "settings.json";
};

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheirDefaults) {
    KeyValueStore store(file);
    EXPECT_FALSE(store.getBool("SoundOn"));
    EXPECT_TRUE(store.getBool("SoundOn", true));
    EXPECT_EQ(store.getInt("level", 3), 3);
    EXPECT_FLOAT_EQ(store.getFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("name", "guest"), "guest");
    // Asking with a default does not store that default, so the key is still absent after the
    // reads above.
    EXPECT_FALSE(store.contains("SoundOn"));
    // Reading creates nothing on disk, and a first run is not a warning.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Trace::get().ofKind("log").empty());
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveAReload) {
    // None of these folders exist yet, so flush has to create the missing parents before it can
    // write.
    fs::path nested = scratch / "config" / "tindlebay" / "settings.json";
    {
        KeyValueStore store(nested);
        store.setBool("First_Time", true);
        store.setBool("MusicOn", false);
        store.setInt("level", -7);
        store.setFloat("volume", 0.1f);
        store.setString("name", "Mia \"the\" shopper\n");
        store.setInt("level", 12); // the later write wins
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore reloaded(nested);
    EXPECT_TRUE(reloaded.getBool("First_Time"));
    EXPECT_FALSE(reloaded.getBool("MusicOn", true));
    EXPECT_EQ(reloaded.getInt("level"), 12);
    EXPECT_FLOAT_EQ(reloaded.getFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.getString("name"), "Mia \"the\" shopper\n");
    // Exactly one entry in the folder means that the flush left no temporary file beside the
    // store.
    EXPECT_EQ(std::distance(fs::directory_iterator(nested.parent_path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(Trace::get().ofKind("log").empty());
}

TEST_F(KeyValueStoreTest, UnflushedValuesAreNotWritten) {
    KeyValueStore store(file);
    store.setBool("SoundOn", true);
    ASSERT_TRUE(store.flush());
    store.setBool("SoundOn", false);
    // The second store opens while the first is still alive, so it sees just what flush wrote and
    // not the later change to false.
    EXPECT_TRUE(KeyValueStore(file).getBool("SoundOn"));
}

TEST_F(KeyValueStoreTest, EveryWriteIsTraced) {
    KeyValueStore store(file);
    store.setBool("SoundOn", false);
    store.setInt("level", 2);
    store.setFloat("volume", 0.25f);
    store.setString("name", "Leo");
    auto records = Trace::get().ofKind("setting");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["key"], "SoundOn");
    EXPECT_EQ(records[0]["value"], false);
    EXPECT_EQ(records[1]["value"], 2);
    // 0.25 is exact in binary, so the float widened to a double compares equal; a value like 0.1f
    // would not.
    EXPECT_EQ(records[2]["value"], 0.25);
    EXPECT_EQ(records[3]["value"], "Leo");
}

TEST_F(KeyValueStoreTest, NumbersAndBooleansConvertButStringsDoNot) {
    KeyValueStore store;
    store.setBool("flag", true);
    store.setInt("count", 3);
    store.setFloat("ratio", 2.7f);
    // 1e20 is finite and so can be stored, but it lies far outside the range of int, which makes
    // getInt below give its default.
    store.setFloat("huge", 1e20f);
    store.setString("text", "5");
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_FLOAT_EQ(store.getFloat("count"), 3.0f);
    EXPECT_TRUE(store.getBool("count"));
    // The fraction is cut off, not rounded: 2.7 reads as 2.
    EXPECT_EQ(store.getInt("ratio"), 2);
    EXPECT_EQ(store.getInt("huge", -1), -1);
    EXPECT_EQ(store.getInt("text", -1), -1);
    // The text "5" would be true if strings converted; with true as the default this line shows
    // only that no conversion to false took place.
    EXPECT_TRUE(store.getBool("text", true));
    EXPECT_EQ(store.getString("count", "none"), "none");
}

TEST_F(KeyValueStoreTest, NonFiniteFloatsAreRefused) {
    KeyValueStore store;
    store.setFloat("volume", 0.5f);
    // A refused write must leave the earlier value alone, so volume stays 0.5, while speed, which
    // had no earlier value, stays absent. Each refusal logs one warning.
    store.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(store.getFloat("volume"), 0.5f);
    EXPECT_FALSE(store.contains("speed"));
    EXPECT_EQ(logMessages("warning").size(), 2u);
}

TEST_F(KeyValueStoreTest, MemoryOnlyStoreWritesNothing) {
    KeyValueStore store;
    store.setBool("SoundOn", true);
    // With no path there is nothing to write, and flush counts that as success, so callers need no
    // special case for a store without a file.
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.getBool("SoundOn"));
    EXPECT_TRUE(filesInScratch().empty());
}

// A settings object of `entries` flags.
std::string manyFlags(int entries) {
    std::string text = "{";
    // The comma goes before every entry but the first, so manyFlags(2) gives
    // {"k0":true,"k1":true}. Keys count from 0, which makes the last one k followed by entries -
    // 1.
    for (int i = 0; i < entries; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":true";
    return text + "}";
}

TEST_F(KeyValueStoreTest, CorruptStoreIsKeptAsideAndDefaultsAreUsed) {
    // The binary noise is built with an explicit length because its first byte is NUL, which would
    // end a C string at once. In the nesting case the outer object is a level of its own, so
    // kMaxSettingsDepth arrays inside it come to one level too many.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated JSON", "{\"SoundOn\": tr"},
        {"empty file", ""},
        {"binary noise", std::string("\x00\xff\x13\x37", 4)},
        {"not an object", "[true, false]"},
        {"bare value", "true"},
        // Once a stack overflow at every start, while the warning about the value was written.
        {"100000 nested arrays", "{\"SoundOn\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"nesting one past the limit",
         "{\"a\":" + std::string(kMaxSettingsDepth, '[') + std::string(kMaxSettingsDepth, ']') + "}"},
        {"larger than the limit", "{\"name\":\"" + std::string(kMaxSettingsFileBytes, 'x') + "\"}"},
        {"more entries than the limit", manyFlags(int(kMaxSettings) + 1)},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        Trace::get().clear();
        // The folder is emptied for each case so that the file set aside gets the number 1 again.
        for (auto& entry : fs::directory_iterator(scratch.path())) fs::remove_all(entry.path());
        scratch.write("settings.json", content);

        KeyValueStore store(file);
        EXPECT_FALSE(store.contains("SoundOn"));
        EXPECT_FALSE(store.getBool("SoundOn"));
        // The broken file is not lost: it sits next to the store under another name.
        EXPECT_EQ(filesInScratch(), std::vector<std::string>{"settings.json.broken-1"});
        EXPECT_EQ(test::ScratchDir::read(scratch / "settings.json.broken-1"), content);
        auto warnings = logMessages("warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos);

        // Once the broken file is aside, the path is free again and the same store can save to it
        // as on a first run.
        store.setBool("SoundOn", true);
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(KeyValueStore(file).getBool("SoundOn"));
    }
}

TEST_F(KeyValueStoreTest, EachBrokenStoreGetsItsOwnAsideName) {
    scratch.write("settings.json", "{");
    KeyValueStore first(file);
    // The first store moved its broken file away, so this write creates settings.json anew. The
    // name ending in 1 is taken by then, and the second file must get 2 instead of replacing it.
    scratch.write("settings.json", "[");
    KeyValueStore second(file);
    EXPECT_EQ(filesInScratch(), (std::vector<std::string>{"settings.json.broken-1", "settings.json.broken-2"}));
    EXPECT_EQ(test::ScratchDir::read(scratch / "settings.json.broken-1"), "{");
    EXPECT_EQ(test::ScratchDir::read(scratch / "settings.json.broken-2"), "[");
}

TEST_F(KeyValueStoreTest, StoreJustInsideTheLimitsLoads) {
    scratch.write("settings.json", manyFlags(int(kMaxSettings)));
    KeyValueStore store(file);
    // The last key is looked up because it would be the one lost if the limit were off by one.
    EXPECT_TRUE(store.getBool("k" + std::to_string(kMaxSettings - 1)));
    // With the outer object counted, kMaxSettingsDepth - 1 arrays reach the limit exactly. SoundOn
    // stands after them, so finding it shows that reading went on past the deep value.
    scratch.write("settings.json", "{\"a\":" + std::string(kMaxSettingsDepth - 1, '[') +
                                       std::string(kMaxSettingsDepth - 1, ']') + ",\"SoundOn\":true}");
    KeyValueStore nested(file);
    EXPECT_TRUE(nested.getBool("SoundOn"));
    EXPECT_EQ(filesInScratch(), std::vector<std::string>{"settings.json"});
}

// A path that names no file is never moved nor written over: once "--settings /dev/null", run as
// root, moved the system's /dev/null aside, and a flush would have put a file in its place.
TEST_F(KeyValueStoreTest, StoreThatIsNoFileIsLeftAsItIsAndNeverWritten) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(file); }},
        // Once it blocked the start for ever, waiting for a writer.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        // A link, so that a fault moves or replaces the link and never the device itself.
        {"a link to a device", [&] { fs::create_symlink("/dev/null", file); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        Trace::get().clear();
        for (auto& entry : fs::directory_iterator(scratch.path())) fs::remove_all(entry.path());
        make();
        // The store is opened on another thread so that a blocking open shows up as a timeout and
        // not as a hung test run.
        auto opened = std::async(std::launch::async, [&] { return KeyValueStore(file).contains("SoundOn"); });
        if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // The failure is recorded without leaving the test, because the reader still has to be
            // released: opened.get() below waits for the thread, and so would the destructor of
            // the future.
            ADD_FAILURE() << "opening the store blocks";
            ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK)); // lets the stuck reader go on
        }
        EXPECT_FALSE(opened.get());
        auto warnings = logMessages("warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos);

        // symlink_status looks at the link itself, so a link replaced by a plain file would show
        // as a changed type.
        const fs::file_type before = fs::symlink_status(file).type();
        KeyValueStore store(file);
        store.setBool("SoundOn", false);
        // The flush has to report failure, since the value was not saved, even though the store
        // goes on serving it from memory.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.getBool("SoundOn", true)); // kept in memory for the run
        EXPECT_EQ(filesInScratch(), std::vector<std::string>{"settings.json"});
        EXPECT_EQ(fs::symlink_status(file).type(), before);
    }
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(KeyValueStoreTest, EntriesThatAreNotSettingsAreSkipped) {
    // Four entries are dropped, each with its own warning: the list, the null, 99999999999, which
    // is above the int maximum of 2147483647, and 1e300, which is above the float maximum of about
    // 3.4e38. The file as a whole still counts as good and stays in place.
    scratch.write("settings.json",
                  R"({"SoundOn": true, "list": [1], "nothing": null, "big": 99999999999, "huge": 1e300, "low": -3})");
    KeyValueStore store(file);
    EXPECT_TRUE(store.getBool("SoundOn"));
    EXPECT_FALSE(store.contains("list"));
    EXPECT_FALSE(store.contains("nothing"));
    EXPECT_FALSE(store.contains("big"));
    EXPECT_FALSE(store.contains("huge"));
    EXPECT_EQ(store.getInt("low"), -3);
    EXPECT_EQ(logMessages("warning").size(), 4u);
    EXPECT_EQ(filesInScratch(), std::vector<std::string>{"settings.json"});
}

TEST_F(KeyValueStoreTest, FailedFlushLeavesTheOldStoreAndSaysWhy) {
    fs::path blocked = scratch / "blocker" / "settings.json";
    // A plain file stands where the parent folder should be, so the folder cannot be created and
    // flush has to fail.
    scratch.write("blocker", "a file where a folder is needed");
    KeyValueStore blockedStore(blocked);
    blockedStore.setBool("SoundOn", true);
    EXPECT_FALSE(blockedStore.flush());
    auto errors = logMessages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(blocked.string()), std::string::npos);

    // The temporary file cannot be created (a folder is in its way): the old store stays.
    KeyValueStore store(file);
    store.setInt("level", 1);
    ASSERT_TRUE(store.flush());
    // The temporary name ends in the process id, so the obstacle must use the id of this process.
    // The folder has a subfolder because an empty one could be removed with a simple remove.
    fs::create_directories(scratch / ("settings.json.tmp-" + std::to_string(::getpid())) / "in-the-way");
    store.setInt("level", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(KeyValueStore(file).getInt("level"), 1);
}

TEST_F(KeyValueStoreTest, DefaultPathFollowsTheXdgRules) {
    // Saves a variable on construction and puts it back on destruction, also when a check ends the
    // test early. The optional keeps a variable that was unset apart from one set to an empty
    // text, so the first is unset again.
    struct EnvGuard {
        std::string name;
        std::optional<std::string> old;
        explicit EnvGuard(std::string n) : name(std::move(n)) {
            if (const char* v = std::getenv(name.c_str())) old = v;
        }
        ~EnvGuard() { old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str()); }
    } xdg("XDG_CONFIG_HOME"), home("HOME");

    ::setenv("HOME", "/home/kid", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(KeyValueStore::defaultPath(), fs::path("/cfg/tindlebay/settings.json"));
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    // A relative XDG_CONFIG_HOME is ignored and gives the same path as an unset one, the .config
    // folder under HOME.
    EXPECT_EQ(KeyValueStore::defaultPath(), fs::path("/home/kid/.config/tindlebay/settings.json"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(KeyValueStore::defaultPath(), fs::path("/home/kid/.config/tindlebay/settings.json"));
}

// A store whose every value names its generation, big enough that a flush takes a while.
constexpr int kKeys = 40;
// Both the letter and the trailing number depend on the generation, so a value from another flush
// is noticed. For generation 27 and key 1, (27 + 1) % 26 is 2, which gives a thousand times 'c'
// and then "27".
std::string valueFor(int generation, int key) {
    return std::string(1000, static_cast<char>('a' + (generation + key) % 26)) + std::to_string(generation);
}
// Changes the values in memory only; the caller must flush to make them a generation on disk. With
// 40 keys of about 1000 characters, a store is some 40 KB.
void writeGeneration(KeyValueStore& store, int generation) {
    for (int k = 0; k < kKeys; ++k) store.setString("key" + std::to_string(k), valueFor(generation, k));
    store.setInt("generation", generation);
    Trace::get().clear(); // the child writes forever; keep its memory flat
}

TEST_F(KeyValueStoreTest, StoreKilledInTheMiddleOfAFlushLoadsAsOldOrNew) {
    // Uniform kill moments are spread over a few flush durations as measured here, so every
    // phase of a flush gets hit on a fast build and on a slow sanitizer build alike.
    auto started = std::chrono::steady_clock::now();
    {
        KeyValueStore first(file);
        writeGeneration(first, 0);
        ASSERT_TRUE(first.flush());
    }
    auto flushMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    // The fixed seed repeats the same sequence of delays in each run, though the scheduling of the
    // processes still varies.
    std::mt19937 rng(20240601);
    // The upper bound is four times the measured time but at least 1000 microseconds: 3000
    // measured gives 0 to 12000, while 100 measured would give 400 and is raised to 1000.
    std::uniform_int_distribution<long> anyMoment(0, std::max<long>(1000, 4 * flushMicroseconds));
    std::uniform_int_distribution<long> soonAfter(0, 300);

    // Every other round aims at the most dangerous phase: it waits for the temporary file to
    // appear (or the writer to die) and kills right after.
    auto writerAlive = [](pid_t child) {
        // The zeroed info matters: with WNOHANG, waitid also returns 0 while the child still runs,
        // and then si_pid stays 0. WNOWAIT leaves a dead child unreaped, so the waitpid further
        // down can still collect its status.
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    };
    // The deadline only keeps a store that never writes a temporary file from hanging the test.
    auto waitForAWriteInProgress = [&](pid_t child, const fs::path& temp) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(temp) && writerAlive(child) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        ::usleep(static_cast<useconds_t>(soonAfter(rng)));
    };

    int lastGeneration = 0;
    int killsDuringAWrite = 0;
    for (int round = 0; round < 160; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            KeyValueStore store(file);
            // Each child goes on from the generation it finds on disk, so the numbers rise across
            // rounds and the parent can check that they do not go back.
            int generation = store.getInt("generation");
            // The byte tells the parent that loading is done, so the kill delay runs from the
            // start of the writing loop. The child leaves through _exit, which skips the
            // destructors and exit handlers it inherited from the test process.
            if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            for (;;) {
                writeGeneration(store, ++generation);
                if (!store.flush()) ::_exit(1);
            }
        }
        ::close(ready[1]);
        // The writer puts its own process id in the temporary name, which the parent knows as the
        // return value of fork.
        const fs::path temp = file.string() + ".tmp-" + std::to_string(child);
        char signal = 0;
        // The parent has closed its copy of the write end, so a child that dies early gives end of
        // file, a read of 0 bytes, and not an endless wait.
        ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the writer died before it started";
        ::close(ready[0]);
        if (round % 2 == 0) ::usleep(static_cast<useconds_t>(anyMoment(rng)));
        else waitForAWriteInProgress(child, temp);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through _exit was not ended by a signal, so a failed flush in the
        // writer shows up here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own (a failed flush?)";
        // A temporary file still present means the kill came during a write. This has to be looked
        // at before the store is opened below, because opening clears the file away.
        if (fs::exists(temp)) ++killsDuringAWrite;

        Trace::get().clear();
        KeyValueStore loaded(file);
        // A store cut off halfway would be set aside with a warning, so an empty list means the
        // file was read as whole.
        ASSERT_TRUE(logMessages("warning").empty()) << logMessages("warning").front();
        int generation = loaded.getInt("generation", -1);
        // Equal is allowed, since a writer may be killed before its first flush is done. A store
        // without a generation reads as -1 and fails here.
        ASSERT_GE(generation, lastGeneration); // never older than what a reader saw before
        // Every key must carry the same generation; a mix of two flushes would fail on at least
        // one of them.
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(loaded.getString("key" + std::to_string(k)), valueFor(generation, k));
        lastGeneration = generation;
        // What the killed writer left half-written is cleared away by the next start.
        ASSERT_EQ(tempFilesInScratch(), 0u);
    }
    // The rounds must really have hit writes in progress and moved the store forward.
    EXPECT_GE(killsDuringAWrite, 10);
    EXPECT_GT(lastGeneration, 0);
}

TEST_F(KeyValueStoreTest, TwoInstancesFlushingAtOnceLeaveAWholeStore) {
    {
        KeyValueStore first(file);
        writeGeneration(first, 0);
        ASSERT_TRUE(first.flush());
    }
    // Two writers flush as fast as they can, one the even generations, the other the odd ones,
    // until both are killed; the store then holds one whole generation of one of them.
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<long> anyMoment(2000, 30000);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                KeyValueStore store(file);
                // Writer 0 counts 2, 4, 6 and writer 1 counts 3, 5, 7, so a generation names its
                // writer. The count starts over in each round, which is why this test does not
                // check that generations rise.
                for (int generation = w + 2;; generation += 2) {
                    writeGeneration(store, generation);
                    if (!store.flush()) ::_exit(1);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(anyMoment(rng)));
        // The second writer goes on flushing while the first is killed and reaped, so a kill can
        // also fall beside a live flush.
        for (pid_t writer : writers) {
            ::kill(writer, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(writer, &status, 0), writer);
            ASSERT_TRUE(WIFSIGNALED(status)) << "a writer stopped on its own (a failed flush?)";
        }
        Trace::get().clear();
        KeyValueStore loaded(file);
        ASSERT_TRUE(logMessages("warning").empty()) << logMessages("warning").front();
        const int generation = loaded.getInt("generation", -1);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(loaded.getString("key" + std::to_string(k)), valueFor(generation, k));
        // Each writer had a temporary file under its own process id, and this one start must have
        // cleared away what either of them left.
        ASSERT_EQ(tempFilesInScratch(), 0u);
    }
}

} // namespace
} // namespace tb
