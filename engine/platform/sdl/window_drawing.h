#pragma once
// Which SDL renderer a window draws with. On a machine without a graphics card, OpenGL is itself
// a rasterizer on the CPU: it maps some 70 MB of driver and shader compiler, keeps copies of every
// picture and spreads each frame over all cores, where SDL's software renderer draws the same
// 2D frame on part of one core. Such a machine gets SDL's software renderer, its window surface
// in plain memory. A driver named in SDL_RENDER_DRIVER is the user's choice and left to SDL.

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace tb {

// Whether `deviceDir` (normally /dev) holds a graphics device node: a DRM card or render node,
// or the proprietary NVIDIA driver's device. Always true where this cannot be told (not Linux).
bool hasGraphicsDevice(const std::string& deviceDir);

// Whether OpenGL's GL_RENDERER string names a rasterizer that runs on the CPU.
bool isSoftwareRasterizer(std::string_view glRenderer);

// The renderer for a window: accelerated (with vsync and render targets) where there is a
// graphics device and OpenGL does not turn out to draw in software, SDL's software renderer
// otherwise. nullptr when neither can be made (SDL_GetError says why).
SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& deviceDir = "/dev");

} // namespace tb
