/*
 * Follows a touch across the menu's items. The start of a touch picks an item and holds it in
 * tracked_, moves pass that hold to the item now under the finger or to none, and the end
 * activates whatever is held. After construction tracked_ changes only through track(), which
 * keeps its references balanced.
 */
#include "engine/ui/menu.h"

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/ui/hit_test.h"

namespace tb {

Menu::Menu() : listener_(TouchListener::create()) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::kDesignSize);
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    EventDispatcher::get().addListener(listener_, this);
}

Menu::~Menu() { track(nullptr); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(items); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = Node::create<Menu>();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Walked in reverse, so of two overlapping items the one sorted last wins.
    auto kids = sortedChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && contentContains(*item, world)) return item;
    }
    return nullptr;
}

void Menu::track(MenuItem* item) {
    // Retaining before releasing means that passing the item already held cannot drop its last
    // reference.
    if (item) item->retain();
    if (tracked_) tracked_->release();
    tracked_ = item;
}

bool Menu::onTouchBegan(Touch* touch) {
    Vec2 at = touch->getLocation();
    if (!enabled_ || !isShownWithAncestors(*this) || !insideClippingAncestors(*this, at)) return false;
    MenuItem* item = itemAt(at);
    if (!item) return false;
    // A touch whose end never arrived (the menu left the screen meanwhile) is forgotten.
    onTouchCancelled();
    track(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    // May be null when the finger is over no item; a later move can still pick one up.
    MenuItem* item = itemAt(touch->getLocation());
    if (item == tracked_) return;
    if (tracked_) tracked_->unselected();
    track(item);
    if (item) item->selected();
}

void Menu::onTouchEnded() {
    if (!tracked_) return;
    // Keep the item alive through its callback, which may remove it or the whole menu.
    MenuItem* item = tracked_;
    item->retain();
    // The hold is cleared before the callback runs, so if that removes the menu, onExit finds
    // nothing to unselect. From here on only the local item is used, not the menu's members.
    track(nullptr);
    item->unselected();
    item->activate();
    item->release();
}

void Menu::onExit() {
    onTouchCancelled();
    Node::onExit();
}

// Also serves onTouchBegan and onExit as a reset; with nothing held it has no effect.
void Menu::onTouchCancelled() {
    if (tracked_) tracked_->unselected();
    track(nullptr);
}

} // namespace tb
