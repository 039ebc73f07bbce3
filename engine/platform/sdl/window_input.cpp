#include "engine/platform/sdl/window_input.h"

#include <SDL.h>

#include "engine/event/touch.h"
#include "engine/scene/director.h"

namespace tb {

namespace {
constexpr int kMouseTouchId = 0;

Vec2 fromNormalised(float x, float y) {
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
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Vec2 WindowInput::fromWindowPoint(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return fromNormalised(float(x) / float(std::max(w, 1)), float(y) / float(std::max(h, 1)));
}

int WindowInput::takeFreeId() const {
    std::set<int> used;
    if (mouseDown_) used.insert(kMouseTouchId);
    for (auto& [finger, id] : fingerIds_) used.insert(id);
    int id = 0;
    while (used.contains(id)) ++id;
    return id;
}

std::optional<InputEvent> WindowInput::translate(const SDL_Event& event, double gameTime) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        return touch(InputEvent::Type::Down, kMouseTouchId, fromWindowPoint(event.button.x, event.button.y), gameTime);
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        return touch(InputEvent::Type::Move, kMouseTouchId, fromWindowPoint(event.motion.x, event.motion.y), gameTime);
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        return touch(InputEvent::Type::Up, kMouseTouchId, fromWindowPoint(event.button.x, event.button.y), gameTime);
    case SDL_FINGERDOWN: {
        int id = takeFreeId();
        fingerIds_[event.tfinger.fingerId] = id;
        return touch(InputEvent::Type::Down, id, fromNormalised(event.tfinger.x, event.tfinger.y), gameTime);
    }
    case SDL_FINGERMOTION:
        if (auto it = fingerIds_.find(event.tfinger.fingerId); it != fingerIds_.end())
            return touch(InputEvent::Type::Move, it->second, fromNormalised(event.tfinger.x, event.tfinger.y), gameTime);
        break;
    case SDL_FINGERUP:
        if (auto it = fingerIds_.find(event.tfinger.fingerId); it != fingerIds_.end()) {
            int id = it->second;
            fingerIds_.erase(it);
            return touch(InputEvent::Type::Up, id, fromNormalised(event.tfinger.x, event.tfinger.y), gameTime);
        }
        break;
    case SDL_KEYDOWN:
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

} // namespace tb
