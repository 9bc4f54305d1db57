/*
 * Turns an image's sprite or plain colour into at most one quad for the batch. The context's
 * rectangle is first narrowed to the sprite's proportions if asked, then cut to the filled part,
 * so a fill runs over the picture and not over the margins beside it. The setters only store what
 * the next draw reads, and the plain sprite is one value shared by all images.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/detail/QuadBatch.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Unity-like convention: a sprite at this many pixels per unit is one canvas unit per pixel.
constexpr float ReferencePixelsPerUnit = 100.0f;

std::shared_ptr<const Sprite>& PlainSprite() {
    static std::shared_ptr<const Sprite> sprite;
    return sprite;
}

}  // namespace

void Image::SetPlainSprite(std::shared_ptr<const Sprite> sprite) {
    PlainSprite() = std::move(sprite);
}

void Image::SetFillAmount(float amount) {
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (mSprite == nullptr) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    // A sprite 64 pixels wide at 50 pixels per unit gets scale 2 and becomes 128 units wide.
    const float scale = ReferencePixelsPerUnit / mSprite->pixelsPerUnit;
    // Size delta counts from the anchors' span, so the anchors must coincide for it to be the
    // whole size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({mSprite->rect.width * scale, mSprite->rect.height * scale});
}

void Image::Emit(QuadBatch& batch, const DrawContext& context) {
    Rect area = context.rect;
    const Sprite* drawn = mSprite != nullptr ? mSprite.get() : PlainSprite().get();
    Rect uv = drawn != nullptr ? drawn->Uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (mPreserveAspect && mSprite != nullptr && mSprite->rect.height > 0.0f &&
        area.height > 0.0f) {
        const float spriteAspect = mSprite->rect.width / mSprite->rect.height;
        const float areaAspect = area.width / area.height;
        // A square sprite in a 200 by 100 area compares 1 with 2: the width becomes 100 and x
        // moves in by 50.
        if (spriteAspect > areaAspect) {
            const float height = area.width / spriteAspect;
            area = {area.x, area.y + (area.height - height) * 0.5f, area.width, height};
        } else {
            const float width = area.height * spriteAspect;
            area = {area.x + (area.width - width) * 0.5f, area.y, width, area.height};
        }
    }
    if (mType == Type::Filled) {
        if (mFillAmount <= 0.0f) {
            return;
        }
        const float f = mFillAmount;
        const bool fromEnd = mFillOrigin == FillOrigin::End;
        if (mFillMethod == FillMethod::Horizontal) {
            // Area and uv shrink by the same fraction, so the sprite is uncovered, not squeezed:
            // 0.25 from the end of a 200 wide area at x 0 leaves 50 units from 150.
            const float width = area.width * f;
            const float uvWidth = uv.width * f;
            area = {fromEnd ? area.XMax() - width : area.x, area.y, width, area.height};
            uv = {fromEnd ? uv.XMax() - uvWidth : uv.x, uv.y, uvWidth, uv.height};
        } else {
            const float height = area.height * f;
            const float uvHeight = uv.height * f;
            area = {area.x, fromEnd ? area.YMax() - height : area.y, area.width, height};
            uv = {uv.x, fromEnd ? uv.YMax() - uvHeight : uv.y, uv.width, uvHeight};
        }
    }
    Texture& texture = drawn != nullptr ? *drawn->texture : *Texture::White();
    batch.AddRect(texture, context.toClip, area, uv, DrawColor(context));
}

}  // namespace Engine
