#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/picture_quad.h"

namespace tb {

namespace {
int pixelSize(float fontSize) { return std::max(1, int(std::lround(fontSize))); }

// How many screen pixels one design unit of the label covers, in half steps: the text is drawn at
// that size so it stays sharp on a big screen, and a label that pulses is not drawn anew every
// frame.
float rasterScale(const Affine& toWorld) {
    const float screen = Director::get().getScreenScale();
    const float node = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
    return std::clamp(std::ceil(screen * node * 2) / 2, 1.0f, Label::kMaxRasterScale);
}
} // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* label = Node::create<Label>();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->refresh();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    refresh();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    refresh();
}

void Label::setTextColor(Color4B color) {
    style_.color = color;
    textureStale_ = true;
}

void Label::enableOutline(Color4B color, int width) {
    style_.outlineColor = color;
    style_.outlineWidth = std::max(0, width);
    refresh();
}

void Label::setBold(bool bold) {
    style_.bold = bold;
    refresh();
}

void Label::refresh() {
    textureStale_ = true;
    TTF_Font* font = FontCache::get().font(fontFile_, pixelSize(fontSize_));
    setContentSize(font ? measureText(font, text_, style_) : Size{});
}

void Label::draw(Renderer& renderer, const Affine& toWorld) {
    if (getOpacity() == 0 || text_.empty()) return;
    const float scale = rasterScale(toWorld);
    if (textureStale_ || textureOwner_ != &renderer || scale != textureScale_) {
        texture_.reset();
        if (TTF_Font* font = FontCache::get().font(fontFile_, pixelSize(fontSize_ * scale))) {
            TextStyle scaled = style_;
            scaled.outlineWidth = int(std::lround(float(style_.outlineWidth) * scale));
            RgbaImage image = renderText(font, text_, scaled);
            if (!image.pixels.empty()) texture_ = renderer.createTexture(image, "");
        }
        textureOwner_ = &renderer;
        textureScale_ = scale;
        textureStale_ = false;
    }
    if (!texture_) return;
    // The picture drawn at `scale` fills the label's size in design units.
    Rect local{0, 0, float(texture_->width()) / scale, float(texture_->height()) / scale};
    drawPicture(renderer, toWorld, texture_.get(), local, nodeUv(*this), nodeColor(*this));
}

} // namespace tb
