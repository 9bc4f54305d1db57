/*
 * Renders a frame, reads its pixels back from the device and passes them on as a PNG.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/Renderer.h"
#include "engine/render/detail/StbImage.h"

namespace Engine {

bool Screenshot::Capture(Renderer& renderer, IGraphicsDevice& device, int width, int height,
                         std::vector<std::uint8_t>& rgba) {
    // Render draws even an unchanged frame, so there is a fresh one to read back.
    renderer.Render(device, width, height);
    if (!device.ReadPixels(width, height, rgba)) {
        return false;
    }
    // The picture is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return true;
}

// A failed capture gets its reason here; for a failed write, the PNG writer receives the error
// string.
bool Screenshot::Write(Renderer& renderer, IGraphicsDevice& device, int width, int height,
                       const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    if (!Capture(renderer, device, width, height, rgba)) {
        error = "this device cannot read back its frame";
        return false;
    }
    return StbImage::WritePng(path, width, height, rgba, error);
}

}  // namespace Engine
