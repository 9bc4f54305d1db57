/*
 * Keeps the surface's size, density and insets in file-level variables that setters overwrite and
 * getters read, with no locking and no notice of a change.
 */
#include "engine/core/Screen.h"

#include <cassert>

namespace Engine {
namespace {

// Readers get these values until the first SetSize or SetDpi call.
int gWidth = 1080;
int gHeight = 1920;
float gDpi = 96.0f;
ScreenInsets gInsets;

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

ScreenInsets Screen::SafeInsets() {
    return gInsets;
}

void Screen::SetSafeInsets(ScreenInsets insets) {
    assert(insets.left >= 0.0f && insets.right >= 0.0f && insets.top >= 0.0f &&
           insets.bottom >= 0.0f);
    gInsets = insets;
}

}  // namespace Engine
