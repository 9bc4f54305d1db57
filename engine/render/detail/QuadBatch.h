#pragma once

#include <optional>
#include <vector>

#include "engine/render/Affine.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine {

// The frame's geometry: quads in clip space, grouped into runs that share a texture. A new run
// starts only when the texture changes, so drawables that share an atlas batch together.
class QuadBatch {
public:
    struct Run {
        Texture* texture = nullptr;
        std::size_t first = 0;  // vertex index
        std::size_t count = 0;  // vertices
    };

    void Clear();
    // Quads added after this are clipped to the rectangle (clip space); none lifts it.
    void SetClip(std::optional<Rect> clip) { mClip = clip; }

    // A rectangle of local space mapped by toClip, textured with the uv rectangle.
    void AddRect(Texture& texture, const Affine& toClip, const Rect& local, const Rect& uv,
                 Color color);
    // Four corners in order around the quad, already in clip space.
    void AddQuad(Texture& texture, const Vertex (&corners)[4]);

    const std::vector<Vertex>& Vertices() const { return mVertices; }
    const std::vector<Run>& Runs() const { return mRuns; }
    std::size_t QuadCount() const { return mVertices.size() / 4; }

    static Vertex MakeVertex(Vector2 position, Vector2 uv, Color color);

private:
    void Append(Texture& texture, const Vertex (&corners)[4]);

    std::vector<Vertex> mVertices;
    std::vector<Run> mRuns;
    std::optional<Rect> mClip;
};

}  // namespace Engine
