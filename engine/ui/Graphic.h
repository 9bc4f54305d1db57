#pragma once

#include "engine/render/Renderable.h"

namespace Engine {

class RectTransform;

// A drawable UI element: it fills its rectangle, takes its canvas's place in the drawing
// order and, as a raycast target, catches the pointer for the widgets above it.
class Graphic : public Renderable {
public:
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    // Set by a widget for its state (pressed, disabled); multiplies the colour when drawn, so
    // that animating the colour and showing the state do not fight.
    Color StateTint() const { return mStateTint; }
    void SetStateTint(Color tint) { mStateTint = tint; }
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool value) { mRaycastTarget = value; }

    RectTransform& GetRectTransform() const;
    bool IsCanvasGraphic() const final { return true; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void Awake() override;

    // The colour to draw with: own colour and state tint, faded by the canvas groups above.
    Color DrawColor(const DrawContext& context) const {
        return {mColor.r * mStateTint.r, mColor.g * mStateTint.g, mColor.b * mStateTint.b,
                mColor.a * mStateTint.a * context.alpha};
    }

private:
    Color mColor;
    Color mStateTint;
    bool mRaycastTarget = true;
};

}  // namespace Engine
