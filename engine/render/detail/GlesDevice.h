#pragma once

#include <memory>
#include <string>

#include "engine/render/GraphicsDevice.h"

namespace Engine {

// The one place that talks to OpenGL ES 2 (desktop GL ES contexts, WebGL, Android alike). GL
// functions come through the loader the backend gives (SDL's, EGL's), so nothing links to a GL
// library directly. Needs a current context for its whole life.
class GlesDevice final : public IGraphicsDevice {
public:
    using ProcLoader = void* (*)(const char* name);

    // Null, with the reason in error, when a function is missing or the shaders do not build.
    static std::unique_ptr<GlesDevice> Create(ProcLoader loader, std::string& error);
    ~GlesDevice() override;

    TextureHandle CreateTexture(const Texture& texture) override;
    void UpdateTexture(TextureHandle handle, const Texture& texture) override;
    void DestroyTexture(TextureHandle handle) override;
    void BeginFrame(int width, int height, Color clear) override;
    void DrawQuads(TextureHandle texture, std::span<const Vertex> vertices) override;
    void EndFrame() override {}
    bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) override;

    // Returns once the GL has carried out everything asked of it so far.
    void Finish();

    // "OpenGL ES 3.2 Mesa …" and the like, for the log.
    std::string Describe() const;

    struct Functions;

private:
    GlesDevice();
    bool Initialize(ProcLoader loader, std::string& error);

    std::unique_ptr<Functions> mGl;
    unsigned mProgram = 0;
    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    int mTextureUniform = -1;
};

}  // namespace Engine
