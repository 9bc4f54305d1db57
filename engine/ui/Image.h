#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite (or a plain colour when it has none) stretched over the element's rectangle. A
// filled image shows only the part given by the fill amount, growing from the fill origin.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal fills grow from the left (0) or the right (1); vertical ones from the bottom
    // (0) or the top (1).
    enum class FillOrigin { Start, End };

    const std::shared_ptr<const Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    Type GetType() const { return mType; }
    void SetType(Type type) { mType = type; }
    FillMethod GetFillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method) { mFillMethod = method; }
    FillOrigin GetFillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin origin) { mFillOrigin = origin; }
    // Clamped to 0 … 1.
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool value) { mPreserveAspect = value; }

    // What images without a sprite of their own draw their plain colour with: a white patch of
    // an atlas lets them batch with that atlas's sprites. Null (the default) is
    // Texture::White().
    static void SetPlainSprite(std::shared_ptr<const Sprite> sprite);

    // Sizes the element to the sprite's pixels (at 100 pixels per unit, one canvas unit per
    // pixel); nothing without a sprite.
    void SetNativeSize();

    void Emit(QuadBatch& batch, const DrawContext& context) override;

private:
    std::shared_ptr<const Sprite> mSprite;
    Type mType = Type::Simple;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Start;
    float mFillAmount = 1.0f;
    bool mPreserveAspect = false;
};

}  // namespace Engine
