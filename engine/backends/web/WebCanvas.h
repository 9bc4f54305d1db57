#pragma once

#include <memory>
#include <string>

#include "engine/render/detail/GlesDevice.h"

namespace Engine {

// The page's canvas with a WebGL 1 context and the device that draws into it. The canvas fills
// the window; its backing store follows the window's size at the device pixel ratio, so a phone
// gets sharp pixels and, in portrait, the portrait layout.
class WebCanvas {
public:
    // Null, with the reason in error, when the page gives no WebGL.
    static std::unique_ptr<WebCanvas> Create(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    GlesDevice& Device() { return *mDevice; }
    // Matches the backing store to the canvas's size on the page; true when it changed.
    bool FollowPageSize();
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Backing-store pixels per CSS pixel, as last sized.
    double PixelsPerCssPixel() const { return mPixelsPerCssPixel; }

private:
    WebCanvas() = default;

    int mContext = 0;
    std::unique_ptr<GlesDevice> mDevice;
    int mWidth = 0;
    int mHeight = 0;
    double mPixelsPerCssPixel = 1.0;
};

}  // namespace Engine
