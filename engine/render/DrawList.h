#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderable.h"

namespace Engine {

class Canvas;

// One drawable of the frame, with everything the scene walk learned about it.
struct DrawItem {
    Renderable* renderable = nullptr;
    DrawContext context;
    // The canvas a UI graphic draws with; null for sprites and particles.
    const Canvas* canvas = nullptr;
    // Clip-space rectangle of the masks above, if any.
    std::optional<Rect> clip;
    // From the canvas groups above.
    bool blocksRaycasts = true;
    bool interactable = true;
    // Sort key: overlay canvases after everything else, then sorting order, then the order of
    // the scene walk (hierarchy order).
    int bucket = 0;
    int order = 0;
    std::uint32_t sequence = 0;
};

// The frame's drawables in drawing order: the renderer draws it front to back of the list, and
// pointer hit tests read it from the end.
class DrawList {
public:
    // Walks the scene for a screen of the given size in pixels.
    void Build(int screenWidth, int screenHeight);
    const std::vector<DrawItem>& Items() const { return mItems; }

private:
    struct WalkState;
    void Walk(const class GameObject& object, const WalkState& parent);

    std::vector<DrawItem> mItems;
    std::uint32_t mSequence = 0;
    int mScreenWidth = 1;
    int mScreenHeight = 1;
};

}  // namespace Engine
