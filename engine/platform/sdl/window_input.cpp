/*
 * Translates SDL events one at a time while remembering the held mouse button and fingers, so a
 * move or lift is passed on only for a touch whose press was accepted earlier. Both kinds of
 * position go through fromNormalised. liftAll ends what is held and forgets it, which is why the
 * later motion and release events of those touches find nothing and are dropped.
 */
#include "engine/platform/sdl/window_input.h"

#include <SDL.h>

#include "engine/event/touch.h"
#include "engine/scene/director.h"

namespace tb {

namespace {
constexpr int kMouseTouchId = 0;

Vec2 fromNormalised(float x, float y) {
    // SDL counts y downwards from the top, design units count it upwards: a y of 0.25 lands at
    // 0.75 of the design height.
    return {x * Director::kDesignSize.width, (1 - y) * Director::kDesignSize.height};
}

InputEvent touch(InputEvent::Type type, int id, Vec2 location, double time) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.location = location;
    e.time = time;
    return e;
}
} // namespace

WindowInput::WindowInput(SDL_Window* window) : window_(window) {
    // With both emulations off, one press does not arrive twice, once as mouse and once as finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Vec2 WindowInput::fromWindowPoint(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // Mouse positions come in window units, so they are divided by the window's size to match the
    // fractions fingers arrive in. The floor of 1 avoids dividing by zero.
    return fromNormalised(float(x) / float(std::max(w, 1)), float(y) / float(std::max(h, 1)));
}

int WindowInput::takeFreeId() const {
    std::set<int> used;
    // A held mouse keeps id 0 from new fingers. With fingers on 0 and 2 the next one gets 1.
    if (mouseDown_) used.insert(kMouseTouchId);
    for (auto& [finger, held] : fingers_) used.insert(held.id);
    int id = 0;
    while (used.contains(id)) ++id;
    return id;
}

std::optional<InputEvent> WindowInput::translate(const SDL_Event& event, double gameTime) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // The check on `which` drops emulated mouse events even if the hint did not take effect. A
        // second press while the button is held is ignored too.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        mouseAt_ = fromWindowPoint(event.button.x, event.button.y);
        return touch(InputEvent::Type::Down, kMouseTouchId, mouseAt_, gameTime);
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mouseAt_ = fromWindowPoint(event.motion.x, event.motion.y);
        return touch(InputEvent::Type::Move, kMouseTouchId, mouseAt_, gameTime);
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        return touch(InputEvent::Type::Up, kMouseTouchId, fromWindowPoint(event.button.x, event.button.y), gameTime);
    case SDL_FINGERDOWN: {
        Held held{takeFreeId(), fromNormalised(event.tfinger.x, event.tfinger.y)};
        fingers_[event.tfinger.fingerId] = held;
        return touch(InputEvent::Type::Down, held.id, held.at, gameTime);
    }
    case SDL_FINGERMOTION:
        if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
            it->second.at = fromNormalised(event.tfinger.x, event.tfinger.y);
            return touch(InputEvent::Type::Move, it->second.id, it->second.at, gameTime);
        }
        break;
    case SDL_FINGERUP:
        if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
            // Copied first, because erasing the entry invalidates the iterator.
            int id = it->second.id;
            fingers_.erase(it);
            return touch(InputEvent::Type::Up, id, fromNormalised(event.tfinger.x, event.tfinger.y), gameTime);
        }
        break;
    case SDL_KEYDOWN:
        // A key held down counts once, not at each repeat.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            InputEvent key;
            key.type = InputEvent::Type::Key;
            key.keyCode = KeyCode::Back;
            key.time = gameTime;
            return key;
        }
        break;
    default: break;
    }
    return std::nullopt;
}

std::vector<InputEvent> WindowInput::liftAll(double gameTime) {
    std::vector<InputEvent> lifted;
    // The lifts are built before the state is cleared, since they need the ids and last positions.
    // A second call in a row returns nothing.
    if (mouseDown_) lifted.push_back(touch(InputEvent::Type::Up, kMouseTouchId, mouseAt_, gameTime));
    for (auto& [finger, held] : fingers_) lifted.push_back(touch(InputEvent::Type::Up, held.id, held.at, gameTime));
    mouseDown_ = false;
    fingers_.clear();
    return lifted;
}

} // namespace tb
