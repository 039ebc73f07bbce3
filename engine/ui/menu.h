#pragma once
// A picture menu: a full-screen node at the origin whose items (engine/ui/menu_item.h) are
// placed in its space. Its touch listener swallows the touches it takes: the item under the
// finger is selected on touch began, unselected when the finger leaves it (another item under
// the finger is selected instead), and activated when the finger is lifted over it.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/event/event_listener.h"
#include "engine/ui/menu_item.h"

namespace tb {

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu takes no new touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The front-most visible, enabled item whose content the world point falls on.
    MenuItem* itemAt(Vec2 world) const;

    void onExit() override;

    Menu();
    ~Menu() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void onTouchCancelled();
    // Holds a reference while the item is under the finger, so removing it meanwhile is safe.
    void track(MenuItem* item);

    std::shared_ptr<TouchListener> listener_;
    MenuItem* tracked_ = nullptr;
    bool enabled_ = true;
};

} // namespace tb
