/*
 * Turns the current sprite into one quad in the batch, placed so that its pivot falls on the local
 * origin; no sprite adds nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/detail/QuadBatch.h"

namespace Engine {

void SpriteRenderer::Emit(QuadBatch& batch, const DrawContext& context) {
    if (mSprite == nullptr) {
        return;
    }
    const Vector2 size = mSprite->WorldSize();
    const Rect local{-mSprite->pivot.x * size.x, -mSprite->pivot.y * size.y, size.x, size.y};
    Color color = mColor;
    color.a *= context.alpha;
    batch.AddRect(*mSprite->texture, context.toClip, local, mSprite->Uv(), color);
}

}  // namespace Engine
