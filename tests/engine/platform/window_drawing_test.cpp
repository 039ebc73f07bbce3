// The window's renderer on a machine without a graphics card: SDL's software renderer, drawn
// without loading any OpenGL driver, and how such a machine and a CPU rasterizer are told.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/window_drawing.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowDrawing, AGraphicsDeviceIsACardARenderNodeOrTheNvidiaDevice) {
    struct Case {
        std::vector<std::string> nodes;
        bool device;
    };
    const Case cases[] = {
        {{}, false},           {{"null", "tty0"}, false},  {{"dri/by-path/pci-0000:00:02.0-card"}, false},
        {{"dri/card0"}, true}, {{"dri/renderD128"}, true}, {{"nvidia0"}, true},
    };
    for (const Case& c : cases) {
        const fs::path dev = fs::path(testing::TempDir()) / "window_drawing_dev";
        fs::remove_all(dev);
        fs::create_directories(dev);
        for (const std::string& node : c.nodes) {
            fs::create_directories((dev / node).parent_path());
            std::ofstream(dev / node).put('\0');
        }
        EXPECT_EQ(hasGraphicsDevice(dev.string()), c.device) << testing::PrintToString(c.nodes);
        fs::remove_all(dev);
    }
}

TEST(WindowDrawing, CpuRasterizersAreToldFromGraphicsCardsByTheirGlRendererNames) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", true},
        // Mesa's drivers for real cards name LLVM too: it compiles their shaders.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

bool openGlDriverMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libGL") != std::string::npos || line.find("libEGL") != std::string::npos ||
            line.find("_dri.so") != std::string::npos)
            return true;
    return false;
}

// The offscreen video driver has OpenGL (in software) as a real desktop has, which the dummy
// driver the other tests use lacks: on it SDL would show a software window through OpenGL.
TEST(WindowDrawing, WithoutAGraphicsDeviceTheWindowDrawsInSoftwareAndLoadsNoOpenGl) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 200, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_FALSE(openGlDriverMapped()) << "an OpenGL driver was loaded before the renderer was made";

    const fs::path noDevices = fs::path(testing::TempDir()) / "window_drawing_no_devices";
    fs::create_directories(noDevices);
    SDL_Renderer* renderer = createWindowRenderer(window, noDevices.string());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << info.name;
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EXPECT_FALSE(openGlDriverMapped());

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fs::remove_all(noDevices);
}

} // namespace
} // namespace tb::test
