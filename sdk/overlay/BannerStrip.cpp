/*
 * Builds a banner ad as a canvas with one wide button along the top or bottom edge, and tells
 * other code how much of the screen's bottom such strips cover. Showing or hiding a strip switches
 * its game object, and the enable and disable callbacks keep a shared list of the strips on
 * screen. The height query reads that list. All of this belongs to the main thread.
 */
#include "sdk/overlay/BannerStrip.h"

#include <algorithm>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/detail/OverlayUi.h"

namespace Sdk::Overlay {
namespace {

constexpr Engine::Color StripColor{0.98f, 0.97f, 0.93f, 1.0f};
constexpr Engine::Color BadgeColor{0.95f, 0.75f, 0.20f, 1.0f};
constexpr float BadgeWidth = 48.0f;

// The strips on screen now; main thread only, like the scene.
std::vector<const BannerStrip*>& Visible() {
    Engine::MainThread::Expect();
    static std::vector<const BannerStrip*> strips;
    return strips;
}

}  // namespace

BannerStrip* BannerStrip::Create(const std::string& source, std::function<void()> onClick,
                                 bool atTop) {
    auto* root = Ui::CreateCanvas("AdOverlay.Banner", Ui::BannerOrder);
    // The component lives on the canvas's game object, so the pointer handed back does not own it.
    auto* strip = root->AddComponent<BannerStrip>(std::move(onClick));
    strip->mCanvas = root->GetComponent<Engine::Canvas>();
    strip->mAtTop = atTop;

    auto* button = Ui::AddButton(
        *root, "Strip",
        "<color=#2A2A38>Skyward Orchard</color> <size=70%><color=#666677>· play free now</color>",
        StripColor, [strip] {
            if (strip->mOnClick) {
                strip->mOnClick();
            }
        });
    auto& rect = Engine::EnsureRectTransform(button->GetGameObject());
    // Used for anchors and pivot alike, so the strip grows inwards from its edge: down from 1 at
    // the top, up from 0 at the bottom.
    const float edge = atTop ? 1.0f : 0.0f;
    rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    rect.SetPivot({0.5f, edge});
    // The anchors span the full width, so a width delta of 0 means as wide as the canvas.
    rect.SetSizeDelta({0.0f, Height});
    rect.SetAnchoredPosition(Engine::SafeAreaShift(rect));
    strip->mStrip = &rect;

    auto* badge = Ui::CreateElement("Badge", button->GetGameObject());
    auto& badgeRect = Engine::EnsureRectTransform(*badge);
    badgeRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    badgeRect.SetPivot({0.0f, 0.5f});
    // The height is relative to the strip's: 24 units less, which the centred pivot splits into 12
    // above and 12 below.
    badgeRect.SetSizeDelta({BadgeWidth, -24.0f});
    badgeRect.SetAnchoredPosition({12.0f, 0.0f});
    Ui::AddImage(*badge, BadgeColor, false);
    Ui::AddText(*badge, "Text", "<color=#2A2A38>Ad</color>", 22.0f);
    auto* sourceLabel = Ui::CreateElement("Source", button->GetGameObject());
    Engine::EnsureRectTransform(*sourceLabel).Stretch(0, 4, 12, 60);
    auto* text = Ui::AddText(*sourceLabel, "Text", "<color=#8888A0>" + source, 14.0f);
    text->SetAlignment(Engine::TextAnchor::LowerRight);
    return strip;
}

void BannerStrip::SetVisible(bool visible) {
    GetGameObject().SetActive(visible);
}

bool BannerStrip::IsVisible() const {
    return GetGameObject().ActiveSelf();
}

float BannerStrip::VisibleHeight() {
    float height = 0.0f;
    // Strips at the same edge overlap, so the tallest counts and not the sum. With none at the
    // bottom the result is 0.
    for (const BannerStrip* strip : Visible()) {
        if (!strip->mAtTop) {
            height = std::max(height, strip->HeightInPixels());
        }
    }
    return height;
}

float BannerStrip::StripHeight() {
    // Worked out without a strip, from the reference scale, so it can be asked before one exists.
    return Height * Engine::Canvas::ScreenSizeScale(Ui::Reference, Ui::MatchWidthOrHeight) +
           Engine::Screen::SafeInsets().bottom;
}

float BannerStrip::HeightInPixels() const {
    const Engine::ScreenInsets insets = Engine::Screen::SafeInsets();
    // The inset is already in pixels and is not scaled: a Height of 100 at scale 1.5 with an inset
    // of 34 would give 184.
    return Height * mCanvas->ScaleFactor() + (mAtTop ? insets.top : insets.bottom);
}

void BannerStrip::OnEnable() {
    Visible().push_back(this);
}

void BannerStrip::OnDisable() {
    std::erase(Visible(), this);
}

void BannerStrip::Update() {
    // The covered edges change as the phone turns.
    mStrip->SetAnchoredPosition(Engine::SafeAreaShift(*mStrip));
}

}  // namespace Sdk::Overlay
