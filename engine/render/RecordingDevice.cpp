/*
 * Implements the graphics device by bookkeeping alone: uploads are counted and draw calls stored
 * until the next BeginFrame. Texture counts and uploaded bytes keep adding up across frames.
 */
#include "engine/render/RecordingDevice.h"

#include "engine/render/Texture.h"

namespace Engine {

TextureHandle RecordingDevice::CreateTexture(const Texture& texture) {
    mTextureIds.push_back(texture.Id());
    mUploadedBytes += texture.Pixels().size();
    ++mLiveTextures;
    // The size after the push is the handle, so the first is 1 and 0 is never given out.
    return static_cast<TextureHandle>(mTextureIds.size());
}

void RecordingDevice::UpdateTexture(TextureHandle, const Texture& texture) {
    mUploadedBytes += texture.Pixels().size();
    ++mUpdates;
}

void RecordingDevice::DestroyTexture(TextureHandle handle) {
    // The slot is zeroed and not reused, so destroying a handle twice lowers the live count once.
    if (handle >= 1 && handle <= mTextureIds.size() && mTextureIds[handle - 1] != 0) {
        mTextureIds[handle - 1] = 0;
        --mLiveTextures;
    }
}

void RecordingDevice::BeginFrame(int, int, Color clear) {
    mDrawCalls.clear();
    mClear = clear;
}

void RecordingDevice::DrawQuads(TextureHandle texture, std::span<const Vertex> vertices) {
    DrawCall call{texture, vertices.size(), {}};
    if (mKeepVertices) {
        call.vertices.assign(vertices.begin(), vertices.end());
    }
    mDrawCalls.push_back(std::move(call));
}

std::uint64_t RecordingDevice::TextureIdOf(TextureHandle handle) const {
    return handle >= 1 && handle <= mTextureIds.size() ? mTextureIds[handle - 1] : 0;
}

}  // namespace Engine
