#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/QuadBatch.h"

namespace Engine {

// The frame's render stage: walks the scene into a sorted draw list, turns every drawable into
// clip-space quads and hands the device one draw call per run of quads that share a texture.
// Textures are uploaded on first use, re-uploaded when their pixels change and released when
// nothing holds them any more.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        std::size_t quads = 0;
        int textureUploads = 0;
    };

    void Render(IGraphicsDevice& device, int width, int height);
    // The same, unless the frame would show exactly what the device drew last (same quads,
    // textures, pixels, size and background): then nothing reaches the device and it is false.
    bool RenderIfChanged(IGraphicsDevice& device, int width, int height);
    // Frees every texture uploaded to the device; before the device goes away.
    void Release(IGraphicsDevice& device);
    const Stats& LastFrame() const { return mStats; }
    const DrawList& GetDrawList() const { return mDrawList; }

private:
    struct Upload {
        std::weak_ptr<Texture> texture;
        TextureHandle handle = 0;
        std::uint32_t version = 0;
    };

    // What one drawn frame looked like, to tell whether the next one differs.
    struct Picture {
        int width = 0;
        int height = 0;
        Color clear;
        std::vector<Vertex> vertices;
        // Per run: its first vertex, the texture's id and its version.
        std::vector<std::array<std::uint64_t, 3>> runs;
    };

    void Build(int width, int height);
    void Draw(IGraphicsDevice& device, int width, int height);
    bool ShowsTheSame(const IGraphicsDevice& device, int width, int height) const;
    void UploadLargestFirst(IGraphicsDevice& device);
    TextureHandle Resolve(IGraphicsDevice& device, Texture& texture);
    void ReleaseUnused(IGraphicsDevice& device);

    DrawList mDrawList;
    QuadBatch mBatch;
    IGraphicsDevice* mDevice = nullptr;
    std::unordered_map<std::uint64_t, Upload> mUploads;
    Stats mStats;
    std::int64_t mFrame = 0;
    Picture mDrawn;
};

}  // namespace Engine
