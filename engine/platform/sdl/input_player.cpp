/*
 * Sends input events to the EventDispatcher and records each in the trace just before dispatch.
 * InputPlayer walks its list once, with next_ marking the first event not yet delivered.
 */
#include "engine/platform/sdl/input_player.h"

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"

namespace tb {

namespace {
// Step times are sums of 1/60; an event written as 2.5 must not wait a frame for rounding.
constexpr double kTimeSlack = 1e-6;
} // namespace

void deliverInputEvent(const InputEvent& event) {
    EventDispatcher& events = EventDispatcher::get();
    nlohmann::json fields = nlohmann::json::parse(formatInputEvent(event));
    fields.erase("t");
    Trace::get().record("input", fields);
    std::vector<TouchPoint> touch{{event.id, event.location}};
    switch (event.type) {
    case InputEvent::Type::Down: events.touchesBegan(touch); break;
    case InputEvent::Type::Move: events.touchesMoved(touch); break;
    case InputEvent::Type::Up: events.touchesEnded(touch); break;
    case InputEvent::Type::Key:
        events.keyPressed(event.keyCode);
        events.keyReleased(event.keyCode);
        break;
    }
}

// Stops at the first event still in the future, so events_ must be sorted by time, as
// parseInputScript leaves it. Several due events go out in one call, in list order.
void InputPlayer::deliverDue(double gameTime) {
    while (next_ < events_.size() && events_[next_].time <= gameTime + kTimeSlack) deliverInputEvent(events_[next_++]);
}

} // namespace tb
