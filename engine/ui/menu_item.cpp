/*
 * Runs a menu item's callback and draws items made of up to three pictures. The create functions
 * load the pictures by name and store the callback; draw then chooses a picture from the enabled
 * and selected states, falling back to the normal one.
 */
#include "engine/ui/menu_item.h"

#include "engine/ui/picture_quad.h"

namespace tb {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // A copy: the callback may replace itself or remove the item.
    Callback callback = callback_;
    callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = Node::create<MenuItemImage>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalImage(const std::string& name) {
    normal_ = pictureOrNone(name);
    // Only the normal picture sets the content size, so the area that takes touches stays the same
    // when another picture is shown. Without a normal picture the earlier size is kept.
    if (normal_) setContentSize({float(normal_->width()), float(normal_->height())});
}

void MenuItemImage::setSelectedImage(const std::string& name) { selected_ = pictureOrNone(name); }
void MenuItemImage::setDisabledImage(const std::string& name) { disabled_ = pictureOrNone(name); }

void MenuItemImage::draw(Renderer& renderer, const Affine& toWorld) {
    const Texture* picture = normal_.get();
    // A disabled item without a disabled picture shows the normal one even while selected, because
    // the second branch asks for enabled again.
    if (!isEnabled() && disabled_) picture = disabled_.get();
    else if (isEnabled() && isSelected() && selected_) picture = selected_.get();
    if (!picture) return;
    drawPicture(renderer, toWorld, picture, centredPicture(getContentSize(), *picture), nodeUv(*this),
                nodeColor(*this));
}

} // namespace tb
