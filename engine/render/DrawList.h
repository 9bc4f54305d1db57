#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderable.h"

namespace Engine {

class GameObject;
class Transform;

// Where a layout puts the drawables below it in the frame.
struct DrawPlace {
    // Clip-space rectangle of the masks above, if any.
    std::optional<Rect> clip;
    // From the pointer rules of the layout above.
    bool blocksRaycasts = true;
    bool interactable = true;
    // Sort key: overlays after everything else, then sorting order, then the order of the
    // scene walk (hierarchy order).
    int bucket = 0;
    int order = 0;
};

// One drawable of the frame, with everything the scene walk learned about it.
struct DrawItem : DrawPlace {
    Renderable* renderable = nullptr;
    DrawContext context;
    std::uint32_t sequence = 0;
};

class DrawList;

// Where the scene walk stands at an object, from its parent.
struct DrawWalk {
    // The parent's local space to clip space.
    Affine toClip;
    // False where nothing of the world can be seen (no main camera).
    bool visible = true;
    // Sprite groups above, multiplied.
    float spriteAlpha = 1.0f;
};

// A component that lays out the drawables of its own subtree (a UI canvas does): the scene walk
// hands it the subtree, from where the walk stands, and takes the items it adds.
class DrawLayout : public Behaviour {
public:
    virtual void LayOut(DrawList& list, const DrawWalk& parent) const = 0;

protected:
    DrawLayout() = default;
    DrawLayout(const DrawLayout&) = default;
};

// The frame's drawables in drawing order: the renderer draws it front to back of the list, and
// pointer hit tests read it from the end.
class DrawList {
public:
    // Walks the scene for a screen of the given size in pixels.
    void Build(int screenWidth, int screenHeight);
    const std::vector<DrawItem>& Items() const { return mItems; }

    // For layouts, while the list is built.
    int ScreenWidth() const { return mScreenWidth; }
    int ScreenHeight() const { return mScreenHeight; }
    // Adds the object's enabled drawables, in hierarchy order. UI graphics take the place a
    // layout gives them and are left out without one; the others keep their own sorting order
    // and are faded by the sprite groups above (spriteAlpha) instead of the context's alpha.
    void AddDrawablesOf(const GameObject& object, const DrawContext& context, float spriteAlpha,
                        const DrawPlace* layoutPlace);
    // The sprite groups' alpha at the object, from its parent's.
    static float SpriteAlphaAt(const GameObject& object, float parentAlpha);

private:
    void Walk(const GameObject& object, const DrawWalk& parent);

    std::vector<DrawItem> mItems;
    std::uint32_t mSequence = 0;
    int mScreenWidth = 1;
    int mScreenHeight = 1;
};

// An object's local space to its parent's, moved by an extra offset (a layout's pivot).
Affine LocalAffine(const Transform& transform, Vector2 extraOffset = {});

}  // namespace Engine
