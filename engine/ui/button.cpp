/*
 * Draws a button as one of up to three pictures and takes its size from the normal one. The load
 * methods fill the pictures by name. On each draw the bright and highlighted states choose among
 * them, with the normal picture as the fallback, and the dimming or zoom goes into that draw
 * alone.
 */
#include "engine/ui/button.h"

#include "engine/ui/picture_quad.h"

namespace tb {

namespace {
// A disabled button without a picture of its own is drawn darker.
constexpr float kDimmed = 0.55f;
} // namespace

Button::Button() { setAnchorPoint({0.5f, 0.5f}); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = Node::create<Button>();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& name) {
    normalName_ = name;
    normal_ = pictureOrNone(name);
    // With no normal picture the content size stays as it was.
    if (normal_) setContentSize({float(normal_->width()), float(normal_->height())});
}

void Button::loadTexturePressed(const std::string& name) { pressed_ = pictureOrNone(name); }
void Button::loadTextureDisabled(const std::string& name) { disabled_ = pictureOrNone(name); }

void Button::draw(Renderer& renderer, const Affine& toWorld) {
    const Texture* picture = normal_.get();
    float zoom = 1;
    Color4B color = nodeColor(*this);
    // This test comes first, so a button that is not bright neither zooms nor shows its pressed
    // picture.
    if (!isBright()) {
        if (disabled_) {
            picture = disabled_.get();
        } else {
            // Alpha is left out, so the picture darkens without turning see-through: a channel of
            // 100 becomes 55.
            color.r = uint8_t(color.r * kDimmed);
            color.g = uint8_t(color.g * kDimmed);
            color.b = uint8_t(color.b * kDimmed);
        }
    } else if (isHighlighted()) {
        if (pressed_) picture = pressed_.get();
        // Applies to the normal picture too when there is no pressed one.
        if (zoomOnPress_) zoom += zoomScale_;
    }
    if (!picture) return;

    // Each picture keeps its own size, centred on the button.
    drawPicture(renderer, toWorld, picture, centredPicture(getContentSize(), *picture, zoom), nodeUv(*this), color);
}

} // namespace tb
