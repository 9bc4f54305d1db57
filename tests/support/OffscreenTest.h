#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backends/sdl/SdlContext.h"
#include "engine/ui/Font.h"
#include "tests/support/EngineTest.h"

namespace Support {

// An EngineTest whose frames are drawn by the real GLES2 device into an offscreen window
// (SDL's offscreen driver through Mesa), so tests can look at the pixels.
class OffscreenTest : public EngineTest {
protected:
    static constexpr int Width = 128;
    static constexpr int Height = 128;

    OffscreenTest();
    ~OffscreenTest() override;

    // Renders the scene as it stands and reads every pixel back.
    void Capture();
    // RGBA of a pixel of the last capture, origin bottom left.
    Engine::Color Pixel(int x, int y) const;

private:
    std::unique_ptr<Engine::SdlContext> mContext;
    std::vector<std::uint8_t> mPixels;
};

// The bundled font, loaded once per test program.
std::shared_ptr<Engine::Font> BundledFont();

}  // namespace Support
