#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Sdk::Overlay {

// A banner ad: a strip across the bottom of the screen, above every window, kept clear of a
// covered screen edge (a home bar, a notch). Only the strip takes presses (a press on it is a
// click on the ad). Main thread only.
class BannerStrip final : public Engine::Behaviour {
public:
    // The strip's height in the overlay's reference units (540 × 960, matched half way).
    static constexpr float Height = 84.0f;

    // A new hidden strip across the bottom (or the top) of the screen; `source` names who
    // shows it.
    static BannerStrip* Create(const std::string& source, std::function<void()> onClick,
                               bool atTop = false);

    void SetVisible(bool visible);
    bool IsVisible() const;

    // The height in screen pixels that visible banners cover at the bottom of the screen, with
    // the covered edge below them (0 while none is shown there), so that the game can keep that
    // strip free.
    static float VisibleHeight();
    // The height in screen pixels that a banner at the bottom covers on this screen, shown or
    // not, with the covered edge below it: the strip the game's windows always keep free, so
    // that nothing moves when a banner comes or goes.
    static float StripHeight();

    explicit BannerStrip(std::function<void()> onClick) : mOnClick(std::move(onClick)) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float HeightInPixels() const;

    std::function<void()> mOnClick;
    Engine::Canvas* mCanvas = nullptr;
    Engine::RectTransform* mStrip = nullptr;
    bool mAtTop = false;
};

}  // namespace Sdk::Overlay
