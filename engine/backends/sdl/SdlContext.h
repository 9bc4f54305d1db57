#pragma once

#include <memory>
#include <string>

#include "engine/render/detail/GlesDevice.h"

struct SDL_Window;

namespace Engine {

// An SDL window with an OpenGL ES 2 context and the device that draws into it. Offscreen, it
// uses SDL's offscreen video driver (EGL through Mesa): no display is needed, which is how
// screenshots and pixel tests run on machines without one.
class SdlContext {
public:
    struct Options {
        std::string title = "Pellucorva";
        int width = 540;
        int height = 960;
        bool offscreen = false;
        bool vsync = true;
    };

    // Null, with the reason in error, when SDL, the window or the context cannot be had.
    static std::unique_ptr<SdlContext> Create(const Options& options, std::string& error);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    GlesDevice& Device() { return *mDevice; }
    SDL_Window* Window() const { return mWindow; }
    // The size in pixels (more than the window's size in points on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Swap();

private:
    SdlContext() = default;

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    std::unique_ptr<GlesDevice> mDevice;
    bool mOffscreen = false;
};

}  // namespace Engine
