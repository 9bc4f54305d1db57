/*
 * Prepares a frame entirely on the CPU before the device sees any of it. Build must come first: it
 * fills the draw list and the quad batch, which ShowsTheSame compares with the last drawn picture
 * and Draw sends to the device. Draw then records the new picture for the next comparison. The
 * upload cache maps texture ids to handles of one device at a time, and it does not keep textures
 * alive.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

Color BackgroundColor() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->BackgroundColor() : Color{0, 0, 0, 1};
}

// Vertex is four floats and four bytes without padding, so comparing raw bytes sees only real
// values. 0.0 and -0.0 count as different, which costs at most a needless redraw.
bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

}  // namespace

void Renderer::Render(IGraphicsDevice& device, int width, int height) {
    Build(width, height);
    Draw(device, width, height);
}

bool Renderer::RenderIfChanged(IGraphicsDevice& device, int width, int height) {
    Build(width, height);
    // On a skipped frame the statistics keep the values of the last frame drawn.
    if (ShowsTheSame(device, width, height)) {
        // Unused textures still go in their time, drawn or not.
        if (++mFrame % 60 == 0) {
            ReleaseUnused(device);
        }
        return false;
    }
    Draw(device, width, height);
    return true;
}

void Renderer::Build(int width, int height) {
    mDrawList.Build(width, height);
    mBatch.Clear();
    for (const DrawItem& item : mDrawList.Items()) {
        // Set before every item, also when it has no clip; otherwise the previous item's mask
        // would carry over.
        mBatch.SetClip(item.clip);
        item.renderable->Emit(mBatch, item.context);
    }
    mBatch.SetClip(std::nullopt);
}

bool Renderer::ShowsTheSame(const IGraphicsDevice& device, int width, int height) const {
    // The device is null before the first frame and after Release, so neither case can pass as
    // unchanged.
    if (mDevice != &device || width != mDrawn.width || height != mDrawn.height) {
        return false;
    }
    const Color clear = BackgroundColor();
    if (clear.r != mDrawn.clear.r || clear.g != mDrawn.clear.g || clear.b != mDrawn.clear.b ||
        clear.a != mDrawn.clear.a) {
        return false;
    }
    const auto& runs = mBatch.Runs();
    if (runs.size() != mDrawn.runs.size() || !SameVertices(mBatch.Vertices(), mDrawn.vertices)) {
        return false;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The version catches changed pixels in a texture whose id and quads stayed the same. The
        // index is in range because the run counts were compared above.
        const std::array<std::uint64_t, 3> run{runs[i].first, runs[i].texture->Id(),
                                               runs[i].texture->Version()};
        if (run != mDrawn.runs[i]) {
            return false;
        }
    }
    return true;
}

void Renderer::Draw(IGraphicsDevice& device, int width, int height) {
    if (mDevice != &device) {
        // Handles belong to the device that made them.
        mUploads.clear();
        mDevice = &device;
    }
    mStats = {};
    // Afterwards every texture of the batch is up to date on the device, so Resolve in the loop
    // below only looks up handles.
    UploadLargestFirst(device);
    const Color clear = BackgroundColor();
    device.BeginFrame(width, height, clear);
    const auto& vertices = mBatch.Vertices();
    mDrawn.runs.clear();
    for (const auto& run : mBatch.Runs()) {
        const TextureHandle handle = Resolve(device, *run.texture);
        device.DrawQuads(handle, std::span<const Vertex>(vertices.data() + run.first, run.count));
        ++mStats.drawCalls;
        mDrawn.runs.push_back({run.first, run.texture->Id(), run.texture->Version()});
    }
    device.EndFrame();
    mDrawn.width = width;
    mDrawn.height = height;
    mDrawn.clear = clear;
    // A copy, because the next Build clears the batch before the comparison is made.
    mDrawn.vertices = vertices;
    mStats.quads = mBatch.QuadCount();
    if (++mFrame % 60 == 0) {
        ReleaseUnused(device);
    }
}

void Renderer::UploadLargestFirst(IGraphicsDevice& device) {
    // Each upload lets its decoded pixels go before the next decodes; the largest goes first,
    // while the device holds none of the others, so that the peak is one image, not one plus
    // the others already held.
    std::vector<Texture*> fresh;
    // Several runs may use the same texture, so each is listed once, and only if it is new or its
    // version has changed.
    for (const auto& run : mBatch.Runs()) {
        const auto found = mUploads.find(run.texture->Id());
        if ((found == mUploads.end() || found->second.version != run.texture->Version()) &&
            std::find(fresh.begin(), fresh.end(), run.texture) == fresh.end()) {
            fresh.push_back(run.texture);
        }
    }
    std::stable_sort(fresh.begin(), fresh.end(), [](const Texture* a, const Texture* b) {
        // Multiplied in 64 bits: 65536 by 65536 is 4294967296, too much for 32.
        return std::int64_t{a->Width()} * a->Height() > std::int64_t{b->Width()} * b->Height();
    });
    for (Texture* texture : fresh) {
        Resolve(device, *texture);
    }
}

// Creates the device texture on first sight of an id, updates it in place when the version
// differs, and otherwise just returns the handle. Pixels are released only after the device has
// taken them.
TextureHandle Renderer::Resolve(IGraphicsDevice& device, Texture& texture) {
    auto [entry, created] = mUploads.try_emplace(texture.Id());
    Upload& upload = entry->second;
    if (created) {
        // A weak reference, so the cache does not prolong the texture's life; ReleaseUnused frees
        // the handle once it has expired.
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

// Does nothing for a device other than the current one, whose handles these are. Forgetting the
// device makes the next frame draw and upload afresh.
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
            // Erasing invalidates the iterator, so the loop goes on from the one returned.
            it = mUploads.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
