/*
 * Drives the analytics singleton with a recording sink and compares two outputs: the strings that
 * reached the sink and the records left in the trace. A name is checked before it goes out; a
 * refused call is still traced, marked as refused, and causes a warning, but the sink hears
 * nothing of it. Sink and trace are shared by the whole process, so the fixture clears the trace
 * and installs its sink before a test and removes the sink afterwards. The last test does without
 * the fixture to show that tracing needs no sink.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/analytics.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace {

// A sink that writes down what reached it, as "start", "screen:<name>/<class>", "event:<name>".
class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging still leaves log records in the trace, which is where the tests look for
        // warnings.
        tb::setLogQuiet(true);
        tb::Trace::get().clear();
        tb::Analytics::get().setSink({[this] { received.push_back("start"); },
                                      [this](const std::string& name, const std::string& screenClass) {
                                          received.push_back("screen:" + name + "/" + screenClass);
                                      },
                                      [this](const std::string& name) { received.push_back("event:" + name); }});
    }
    // The callbacks hold `this`, so they must be gone before the fixture is destroyed, or a later
    // call would write into a dead vector.
    void TearDown() override { tb::Analytics::get().setSink({}); }

    // Counts log records of every level since the trace was last cleared.
    static size_t warnings() { return tb::Trace::get().ofKind("log").size(); }

    std::vector<std::string> received;
};

TEST_F(AnalyticsSinkTest, StartScreensAndEventsReachTheSinkInOrderAndTheTrace) {
    tb::Analytics& analytics = tb::Analytics::get();
    analytics.start();
    analytics.setCurrentScreen("Burger_View_Screen", "Burger_View_Screen");
    analytics.logEvent("Burger_View_Start");
    analytics.logEvent("Burger_View_End");
    EXPECT_EQ(received, (std::vector<std::string>{"start", "screen:Burger_View_Screen/Burger_View_Screen",
                                                  "event:Burger_View_Start", "event:Burger_View_End"}));
    const auto records = tb::Trace::get().ofKind("analytics");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1]["class"], "Burger_View_Screen");
    // An accepted call has no "refused" key at all, which is why the table test below reads it
    // with a default of false.
    EXPECT_FALSE(records[2].contains("refused"));
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(AnalyticsSinkTest, OnlyNamesShapedLikeTheGamesOwnGoOut) {
    // Taken together the cases ask for 1 to 40 ASCII letters, digits or underscores, beginning
    // with a letter. Lengths 40 and 41 sit on either side of the limit, and \xc3\xa9 is an
    // accented letter in UTF-8, two bytes outside ASCII.
    const struct {
        std::string name;
        bool allowed;
    } cases[] = {
        {"Food_Collect_View_Screen", true},
        {"CashCounter_View_End", true},
        {"A", true},
        {"View2_End", true},
        {std::string(40, 'a'), true},
        {std::string(41, 'a'), false},
        {"", false},
        {"_View_End", false},
        {"2_View_End", false},
        {"Emma Smith", false},
        {"child@example.org", false},
        {"Burger-View", false},
        {"Burger_View_\xc3\xa9", false},
        {"Burger_View\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists start empty for each case, so the counts and the indexes 0 and 1 below belong
        // to this name alone.
        received.clear();
        tb::Trace::get().clear();
        EXPECT_EQ(tb::Analytics::isAllowedName(c.name), c.allowed);
        tb::Analytics::get().logEvent(c.name);
        // The class is a good name, so only the name under test can get the screen refused. An
        // allowed name thus reaches the sink twice, as event and as screen.
        tb::Analytics::get().setCurrentScreen(c.name, "Pizza_View_Screen");
        EXPECT_EQ(received.size(), c.allowed ? 2u : 0u);
        const auto records = tb::Trace::get().ofKind("analytics");
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].value("refused", false), !c.allowed);
        EXPECT_EQ(records[1].value("refused", false), !c.allowed);
    }
}

TEST_F(AnalyticsSinkTest, AScreenWithARefusedClassIsNotSentEither) {
    // The name is fine here and the class has a space; one bad part holds back the whole call.
    tb::Analytics::get().setCurrentScreen("Pizza_View_Screen", "Pizza View");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(warnings(), 1u);
}

TEST_F(AnalyticsSinkTest, ARefusedNameIsLoggedOnceHoweverOftenItComes) {
    for (int i = 0; i < 5; ++i) tb::Analytics::get().logEvent("Hello Emma");
    tb::Analytics::get().logEvent("Emma's_View");
    const auto lines = tb::Trace::get().ofKind("log");
    // Six refused calls with two different names give two warnings, as the limit is per name and
    // not per call, while the trace keeps all six.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_NE(lines[0]["message"].get<std::string>().find("\"Hello Emma\" is not an analytics name"),
              std::string::npos);
    EXPECT_EQ(tb::Trace::get().ofKind("analytics").size(), 6u);
}

TEST(AnalyticsWithoutSink, TracesWhatItWouldSend) {
    tb::Trace::get().clear();
    // A default sink has empty callbacks, and calling an empty std::function throws, so start and
    // logEvent must get by without them.
    tb::Analytics::get().setSink({});
    tb::Analytics::get().start();
    tb::Analytics::get().logEvent("Truck_View_Start");
    const auto records = tb::Trace::get().ofKind("analytics");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["op"], "start");
    EXPECT_EQ(records[1]["name"], "Truck_View_Start");
}

} // namespace
