#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace Engine {

void Renderer::Render(IGraphicsDevice& device, int width, int height) {
    if (mDevice != &device) {
        // Handles belong to the device that made them.
        mUploads.clear();
        mDevice = &device;
    }
    mStats = {};
    mDrawList.Build(width, height);
    mBatch.Clear();
    for (const DrawItem& item : mDrawList.Items()) {
        mBatch.SetClip(item.clip);
        item.renderable->Emit(mBatch, item.context);
    }
    mBatch.SetClip(std::nullopt);

    const Camera* camera = Camera::Main();
    device.BeginFrame(width, height,
                      camera != nullptr ? camera->BackgroundColor() : Color{0, 0, 0, 1});
    const auto& vertices = mBatch.Vertices();
    for (const auto& run : mBatch.Runs()) {
        const TextureHandle handle = Resolve(device, *run.texture);
        device.DrawQuads(handle, std::span<const Vertex>(vertices.data() + run.first, run.count));
        ++mStats.drawCalls;
    }
    device.EndFrame();
    mStats.quads = mBatch.QuadCount();
    if (++mFrame % 60 == 0) {
        ReleaseUnused(device);
    }
}

TextureHandle Renderer::Resolve(IGraphicsDevice& device, Texture& texture) {
    auto [entry, created] = mUploads.try_emplace(texture.Id());
    Upload& upload = entry->second;
    if (created) {
        upload.texture = texture.weak_from_this();
        upload.handle = device.CreateTexture(texture);
        upload.version = texture.Version();
        ++mStats.textureUploads;
        texture.ReleasePixels();
    } else if (upload.version != texture.Version()) {
        device.UpdateTexture(upload.handle, texture);
        upload.version = texture.Version();
        ++mStats.textureUploads;
        texture.ReleasePixels();
    }
    return upload.handle;
}

void Renderer::Release(IGraphicsDevice& device) {
    if (mDevice == &device) {
        for (const auto& [id, upload] : mUploads) {
            device.DestroyTexture(upload.handle);
        }
        mUploads.clear();
        mDevice = nullptr;
    }
}

void Renderer::ReleaseUnused(IGraphicsDevice& device) {
    for (auto it = mUploads.begin(); it != mUploads.end();) {
        if (it->second.texture.expired()) {
            device.DestroyTexture(it->second.handle);
            it = mUploads.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
