/*
 * Holds an image either as plain pixels or as PNG bytes that are decoded on demand. LoadPng reads
 * only the size from the header; Pixels decodes at the first request and keeps the result until
 * ReleasePixels drops it, after which the next request decodes again. SetPixels turns either kind
 * into a plain one. The cached state is mutable, so the const Pixels can fill it.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/detail/StbImage.h"
#include "engine/resources/RegularFile.h"

namespace Engine {
namespace {

std::uint64_t NextTextureId() {
    // Atomic, so textures made on several threads at once still get different ids; the first is 1.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : mWidth(width),
      mHeight(height),
      mPixels(std::move(rgba)),
      mName(std::move(name)),
      mId(NextTextureId()) {
    assert(width > 0 && height > 0);
    assert(mPixels.size() ==
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

Texture::Texture(Encoded, int width, int height, std::string png, std::string name)
    : mWidth(width),
      mHeight(height),
      mName(std::move(name)),
      mPng(std::move(png)),
      mId(NextTextureId()) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    auto read = RegularFile::Read(path, RegularFile::AssetMaxSize);
    if (const auto* problem = std::get_if<RegularFile::Problem>(&read)) {
        error = problem->message;
        return nullptr;
    }
    std::string png = std::move(std::get<std::string>(read));
    int width = 0;
    int height = 0;
    if (!StbImage::ReadSize(png, width, height, error)) {
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(Encoded{}, width, height, std::move(png), path));
}

void Texture::FreeDecoded::operator()(std::uint8_t* rgba) const {
    StbImage::Free(rgba);
}

// The span points into this texture's own buffer, so it is good only until ReleasePixels,
// SetPixels or the texture's end.
std::span<const std::uint8_t> Texture::Pixels() const {
    if (mPixels.empty() && mDecoded == nullptr && !mPng.empty()) {
        int width = 0;
        int height = 0;
        std::string error;
        mDecoded.reset(StbImage::Decode(mPng, width, height, error));
        // Callers size their uploads by mWidth and mHeight, so a decoded image of another size
        // would be read past its end.
        if (mDecoded == nullptr || width != mWidth || height != mHeight) {
            Log::Error("[Texture.Pixels] cannot decode " + mName + ": " +
                       (error.empty() ? "its size is not the one its header told" : error));
            // Clear pixels from now on, and the error only once.
            mDecoded.reset();
            mPixels.assign(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4,
                           0);
            mPng.clear();
        }
    }
    if (mDecoded != nullptr) {
        return {mDecoded.get(),
                static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4};
    }
    return mPixels;
}

void Texture::ReleasePixels() {
    // Without PNG bytes these pixels are the only copy, so they stay. That also covers the clear
    // pixels that stand in for a damaged file.
    if (!mPng.empty()) {
        mDecoded.reset();
        mPixels.clear();
        mPixels.shrink_to_fit();
    }
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    assert(width > 0 && height > 0);
    assert(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    mWidth = width;
    mHeight = height;
    mPixels = std::move(rgba);
    mDecoded.reset();
    // With the old file's bytes gone, ReleasePixels can no longer drop the new pixels, nor Pixels
    // bring the old image back.
    mPng.clear();
    ++mVersion;
}

}  // namespace Engine
