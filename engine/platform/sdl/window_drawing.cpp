#include "engine/platform/sdl/window_drawing.h"

#include <array>
#include <filesystem>

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/base/log.h"

namespace tb {

namespace {
bool userChoseDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

// GL_RENDERER of an OpenGL renderer's context (current while the renderer is the last one made);
// empty for other renderers.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const GLubyte* (*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // SDL would otherwise show the software renderer's window surface through an OpenGL texture,
    // loading the very driver this renderer is chosen to do without. The user's own setting wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
} // namespace

bool hasGraphicsDevice(const std::string& deviceDir) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (std::filesystem::exists(deviceDir + "/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(deviceDir + "/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    (void)deviceDir;
    return true;
#endif
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
    // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, Windows' and macOS's own.
    static constexpr std::array<std::string_view, 6> kNames = {
        "llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer", "Software Renderer"};
    for (std::string_view name : kNames)
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& deviceDir) {
    const bool chosen = userChoseDriver();
    if (chosen || hasGraphicsDevice(deviceDir)) {
        SDL_Renderer* renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (renderer && !chosen) {
            const std::string gl = glRendererOf(renderer);
            if (isSoftwareRasterizer(gl)) {
                logInfo("renderer: OpenGL draws on the CPU here (" + gl + "); SDL's software renderer draws instead");
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
        }
        if (renderer) return renderer;
    }
    return createSoftware(window);
}

} // namespace tb
