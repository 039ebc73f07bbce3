#pragma once
// A push button with normal, pressed and disabled pictures named by asset file. Its content
// size is the normal picture's. While the finger is down on it, it shows the pressed picture and
// grows by the zoom scale (the picture grows, not the node, so the game's own scale actions on
// the button are left alone).

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace tb {

class Button : public Widget {
public:
    // Empty names mean "no such picture": pressed and disabled then show the normal picture.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name);
    void loadTextureDisabled(const std::string& name);
    const std::string& getNormalPictureName() const { return normalName_; }

    // Zoom on press is on by default; the zoom scale is the growth (0.1: ten percent larger).
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

    Button();

private:
    TexturePtr normal_, pressed_, disabled_;
    std::string normalName_;
    bool zoomOnPress_ = true;
    float zoomScale_ = 0.1f;
};

} // namespace tb
