/*
 * Holds the surface size and density in plain globals, which start at 1080 by 1920 and 96 until a
 * setter replaces them.
 */
#include "engine/core/Screen.h"

#include <cassert>

namespace Engine {
namespace {

int gWidth = 1080;
int gHeight = 1920;
float gDpi = 96.0f;

}  // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::Height() {
    return gHeight;
}
float Screen::Dpi() {
    return gDpi;
}

void Screen::SetSize(int width, int height) {
    assert(width > 0 && height > 0);
    gWidth = width;
    gHeight = height;
}

void Screen::SetDpi(float dpi) {
    gDpi = dpi;
}

}  // namespace Engine
