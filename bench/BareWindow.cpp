// The yardstick of bench/window-start.py: a bare SDL2 window with a GLES2 context, the same
// window the game opens, cleared once and swapped once; then it exits.
#include <SDL2/SDL.h>

#include <cstdio>

namespace {

using ClearColor = void (*)(float, float, float, float);
using Clear = void (*)(unsigned int);
// The value of GL_COLOR_BUFFER_BIT, spelled out because only SDL's header is included here.
constexpr unsigned int ColorBufferBit = 0x00004000;

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    // A failed window leaves the context null too, so the one check below catches either failure
    // and SDL_GetError still tells which.
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // Looked up at run time, after SDL_GL_CreateContext has made the context current on this
    // thread.
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    clearColor(0.1f, 0.2f, 0.2f, 1.0f);
    clear(ColorBufferBit);
    SDL_GL_SwapWindow(window);
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
