#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// RGBA8 pixels for the renderer to upload to whatever device draws; it re-uploads when the
// version changes. Rows run bottom to top, as GL samples them. A texture from a file keeps only
// the file's bytes and decodes its pixels when they are first wanted, into one buffer, and lets
// them go once a device holds them: a run that draws nothing never decodes them at all, and a
// window holds one image's pixels at a time. Always held by a
// shared pointer (make_shared), so the renderer can tell when a texture is gone.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG from disk; null and a filled error when it cannot be read or its header is not a
    // PNG's. A file whose pixels turn out damaged later gives one error line and clear pixels.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
    // One opaque white pixel: what untextured quads sample.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::string& Name() const { return mName; }
    // Decodes them first for a texture from a file that has none at hand.
    std::span<const std::uint8_t> Pixels() const;
    // Whether the pixels are in memory now (a texture from a file may have them only on disk).
    bool HoldsPixels() const { return !mPixels.empty() || mDecoded != nullptr; }
    // Lets go of the pixels if they can be had again (a texture from a file decodes them anew);
    // the renderer calls it once a device holds them.
    void ReleasePixels();
    // Replaces the pixels (same size or a new one) and bumps the version.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Unique for the process, never reused.
    std::uint64_t Id() const { return mId; }
    std::uint32_t Version() const { return mVersion; }

private:
    struct Encoded {};
    struct FreeDecoded {
        void operator()(std::uint8_t* rgba) const;
    };
    Texture(Encoded, int width, int height, std::string png, std::string name);

    int mWidth;
    int mHeight;
    mutable std::vector<std::uint8_t> mPixels;
    // A texture from a file decodes into this, the decoder's own buffer.
    mutable std::unique_ptr<std::uint8_t[], FreeDecoded> mDecoded;
    std::string mName;
    // The PNG file's bytes of a texture from a file; empty for the others (and once they
    // turned out damaged).
    mutable std::string mPng;
    std::uint64_t mId;
    std::uint32_t mVersion = 1;
};

}  // namespace Engine
