#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// RGBA8 pixels kept on the CPU; the renderer uploads them to whatever device draws and
// re-uploads when the version changes. Rows run bottom to top, as GL samples them. Always held
// by a shared pointer (make_shared), so the renderer can tell when a texture is gone.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG from disk; null and a filled error when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
    // One opaque white pixel: what untextured quads sample.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::string& Name() const { return mName; }
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    // Replaces the pixels (same size or a new one) and bumps the version.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Unique for the process, never reused.
    std::uint64_t Id() const { return mId; }
    std::uint32_t Version() const { return mVersion; }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
    std::string mName;
    std::uint64_t mId;
    std::uint32_t mVersion = 1;
};

}  // namespace Engine
