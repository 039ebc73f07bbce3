#pragma once
// The claw machine pushed over a plain scene standing in for the hub. Touches go to the
// joystick, the grab button and the done button at their place on screen; toys can be laid
// straight under the claw.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/core/views.h"
#include "tests/support/game_harness.h"

struct Screen {
    int width, height;
};

class ToyFixture {
public:
    // The carriage is down and the grab hint is on.
    static constexpr double kArrived = 1.6;

    ToyFixture(Screen screen, uint64_t seed) : harness(seed, screen.width, screen.height) {
        view = harness.pushActivity<Toy_Collect_View>(views::kToyMachine);
        hub = harness.standIn();
        scene = view ? static_cast<tb::Scene*>(view->getParent()) : nullptr;
        harness.step();
    }

    size_t played(const std::string& name) const { return harness.played(name); }
    std::vector<std::string> analytics(const std::string& op) const { return harness.analytics(op); }
    bool inputOn() const { return tb::EventDispatcher::get().isEnabled(); }

    // Where a point of the claw machine's layer is on screen.
    tb::Vec2 onScreen(tb::Vec2 local) const { return view->convertToWorldSpace(local); }
    tb::Vec2 centreOf(const tb::Node* node) const {
        const tb::Rect box = node->getBoundingBox();
        return onScreen({box.midX(), box.midY()});
    }
    static std::string picture(const tb::Sprite* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->name() : "";
    }
    float carriageX() const { return view->Machine_1->getPositionX(); }

    // Holds the stick, pushes it to `x` (layer space) and keeps it there for `frames`.
    void steer(float x, int frames) {
        const tb::Vec2 stick = centreOf(view->Stick);
        harness.touchDown(stick);
        harness.touchMove(onScreen({x, view->Stick->getPositionY() + 60}));
        harness.step(frames);
        harness.touchUp(onScreen({x, view->Stick->getPositionY() + 60}));
        harness.step();
    }
    // Frames the carriage takes from where it stands to `x` at its fixed step.
    int framesTo(float x) const { return int(std::abs(x - carriageX()) / Toy_Collect_View::kCarriageStep + 0.5f); }
    void moveCarriageTo(float x) { steer(x < carriageX() ? 300 : 1000, framesTo(x)); }
    void tapGrab() { harness.tap(centreOf(view->Grab_Button)); }

    // Lays toy k still under the grip area, a little below where the claw goes down to.
    void layUnderClaw(int k, float dx = 0) {
        tb::Sprite* toy = view->Toy_Sprite[k];
        const tb::Rect grip = view->Grip_Area();
        const float lowest = grip.midY() - Toy_Collect_View::kClawDrop;
        // The probe starts at the toy's centre: put the centre just left of and under the grip.
        toy->setPosition(grip.midX() - 5 + dx, lowest - 10);
        if (tb::PhysicsBody* body = tb::PhysicsBody::of(*toy)) {
            body->setDynamic(false);
            body->setVelocity({});
        }
    }
    // Moves every toy out of the claw's reach (far left of the pit, held still).
    void clearPit() {
        for (int k = 1; k <= Toy_Collect_View::kToys; ++k) {
            view->Toy_Sprite[k]->setPosition(-400, 100);
            if (tb::PhysicsBody* body = tb::PhysicsBody::of(*view->Toy_Sprite[k])) body->setDynamic(false);
        }
    }

    tb::test::GameHarness harness;
    tb::Scene* hub = nullptr;
    tb::Scene* scene = nullptr;
    Toy_Collect_View* view = nullptr;
};

class ToyScenario : public ToyFixture, public ::testing::Test {
protected:
    ToyScenario() : ToyFixture({1136, 640}, 5) {}
};
