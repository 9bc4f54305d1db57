/*
 * Renders tests into an offscreen GL context and reads back the pixels. The constructor lends the
 * context's device to the backend, Capture fills the pixel buffer, and Pixel reads from it, so
 * Capture must come first.
 */
#include "tests/support/OffscreenTest.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"

namespace Support {

OffscreenTest::OffscreenTest() {
    std::string error;
    Engine::SdlContext::Options options;
    options.offscreen = true;
    options.width = Width;
    options.height = Height;
    mContext = Engine::SdlContext::Create(options, error);
    if (mContext == nullptr) {
        ADD_FAILURE() << "no offscreen GL context: " << error;
        // ADD_FAILURE does not stop the test, so mContext stays null and later code has to check
        // it.
        return;
    }
    Engine::Screen::SetSize(Width, Height);
    Backend().SetGraphics(&mContext->Device());
}

OffscreenTest::~OffscreenTest() {
    // The backend lets go of the device first, then the renderer releases what it holds there, and
    // the context goes last because both need a living device.
    Backend().SetGraphics(nullptr);
    if (mContext != nullptr) {
        Runtime().GetRenderer().Release(mContext->Device());
    }
    mContext.reset();
}

void OffscreenTest::Capture() {
    ASSERT_NE(mContext, nullptr);
    ASSERT_TRUE(Engine::Screenshot::Capture(Runtime().GetRenderer(), mContext->Device(), Width,
                                            Height, mPixels));
}

Engine::Color OffscreenTest::Pixel(int x, int y) const {
    if (mPixels.empty() || x < 0 || y < 0 || x >= Width || y >= Height) {
        ADD_FAILURE() << "no pixel " << x << ", " << y;
        return {};
    }
    // Four bytes a pixel, row after row: pixel (2, 1) starts at byte (Width + 2) * 4.
    const auto* p =
        &mPixels[(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Engine::Font> BundledFont() {
    // Loaded once per process; a failed load is kept as null and reported only the first time.
    static const std::shared_ptr<Engine::Font> font = [] {
        std::string error;
        auto loaded =
            Engine::Font::Load(std::string(PELLUCORVA_ASSET_DIR) + "/fonts/DejaVuSans.ttf", error);
        if (loaded == nullptr) {
            ADD_FAILURE() << error;
        }
        return loaded;
    }();
    return font;
}

}  // namespace Support
