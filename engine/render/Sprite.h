#pragma once

#include <memory>
#include <string>

#include "engine/render/Affine.h"
#include "engine/render/Texture.h"

namespace Engine {

// A rectangle of a texture. Rect is in texture pixels with y up from the texture's bottom
// row; pivot is normalised within the rectangle (0.5, 0.5 is its centre).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // Size in world units when drawn by a sprite renderer at scale 1.
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    Rect Uv() const {
        const auto w = static_cast<float>(texture->Width());
        const auto h = static_cast<float>(texture->Height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};

}  // namespace Engine
