#pragma once
// One line of TTF text. The font is an asset file name ("Cartoon Fun.ttf") at a size in design
// units; the content size is the size of the drawn text (outline included) and is known at once,
// with or without a renderer. The node's colour and opacity tint the whole label, text colour and
// outline included. The picture is drawn at the label's size on screen (sharp on a big window)
// and redrawn only when text, style or that size change. Anchored at its centre.

#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/text_image.h"

namespace tb {

class Label : public Node {
public:
    // Text is drawn at the size it covers on screen, up to this many pixels per design unit.
    static constexpr float kMaxRasterScale = 4;

    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return style_.color; }
    // An outline of `width` design units around the glyphs, drawn under the fill.
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(style_.outlineColor, 0); }
    void enableBold() { setBold(true); }
    void setBold(bool bold);
    bool isBold() const { return style_.bold; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

    Label();

private:
    // Measures again and marks the picture for redrawing.
    void refresh();

    std::string text_, fontFile_;
    float fontSize_ = 12;
    TextStyle style_;
    TexturePtr texture_;
    const Renderer* textureOwner_ = nullptr;
    float textureScale_ = 1;
    bool textureStale_ = true;
};

} // namespace tb
