#pragma once

#include <optional>

#include "engine/render/Affine.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class QuadBatch;

// Where and how a drawable lands this frame, worked out by the scene walk.
struct DrawContext {
    // The drawable's local space to clip space.
    Affine toClip;
    // The layout rectangle of a UI element in its local space; empty outside canvases.
    Rect rect;
    // Canvas groups above, multiplied.
    float alpha = 1.0f;
};

// Anything the renderer draws: sprite renderers, particle renderers, UI graphics. Active and
// enabled ones are drawn, sorted by their sorting order (UI graphics by their canvas's) and then
// by hierarchy order.
class Renderable : public Behaviour {
public:
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // UI graphics take their canvas's place in the sort and its layout rectangle.
    virtual bool IsCanvasGraphic() const { return false; }
    virtual void Emit(QuadBatch& batch, const DrawContext& context) = 0;

protected:
    Renderable() = default;
    Renderable(const Renderable&) = default;

private:
    int mSortingOrder = 0;
};

}  // namespace Engine
