/*
 * Drives buttons with simulated touches and checks the events they send, the picture they draw and
 * which of two overlapping buttons receives a touch. Touch helpers from the shared fixture go
 * through the scene to a button, whose listener appends to an event list, and drawScene returns
 * the recorded draws. The table-driven tests take their buttons out of the scene after each case,
 * since a leftover one would lie under the next at the same spot.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace tb {
namespace {

using Type = Widget::TouchEventType;

class ButtonTest : public test::UiTest {
protected:
    // A 64 x 64 stand-in button centred on `at`, recording its events.
    Button* addButton(Vec2 at, std::vector<Type>& events, const std::string& pressed = "") {
        // An empty `pressed` is the default for tests that do not look at the pressed picture.
        Button* button = Button::create("normal.png", pressed);
        button->setPosition(at);
        // The list is captured by reference, so it has to outlive any touch the button can still
        // receive. Tests with local lists remove their buttons before those lists go out of scope.
        button->addTouchEventListener([&events](Ref*, Type type) { events.push_back(type); });
        scene->addChild(button);
        return button;
    }

    std::vector<Type> events;
};

TEST_F(ButtonTest, FingerPathsGiveTheEventsTheGameActsOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> steps; // d(own), m(ove), u(p), c(ancel)
        std::vector<Type> expected;
    };
    // The button covers 168 to 232 on both axes. `edge` is one unit inside in x and exactly on the
    // border in y, so the border counts as a hit, and `off` lies 68 units beyond the right side.
    const Vec2 on{200, 200}, edge{231, 168}, off{300, 200};
    // Where the finger lifts decides between Ended and Canceled, so sliding off and back still
    // ends as a click. A touch that began beside the button stays foreign to it, even when it is
    // lifted on top.
    const Case cases[] = {
        {"tap", {{'d', on}, {'u', on}}, {Type::Began, Type::Ended}},
        {"tap on the very edge", {{'d', edge}, {'u', edge}}, {Type::Began, Type::Ended}},
        {"slide off and lift", {{'d', on}, {'m', off}, {'u', off}}, {Type::Began, Type::Moved, Type::Canceled}},
        {"slide off and back",
         {{'d', on}, {'m', off}, {'m', on}, {'u', on}},
         {Type::Began, Type::Moved, Type::Moved, Type::Ended}},
        {"platform cancels", {{'d', on}, {'c', on}}, {Type::Began, Type::Canceled}},
        {"begins beside it", {{'d', off}, {'m', on}, {'u', on}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Button* button = addButton({200, 200}, events);
        for (auto [kind, at] : c.steps) {
            if (kind == 'd') down(at);
            if (kind == 'm') move(at);
            if (kind == 'u') up(at);
            if (kind == 'c') cancel(at);
        }
        EXPECT_EQ(events, c.expected);
        // However the touch finishes, the button must not stay in its pressed look.
        EXPECT_FALSE(button->isHighlighted());
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, PictureShowsThePressedStateAndZoom) {
    struct Case {
        const char* name;
        std::function<void(Button&)> setup;
        bool fingerDown;
        std::string picture;
        float width;
        uint8_t red;
    };
    // The zoom scale is added to 1 while the finger is down: the default gives 64 * 1.1 = 70.4,
    // and 0.5 gives 64 * 1.5 = 96. A disabled button without its own picture is dimmed, from red
    // 255 to 140.
    const Case cases[] = {
        {"idle", [](Button&) {}, false, "normal.png", 64, 255},
        {"pressed zooms the pressed picture", [](Button&) {}, true, "pressed.png", 64 * 1.1f, 255},
        {"pressed without zoom", [](Button& b) { b.setPressedActionEnabled(false); }, true, "pressed.png", 64, 255},
        {"larger zoom scale", [](Button& b) { b.setZoomScale(0.5f); }, true, "pressed.png", 96, 255},
        {"disabled is dimmed", [](Button& b) { b.setEnabled(false); }, false, "normal.png", 64, 140},
        {"disabled but kept bright",
         [](Button& b) {
             b.setEnabled(false);
             // Disabling alone dims the button, as the case above shows, so brightness is put back
             // after it.
             b.setBright(true);
         },
         false, "normal.png", 64, 255},
        {"disabled picture",
         [](Button& b) {
             // With a picture of its own for the disabled state, the button is drawn undimmed.
             b.loadTextureDisabled("off.png");
             b.setEnabled(false);
         },
         false, "off.png", 64, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = addButton({200, 200}, events, "pressed.png");
        c.setup(*button);
        // The finger goes down after the setup and stays down during drawing, because the pressed
        // look exists only in that time. It is lifted again below so that no touch runs on into
        // the next case.
        if (c.fingerDown) down({200, 200});
        auto renderer = drawScene();
        ASSERT_EQ(renderer.draws.size(), 1u);
        const auto& draw = renderer.draws[0];
        EXPECT_EQ(draw.texture->name(), c.picture);
        Rect box = test::RecordingRenderer::bounds(draw);
        // Bounds are measured from the drawn vertices, so they include the zoom.
        EXPECT_NEAR(box.size.width, c.width, 1e-3);
        EXPECT_NEAR(box.midX(), 200, 1e-3) << "zoom grows about the centre";
        EXPECT_NEAR(draw.vertices[0].color.r, c.red, 1);
        if (c.fingerDown) up({200, 200});
        button->removeFromParent();
    }
    // The zoom is drawn, not set on the node: the game's own scale actions keep their meaning.
    Button* button = addButton({200, 200}, events, "pressed.png");
    down({200, 200});
    EXPECT_EQ(button->getScale(), 1.f);
}

TEST_F(ButtonTest, ButtonsThatCannotBeTouchedLetTheTouchThroughToTheOneBehind) {
    struct Case {
        const char* name;
        std::function<void(Button&, Node&)> setup;
    };
    const Case cases[] = {
        {"disabled", [](Button& b, Node&) { b.setEnabled(false); }},
        {"disabled but bright",
         [](Button& b, Node&) {
             b.setEnabled(false);
             b.setBright(true);
         }},
        {"touch switched off", [](Button& b, Node&) { b.setTouchEnabled(false); }},
        {"hidden", [](Button& b, Node&) { b.setVisible(false); }},
        {"parent hidden", [](Button&, Node& parent) { parent.setVisible(false); }},
        {"scaled to nothing", [](Button& b, Node&) { b.setScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are new in each case, so leftovers from an earlier one cannot satisfy a
        // check.
        std::vector<Type> behind, front;
        Button* back = addButton({200, 200}, behind);
        Node* parent = Node::create();
        scene->addChild(parent);
        // Built by hand instead of with addButton because it must hang under its own parent, which
        // one case hides. That parent joins the scene after `back`, which puts this button in
        // front.
        Button* button = Button::create("normal.png");
        button->setPosition(200, 200);
        button->addTouchEventListener([&front](Ref*, Type type) { front.push_back(type); });
        parent->addChild(button);
        c.setup(*button, *parent);
        tap({200, 200});
        EXPECT_TRUE(front.empty());
        // A full Began and Ended pair shows that the front button neither swallowed the touch nor
        // took part of it.
        EXPECT_EQ(behind, (std::vector<Type>{Type::Began, Type::Ended}));
        back->removeFromParent();
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, SwallowingDecidesWhetherTheButtonBehindHearsTheTouch) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
        std::vector<Type> behind, front;
        Button* back = addButton({200, 200}, behind);
        // Shifted by 10, this button covers x from 178 to 242 and the one behind 168 to 232, so
        // the tap at 205 lies on both.
        Button* button = addButton({210, 200}, front);
        button->setSwallowTouches(swallow);
        tap({205, 200});
        EXPECT_EQ(front, (std::vector<Type>{Type::Began, Type::Ended}));
        // The front button hears the touch either way; the one behind must have an empty list
        // exactly when swallowing is on.
        EXPECT_EQ(behind.empty(), swallow);
        back->removeFromParent();
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, RotatedButtonIsHitWhereItIsDrawnNotOnItsBoundingBox) {
    Button* button = addButton({200, 200}, events);
    // Turned by 45 degrees, the square has its corners 32 * sqrt(2), about 45.3, from the centre
    // along the axes, while its sides stay 32 away along the diagonals. The point (240, 240) is
    // about 56.6 away on a diagonal and misses.
    button->setRotation(45);
    // Inside the axis-aligned box of the turned square, outside the square itself.
    tap({200 + 40, 200 + 40});
    EXPECT_TRUE(events.empty());
    // Forty units along the axis is inside the turned corner but outside the unturned square,
    // which ends at 232. A hit test that ignored the rotation would miss here.
    tap({200 + 40, 200});
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Ended}));
}

TEST_F(ButtonTest, ContentSizeFollowsTheNormalPictureAndTheCallbackNamesTheSender) {
    Button* button = Button::create("normal.png");
    EXPECT_EQ(button->getContentSize(), Size(64, 64));
    Ref* sender = nullptr;
    button->addTouchEventListener([&](Ref* s, Type) { sender = s; });
    button->setPosition(100, 100);
    scene->addChild(button);
    down({100, 100});
    // Checked while the finger is still down, so the sender must already be right for the first
    // event.
    EXPECT_EQ(sender, button);
    up({100, 100});
}

TEST_F(ButtonTest, ButtonMayRemoveItselfFromItsOwnCallback) {
    Button* button = addButton({200, 200}, events);
    button->addTouchEventListener([button](Ref*, Type type) {
        // The button leaves the scene while its own listener is still running, so touch handling
        // must cope with the node being gone from the tree when the call returns.
        if (type == Type::Ended) button->removeFromParent();
    });
    tap({200, 200});
    tick();
    EXPECT_TRUE(scene->getChildren().empty());
    tap({200, 200}); // nobody there any more
}

} // namespace
} // namespace tb
