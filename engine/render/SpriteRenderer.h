#pragma once

#include <memory>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite at its object's transform, in world units (the sprite's pixels per unit),
// around the sprite's pivot, tinted by the colour.
class SpriteRenderer : public Renderable {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }

    void Emit(QuadBatch& batch, const DrawContext& context) override;

private:
    std::shared_ptr<const Sprite> mSprite;
    Color mColor;
};

}  // namespace Engine
