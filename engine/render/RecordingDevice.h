#pragma once

#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace Engine {

// A device that draws nothing and remembers what it was asked: the stand-in for the GPU in
// tests and benchmarks, so that the renderer's own work can be measured and inspected.
class RecordingDevice final : public IGraphicsDevice {
public:
    struct DrawCall {
        TextureHandle texture = 0;
        std::size_t vertexCount = 0;
        // Only filled when vertices are kept.
        std::vector<Vertex> vertices;
    };

    explicit RecordingDevice(bool keepVertices = false) : mKeepVertices(keepVertices) {}

    TextureHandle CreateTexture(const Texture& texture) override;
    void UpdateTexture(TextureHandle handle, const Texture& texture) override;
    void DestroyTexture(TextureHandle handle) override;
    void BeginFrame(int width, int height, Color clear) override;
    void DrawQuads(TextureHandle texture, std::span<const Vertex> vertices) override;
    void EndFrame() override {}
    bool ReadPixels(int, int, std::vector<std::uint8_t>&) override { return false; }

    // The calls of the last frame.
    const std::vector<DrawCall>& DrawCalls() const { return mDrawCalls; }
    int LiveTextures() const { return mLiveTextures; }
    int TextureUpdates() const { return mUpdates; }
    // The pixel bytes every upload took, as a GPU would copy them.
    std::size_t UploadedBytes() const { return mUploadedBytes; }
    // The texture a handle was made for (by its process-wide id), 0 if unknown.
    std::uint64_t TextureIdOf(TextureHandle handle) const;
    Color ClearColor() const { return mClear; }

private:
    bool mKeepVertices;
    std::vector<DrawCall> mDrawCalls;
    std::vector<std::uint64_t> mTextureIds;  // by handle - 1
    int mLiveTextures = 0;
    int mUpdates = 0;
    std::size_t mUploadedBytes = 0;
    Color mClear;
};

}  // namespace Engine
