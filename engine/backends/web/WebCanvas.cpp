/*
 * Sets up WebGL on the page's canvas and keeps the canvas's pixel size in step with its size on
 * the page. Create makes the context, makes it current, builds the device on it and takes the
 * first size; later calls of FollowPageSize tell the caller whether the size has changed.
 */
#include "engine/backends/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr const char* CanvasSelector = "#canvas";

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Create(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    // The page's screenshots read the last frame back.
    attributes.preserveDrawingBuffer = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context <= 0) {
        error = "no WebGL 1 context on the page's canvas (error " + std::to_string(context) + ")";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    // Stored before the device is built, so that the destructor frees the context if the device
    // fails.
    canvas->mContext = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    canvas->mDevice = GlesDevice::Create(
        [](const char* name) { return emscripten_webgl_get_proc_address(name); }, error);
    if (canvas->mDevice == nullptr) {
        return nullptr;
    }
    canvas->FollowPageSize();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // The device goes first, while its context still exists; left to member destruction, it would
    // outlive the context.
    mDevice.reset();
    if (mContext > 0) {
        emscripten_webgl_destroy_context(mContext);
    }
}

bool WebCanvas::FollowPageSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Taken from the rounded width, and before the early return, so it is fresh even when the size
    // is not. A width of 393 at ratio 2.75 gives 1080.75, rounded to 1081 pixels, so the scale is
    // 1081 / 393. A zero width falls back to the ratio instead of dividing by zero.
    mPixelsPerCssPixel = cssWidth > 0.0 ? width / cssWidth : ratio;
    if (width == mWidth && height == mHeight) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    emscripten_set_canvas_element_size(CanvasSelector, width, height);
    return true;
}

}  // namespace Engine
