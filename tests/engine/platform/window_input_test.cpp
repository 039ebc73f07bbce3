// A window's mouse and fingers as touches in design units, and what becomes of a touch still held
// when the window loses the player.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/sdl/window_input.h"

namespace tb::test {
namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 1136, 640, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        input = std::make_unique<WindowInput>(window);
    }
    void TearDown() override {
        input.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowInput> input;
};

// A drag the player left for another window ends where it was last seen, once; the button
// coming up later is not heard again, and the next press is a new touch.
TEST_F(WindowInputTest, TouchesStillHeldWhenTheWindowLosesThePlayerEndWhereTheyWere) {
    ASSERT_TRUE(input->translate(mouse(SDL_MOUSEBUTTONDOWN, 100, 600), 1.0));
    ASSERT_TRUE(input->translate(mouse(SDL_MOUSEMOTION, 300, 340), 1.1));
    ASSERT_TRUE(input->translate(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), 1.2));
    ASSERT_TRUE(input->translate(finger(SDL_FINGERMOTION, 77, 0.25f, 0.75f), 1.3));

    const auto lifted = input->liftAll(2.0);
    ASSERT_EQ(lifted.size(), 2u);
    EXPECT_EQ(lifted[0].type, InputEvent::Type::Up);
    EXPECT_EQ(lifted[0].id, 0);
    EXPECT_EQ(lifted[0].location, Vec2(300, 300));
    EXPECT_EQ(lifted[1].type, InputEvent::Type::Up);
    EXPECT_EQ(lifted[1].id, 1);
    EXPECT_EQ(lifted[1].location, Vec2(284, 160));
    EXPECT_DOUBLE_EQ(lifted[1].time, 2.0);

    EXPECT_FALSE(input->translate(mouse(SDL_MOUSEBUTTONUP, 500, 500), 3.0));
    EXPECT_FALSE(input->translate(finger(SDL_FINGERUP, 77, 0.1f, 0.1f), 3.0));
    EXPECT_TRUE(input->liftAll(3.1).empty());
    auto again = input->translate(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), 4.0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->type, InputEvent::Type::Down);
}

} // namespace
} // namespace tb::test
