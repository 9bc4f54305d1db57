#pragma once

#include "engine/core/Math.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class ParticleSystemRenderer;
class ScrollRect;
class SpriteAtlas;
}  // namespace Engine
namespace Frame::Animations {
class AnimatorSequencer;
}

// Pieces both popups are built from.
namespace Prefabs::Main::Popup {

// Popups draw their content on a canvas of its own this far above the window's, so that it
// covers the board's relics and rocks and the game screen's tutorial.
inline constexpr int ContentOrderAbove = 200;

// A window's content, on a canvas above the window's, in two layers: `screen` stretched over
// the whole screen, for backdrops; `safe` over the part of it that nothing covers (a notch, a
// home bar, the banner strip at the bottom), for the panel and the controls. Where that part
// is smaller than the 540 × 960 reference (a landscape window, a phone held sideways), the safe
// layer keeps the reference size in its own units and is scaled down to fit, so a window laid
// out for the reference is never cut.
struct Content {
    Engine::GameObject* screen;
    Engine::GameObject* safe;
};
Content AddContent(Engine::GameObject& root);
// A stretched backdrop image that takes every press, so nothing behind the popup is touched.
Engine::GameObject* AddBackdrop(Engine::GameObject& parent, const Engine::SpriteAtlas& ui,
                                const char* sprite);
// Slow golden motes drifting up around the object's centre, drawn over the content.
Engine::ParticleSystemRenderer* AddMotes(Engine::GameObject& parent, const char* name,
                                         const Engine::SpriteAtlas& ui, float radius,
                                         Engine::Color colour);
// A masked, scrolling list inside the viewport: a column of rows `rowWidth` wide, stacked from
// the top with `spacing` between them. The rows go under the returned object. A drag or the
// mouse wheel anywhere over the viewport scrolls it.
struct ScrollingRows {
    Engine::ScrollRect* scroll;
    Engine::GameObject* rows;
};
ScrollingRows AddScrollingRows(Engine::GameObject& viewport, float rowWidth, float spacing);
// A sequencer on the object that fades its canvas group (and the motes, if any) in and out.
Frame::Animations::AnimatorSequencer* AddFade(Engine::GameObject& object, float duration,
                                              Engine::ParticleSystemRenderer* motes = nullptr);

}  // namespace Prefabs::Main::Popup
