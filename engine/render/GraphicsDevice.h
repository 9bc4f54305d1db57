#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Texture;

using TextureHandle = std::uint32_t;

// One corner of a quad, already in clip space (-1 … 1, y up).
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Everything the renderer asks of a GPU. The GLES2 device is the one implementation that talks
// to GL; a recording device stands in for it in tests and benchmarks.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    virtual TextureHandle CreateTexture(const Texture& texture) = 0;
    virtual void UpdateTexture(TextureHandle handle, const Texture& texture) = 0;
    virtual void DestroyTexture(TextureHandle handle) = 0;

    // Viewport of width × height pixels, cleared to the colour.
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    // Every four vertices are one quad (corners in order around it), drawn with alpha blending
    // and the texture times the vertex colour.
    virtual void DrawQuads(TextureHandle texture, std::span<const Vertex> vertices) = 0;
    virtual void EndFrame() = 0;

    // The frame just drawn as RGBA8 rows from the bottom up; false when the device cannot.
    virtual bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) = 0;
};

}  // namespace Engine
