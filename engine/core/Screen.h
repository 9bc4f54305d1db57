#pragma once

namespace Engine {

// How far in from each edge of the screen something covers it (a notch, rounded corners, a
// home bar), in pixels; what lies inside is the safe area.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

// The drawable surface in pixels; the backend sets it, y grows upwards from the bottom left.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // None unless the backend knows them (the browser reads the page's safe-area insets).
    static ScreenInsets SafeInsets();
    static void SetSafeInsets(ScreenInsets insets);
};

}  // namespace Engine
