#pragma once
// A renderer that makes no pictures and draws nothing, on a screen of the design size. Tests and
// benchmarks derive from it and override only what they watch (the triangles drawn, the clips,
// the pictures made); as it is, it leaves the scene graph's own cost to be measured.

#include "engine/render/renderer.h"

namespace tb {

class NullRenderer : public Renderer {
public:
    TexturePtr loadTexture(const PictureFile&, std::string&) override { return nullptr; }
    TexturePtr createTexture(const RgbaImage&, const std::string&) override { return nullptr; }
    TexturePtr placeholderTexture() override { return nullptr; }
    TexturePtr sizedPlaceholder(int, int, const std::string&) override { return nullptr; }
    void drawTriangles(const Texture*, const std::vector<Vertex>&, const std::vector<int>&, BlendMode) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void beginOffscreen(bool, bool, bool, bool) override {}
    RgbaImage endOffscreen() override { return {}; }
    int pixelWidth() const override { return kWidth; }
    int pixelHeight() const override { return kHeight; }

    // The design size (Director::kDesignSize), one pixel a unit.
    static constexpr int kWidth = 1136, kHeight = 640;
};

} // namespace tb
