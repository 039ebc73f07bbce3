/*
 * Touches a menu with two items and checks which item is selected, which callback runs and what
 * reaches the scene behind. The fixture builds items a and b, puts them in one menu and adds that
 * to the scene; each item's callback appends its name to `activated`. The tests move a simulated
 * finger and compare that list, so both the order and the number of activations count.
 */
#include "engine/ui/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace tb {
namespace {

class MenuTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The items are 64 wide and centred 200 apart, so neither overlaps the other and a point
        // between them hits nothing.
        a = addItem("a", {100, 100});
        b = addItem("b", {300, 100});
        menu = Menu::create({a, b});
        scene->addChild(menu);
    }

    MenuItemImage* addItem(const std::string& name, Vec2 at) {
        auto* item =
            MenuItemImage::create(name + ".png", name + "_on.png", [this, name](Ref*) { activated.push_back(name); });
        item->setPosition(at);
        return item;
    }

    MenuItemImage *a = nullptr, *b = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, ItemActivatesOnlyWhenTheFingerIsLiftedOverIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> steps;
        std::vector<std::string> expected;
    };
    const Vec2 onA{100, 100}, onB{300, 100}, off{200, 300};
    // The menu follows the finger, not the item first touched: sliding from a to b activates b. A
    // touch that begins beside the items is not taken up, so sliding onto one later does nothing.
    const Case cases[] = {
        {"tap", {{'d', onA}, {'u', onA}}, {"a"}},
        {"slide off", {{'d', onA}, {'m', off}, {'u', off}}, {}},
        {"slide off and back", {{'d', onA}, {'m', off}, {'m', onA}, {'u', onA}}, {"a"}},
        {"slide onto the other item", {{'d', onA}, {'m', onB}, {'u', onB}}, {"b"}},
        {"begins beside the items", {{'d', off}, {'m', onA}, {'u', onA}}, {}},
        {"cancelled", {{'d', onA}, {'c', onA}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        for (auto [kind, at] : c.steps) {
            if (kind == 'd') down(at);
            if (kind == 'm') move(at);
            if (kind == 'u') up(at);
            if (kind == 'c') cancel(at);
        }
        EXPECT_EQ(activated, c.expected);
        // Each path, cancelled or lifted, must leave both items unselected.
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }
}

TEST_F(MenuTest, ItemIsSelectedExactlyWhileTheFingerIsOnIt) {
    down({100, 100});
    EXPECT_TRUE(a->isSelected());
    auto pressed = drawScene();
    // Draws come in the order the items were given to the menu, so index 0 is a and index 1 is b.
    // Only the touched item changes its picture.
    ASSERT_EQ(pressed.draws.size(), 2u);
    EXPECT_EQ(pressed.draws[0].texture->name(), "a_on.png");
    EXPECT_EQ(pressed.draws[1].texture->name(), "b.png");
    move({300, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    move({200, 300});
    EXPECT_FALSE(b->isSelected());
    // Ends the touch that the test has kept down since its first line.
    up({200, 300});
}

TEST_F(MenuTest, DisabledHiddenOrCoveredItemsDoNotActivate) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    // Each setup blocks the touch at a different level: the item, the whole menu or the event
    // dispatcher.
    const Case cases[] = {
        {"item disabled", [this] { a->setEnabled(false); }},
        {"item hidden", [this] { a->setVisible(false); }},
        {"menu disabled", [this] { menu->setEnabled(false); }},
        {"menu hidden", [this] { menu->setVisible(false); }},
        {"global switch off", [] { EventDispatcher::get().setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        c.setup();
        tap({100, 100});
        EXPECT_TRUE(activated.empty());
        // Every switch is turned back on after each case, whichever one it used. Otherwise a later
        // case could pass because of an earlier setup, and the dispatcher would stay off for other
        // tests.
        a->setEnabled(true);
        a->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
        EventDispatcher::get().setEnabled(true);
    }
    // Shows that the tap does activate once nothing blocks it, so the empty lists above were not
    // due to a missed position.
    tap({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, MenuSitsAtTheOriginAndItsItemsFollowItsTransform) {
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->convertToWorldSpace({100, 100}), Vec2(100, 100));
    // The truck's menu: moved and scaled down, its item still hit where it is drawn.
    menu->setPosition(29, 100);
    menu->setScale(0.5f);
    auto drawn = drawScene();
    Rect box = test::RecordingRenderer::bounds(drawn.draws[0]);
    // Half of the item's normal 64.
    EXPECT_EQ(box.size.width, 32);
    // The tap is aimed at the drawn box, which ties the hit area to the picture. The second tap,
    // at the item's place before the menu moved, must add nothing to the list.
    tap({box.midX(), box.midY()});
    tap({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, TouchesOnAMenuItemAreSwallowed) {
    auto listener = TouchListener::create();
    int heardBehind = 0;
    // A listener on the scene stands for whatever lies behind the menu. It returns true to claim
    // the touches it hears.
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++heardBehind;
        return true;
    };
    EventDispatcher::get().addListener(listener, scene);
    tap({100, 100});
    tap({200, 300});
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
    EXPECT_EQ(heardBehind, 1) << "only the touch beside the items reaches the scene";
}

TEST_F(MenuTest, ItemMayRemoveTheMenuFromItsCallback) {
    a->setCallback([this](Ref* sender) {
        // The new callback replaces the one from addItem: had both run, the list would hold two
        // entries. A wrong sender would show up as "?".
        activated.push_back(sender == a ? "a" : "?");
        // The removal comes last, so the callback reads nothing from its captures after its own
        // item has left the scene.
        menu->removeFromParent();
    });
    tap({100, 100});
    tick();
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace
} // namespace tb
