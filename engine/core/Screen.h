#pragma once

namespace Engine {

// The drawable surface in pixels; the backend sets it, y grows upwards from the bottom left.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace Engine
