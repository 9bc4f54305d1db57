#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace Engine {

class Renderer;

// Reading back what the device drew and writing it as a PNG.
class Screenshot {
public:
    // Renders the scene as it stands into the device and reads the pixels back (rows from the
    // bottom up); false when the device cannot read back.
    static bool Capture(Renderer& renderer, IGraphicsDevice& device, int width, int height,
                        std::vector<std::uint8_t>& rgba);
    // Captures and writes the PNG; false with the reason in error.
    static bool Write(Renderer& renderer, IGraphicsDevice& device, int width, int height,
                      const std::string& path, std::string& error);
};

}  // namespace Engine
