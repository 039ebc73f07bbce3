// Scripted input: what a line means, what a bad line is told, and that scripted and recorded
// events arrive in the frame their time names.

#include <sstream>

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/sdl/input_player.h"
#include "engine/platform/sdl/input_script.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/case_names.h"
#include "tests/support/harness.h"

namespace tb {
namespace {

// Turns lines of JSON into timed input events, turns events back into lines, and plays them into a
// running scene. The parsing tests pass text through a string stream under a made-up file name, so
// that errors can be checked for file and line number without touching the disk. A parsed script
// holds either events sorted by time or an error with no events. The last test takes the other
// half of the path: an InputPlayer is asked before each step for what is due, and listeners note
// the frame in which it arrives.
InputScript parse(const std::string& text) {
    std::istringstream in(text);
    return parseInputScript(in, "script.jsonl");
}

// The default id of 0 matches what a line without "id" is read as. Tests compare whole events, so
// a field that is not set here must also keep its default in the parser.
InputEvent touchEvent(InputEvent::Type type, double t, Vec2 at, int id = 0) {
    InputEvent e;
    e.type = type;
    e.time = t;
    e.location = at;
    e.id = id;
    return e;
}

TEST(InputScriptTest, ReadsEveryTypeAndSortsByTimeKeepingFileOrderOfTies) {
    // The key at 1 is third in the text but comes out first, while the down and the move, both at
    // 2.5, keep their order; swapping them would move a touch before it began. The empty line and
    // the \r\n ending must not be taken for errors.
    InputScript script = parse("{\"t\": 2.5, \"type\": \"down\", \"x\": 998, \"y\": 124}\n"
                               "\n"
                               "{\"t\": 1, \"type\": \"key\", \"key\": \"back\"}\n"
                               "{\"t\": 2.5, \"type\": \"move\", \"x\": 990.5, \"y\": 130, \"id\": 2}\n"
                               "{\"t\": 3, \"type\": \"up\", \"x\": 990, \"y\": 130}\r\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 4u);
    InputEvent key;
    key.type = InputEvent::Type::Key;
    key.time = 1;
    key.keyCode = KeyCode::Back;
    EXPECT_EQ(script.events[0], key);
    EXPECT_EQ(script.events[1], touchEvent(InputEvent::Type::Down, 2.5, {998, 124}));
    EXPECT_EQ(script.events[2], touchEvent(InputEvent::Type::Move, 2.5, {990.5f, 130}, 2));
    EXPECT_EQ(script.events[3], touchEvent(InputEvent::Type::Up, 3, {990, 130}));
}

struct BadLine {
    std::string line;
    std::string told;
};

class BadInputLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadInputLineTest, IsRefusedNamingTheFileLineAndProblem) {
    InputScript script = parse("{\"t\": 0, \"type\": \"down\", \"x\": 1, \"y\": 1}\n" + GetParam().line + "\n");
    EXPECT_FALSE(script.ok());
    EXPECT_TRUE(script.events.empty());
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // message begins with the file and line.
    EXPECT_EQ(script.error.rfind("script.jsonl:2: ", 0), 0u) << script.error;
    EXPECT_NE(script.error.find(GetParam().told), std::string::npos) << script.error;
}

// Several rows sit just past a limit: a time of 1000001, a y of -100001 (-100000 is accepted in
// the round trip below), and a line of 1049 bytes, 1000 of them padding, against the limit of
// 1024. The length row is otherwise a valid key event with one extra field, and its expected
// message names the length.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputLineTest,
    ::testing::Values(BadLine{"{\"t\": 1, \"type\": \"down\", \"x\": 1", "not a JSON object"},
                      BadLine{"[1, 2]", "not a JSON object"},
                      BadLine{"{\"type\": \"down\", \"x\": 1, \"y\": 1}", "\"t\""},
                      BadLine{"{\"t\": -1, \"type\": \"down\", \"x\": 1, \"y\": 1}", "\"t\""},
                      BadLine{"{\"t\": \"soon\", \"type\": \"down\", \"x\": 1, \"y\": 1}", "\"t\""},
                      BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 1}", "unknown type \"tap\""},
                      BadLine{"{\"t\": 1, \"x\": 1, \"y\": 1}", "\"type\""},
                      BadLine{"{\"t\": 1, \"type\": \"move\", \"x\": 1}", "\"x\" and \"y\""},
                      BadLine{"{\"t\": 1, \"type\": \"up\", \"x\": \"1\", \"y\": 1}", "\"x\" and \"y\""},
                      BadLine{"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1, \"id\": 1.5}", "\"id\""},
                      BadLine{"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1, \"id\": -2}", "\"id\""},
                      BadLine{"{\"t\": 1, \"type\": \"key\", \"key\": \"home\"}", "\"back\""},
                      BadLine{"{\"t\": 1, \"type\": \"key\"}", "\"back\""},
                      // Once accepted, and the touch was at infinity.
                      BadLine{"{\"t\": 1, \"type\": \"down\", \"x\": 1e39, \"y\": 1}", "\"x\" and \"y\" from"},
                      BadLine{"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": -100001}", "\"x\" and \"y\" from"},
                      BadLine{"{\"t\": 1000001, \"type\": \"key\", \"key\": \"back\"}", "\"t\""},
                      BadLine{"{\"t\": 1, \"type\": \"key\", \"key\": \"back\", \"pad\": \"" + std::string(1000, ' ') +
                                  "\"}",
                              "longer than 1024 bytes"}),
    [](const auto& p) { return tb::test::caseName(p.param.line); });

TEST(InputScriptTest, FormattedEventsReadBackAsThemselves) {
    InputEvent key;
    key.type = InputEvent::Type::Key;
    key.time = 4.25;
    key.keyCode = KeyCode::Back;
    // The events are already in time order, so the parser's sorting leaves them in place and the
    // lists can be compared directly. A time like 0.0166 has to be written with enough digits to
    // read back as the same value.
    std::vector<InputEvent> events = {touchEvent(InputEvent::Type::Down, 0.0166, {12.5f, 600}),
                                      touchEvent(InputEvent::Type::Move, 1.5, {13, 599}, 4),
                                      touchEvent(InputEvent::Type::Up, 2, {1136, 0}, 4),
                                      // Off screen at the coordinate limits, still a touch.
                                      touchEvent(InputEvent::Type::Down, 3, {-100000, 100000}, 5), key};
    std::string text;
    // The newline is added here because the parser takes one event per line.
    for (const InputEvent& e : events) text += formatInputEvent(e) + "\n";
    InputScript script = parse(text);
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.events, events);
}

TEST(InputScriptTest, MissingFileIsNamed) {
    InputScript script = loadInputScript("/no/such/script.jsonl");
    EXPECT_NE(script.error.find("/no/such/script.jsonl"), std::string::npos);
}

// The player delivers an event before the first step that starts at or after its time.
TEST(InputPlayerTest, EventsArriveInTheFrameTheirTimeNames) {
    test::Harness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    std::vector<std::pair<uint64_t, int>> heard; // frame, key or touch id
    auto touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back({Director::get().frameCount(), t->getId()});
        // Returning true claims the touch for this listener.
        return true;
    };
    auto keys = KeyboardListener::create();
    // Adding 100 keeps key codes apart from touch ids in the same list; the 106 expected below is
    // the back key's code of 6.
    keys->onKeyReleased = [&](int code, Event*) { heard.push_back({Director::get().frameCount(), 100 + code}); };
    EventDispatcher::get().addListener(touches, scene);
    EventDispatcher::get().addListener(keys, scene);
    harness.step();

    InputEvent back;
    back.type = InputEvent::Type::Key;
    back.time = 0.5;
    back.keyCode = KeyCode::Back;
    InputPlayer player({touchEvent(InputEvent::Type::Down, 0.25, {5, 5}, 1), back});
    // Delivery comes before the step, so a listener sees the number of frames already finished. At
    // 60 steps a second, 0.25 s is frame 15 and 0.5 s is frame 30. Running on to frame 60 leaves
    // time for a late or repeated event to show up.
    while (Director::get().frameCount() < 60) {
        player.deliverDue(Director::get().gameTime());
        harness.step();
    }
    EXPECT_TRUE(player.finished());
    // The exact list also proves that each event was delivered once.
    EXPECT_EQ(heard, (std::vector<std::pair<uint64_t, int>>{{15, 1}, {30, 106}}));
}

} // namespace
} // namespace tb
