#include "engine/backends/sdl/SdlContext.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace Engine {

namespace {

// SDL's video and the GL driver start once and stay until the process ends. Drivers that are
// unloaded take the bookkeeping of their own allocations with them (leak checkers then report
// what they cannot name), and loading a driver again for every window is slow.
bool StartVideo(bool offscreen, std::string& error) {
    static int started = -1;  // -1 not yet, else whether offscreen
    if (started >= 0) {
        if (started != static_cast<int>(offscreen)) {
            error = "SDL video already runs with the other driver (window or offscreen)";
            return false;
        }
        return true;
    }
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Stop signals are the engine's (StopSignals): SDL would turn them into a quit event that
    // an offscreen run never polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches stay touches; the engine does not want them twice, as mouse events too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL library: ") + SDL_GetError();
        return false;
    }
    started = static_cast<int>(offscreen);
    return true;
}

}  // namespace

std::unique_ptr<SdlContext> SdlContext::Create(const Options& options, std::string& error) {
    if (!StartVideo(options.offscreen, error)) {
        return nullptr;
    }
    std::unique_ptr<SdlContext> context(new SdlContext());
    const char* driver = SDL_GetCurrentVideoDriver();
    // The offscreen driver shows nothing, also when a window was asked for under it
    // (SDL_VIDEODRIVER=offscreen).
    context->mOffscreen =
        options.offscreen || (driver != nullptr && std::strcmp(driver, "offscreen") == 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    context->mWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (context->mWindow == nullptr) {
        error = std::string("SDL cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    context->mContext = SDL_GL_CreateContext(context->mWindow);
    if (context->mContext == nullptr) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.offscreen) {
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    }
    context->mDevice =
        GlesDevice::Create([](const char* name) { return SDL_GL_GetProcAddress(name); }, error);
    if (context->mDevice == nullptr) {
        return nullptr;
    }
    // Text input runs only while a text field has focus.
    SDL_StopTextInput();
    return context;
}

SdlContext::~SdlContext() {
    mDevice.reset();
    if (mContext != nullptr) {
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
}

void SdlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

void SdlContext::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(mWindow, &width, &height);
}

void SdlContext::Swap() {
    SDL_GL_SwapWindow(mWindow);
    // Offscreen the swap presents nothing, so nothing ever completes the frame's GL work: the
    // driver would queue it up for ever, tens of kilobytes a frame.
    if (mOffscreen) {
        mDevice->Finish();
    }
}

}  // namespace Engine
