#pragma once

// Where the renderer puts a drawn item on the screen, for tests that check a layout from what
// is drawn.

#include <algorithm>
#include <initializer_list>

#include "engine/render/DrawList.h"

namespace Support {

// The item's rectangle on a screen of that size, in pixels from the bottom left: the box
// around its four corners (before any clipping).
inline Engine::Rect PixelRect(const Engine::DrawItem& item, int width, int height) {
    const Engine::Rect& r = item.context.rect;
    Engine::Vector2 low{1e9f, 1e9f};
    Engine::Vector2 high{-1e9f, -1e9f};
    for (const Engine::Vector2 corner :
         {r.Min(), Engine::Vector2{r.XMax(), r.y}, Engine::Vector2{r.x, r.YMax()},
          Engine::Vector2{r.XMax(), r.YMax()}}) {
        const Engine::Vector2 clip = item.context.toClip.Apply(corner);
        const Engine::Vector2 pixel{(clip.x + 1.0f) * 0.5f * static_cast<float>(width),
                                    (clip.y + 1.0f) * 0.5f * static_cast<float>(height)};
        low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
        high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace Support
