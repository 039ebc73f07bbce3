#pragma once
// Entries of a picture menu (engine/ui/menu.h). The menu selects an item while the finger is on
// it and activates it when the finger is lifted over it; activation calls the item's callback
// with the item as sender.

#include <functional>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace tb {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback if the item is enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

private:
    Callback callback_;
    bool selected_ = false, enabled_ = true;
};

// An item drawn with a normal picture, a selected one while the finger is on it, and an
// optional disabled one. Its content size is the normal picture's; children (a truck's wheels)
// are drawn over the picture.
class MenuItemImage : public MenuItem {
public:
    // Empty names mean "no such picture": the normal picture is shown instead.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);

    void setNormalImage(const std::string& name);
    void setSelectedImage(const std::string& name);
    void setDisabledImage(const std::string& name);

    void draw(Renderer& renderer, const Affine& toWorld) override;

    MenuItemImage() = default;

private:
    TexturePtr normal_, selected_, disabled_;
};

} // namespace tb
