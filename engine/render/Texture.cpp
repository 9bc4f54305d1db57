#include "engine/render/Texture.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <utility>

#include "engine/render/StbImage.h"

namespace Engine {
namespace {

std::uint64_t NextTextureId() {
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

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    if (!StbImage::Load(path, width, height, pixels, error)) {
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), path);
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
    ++mVersion;
}

}  // namespace Engine
