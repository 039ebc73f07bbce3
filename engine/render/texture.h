#pragma once
// A picture the renderer can draw. Backends derive from it; the engine only needs its size.

#include <memory>
#include <string>

namespace tb {

// How a picture is sampled when drawn larger or smaller than its pixels. Default leaves it to the
// renderer (smooth on graphics hardware, nearest texel in software).
enum class TextureFilter { Default, Nearest, Linear };

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // The asset name it was loaded from (empty for generated textures).
    const std::string& name() const { return name_; }
    // True for the stand-in drawn where a picture could not be loaded.
    bool isPlaceholder() const { return placeholder_; }
    TextureFilter filter() const { return filter_; }
    // Set by whoever knows how the picture is meant to be seen (a skeleton atlas page says so);
    // a cached texture is handed out as const, hence the const setter.
    void setFilter(TextureFilter filter) const { filter_ = filter; }

protected:
    Texture(int w, int h, std::string name, bool placeholder)
        : width_(w), height_(h), name_(std::move(name)), placeholder_(placeholder) {}
    // For a picture whose pixels turn out not to decode when they are first needed.
    void becomePlaceholder() const { placeholder_ = true; }

private:
    int width_, height_;
    std::string name_;
    mutable bool placeholder_;
    mutable TextureFilter filter_ = TextureFilter::Default;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace tb
