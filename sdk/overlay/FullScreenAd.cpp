/*
 * Builds the widgets of an interstitial or a rewarded video once, then reuses them for each Show
 * by resetting the clock and the flags. Update adds the frame time to mElapsed, and the reward,
 * the close button's state, the progress display and the viewer's action all follow from that
 * number. An ad that closes or fails goes through Hide first and then tells the listener. Create
 * has to come before Show, because Refresh writes to widgets that Build has made.
 */
#include "sdk/overlay/FullScreenAd.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/detail/OverlayUi.h"

namespace Sdk::Overlay {
namespace {

// ---- Look -------------------------------------------------------------------------------------

constexpr Engine::Color Backdrop{0.02f, 0.02f, 0.05f, 0.94f};
constexpr Engine::Color Panel{0.96f, 0.93f, 0.86f, 1.0f};
constexpr Engine::Color Creative{0.95f, 0.58f, 0.22f, 1.0f};
constexpr Engine::Color CloseColor{0.20f, 0.20f, 0.24f, 1.0f};
constexpr Engine::Color Screen{0.08f, 0.14f, 0.30f, 1.0f};
constexpr Engine::Color Playhead{0.45f, 0.85f, 0.95f, 1.0f};
constexpr Engine::Color Track{0.25f, 0.25f, 0.30f, 1.0f};
constexpr Engine::Color Progress{0.35f, 0.82f, 0.42f, 1.0f};

constexpr Engine::Vector2 PanelSize{440.0f, 620.0f};
constexpr Engine::Vector2 CreativeSize{380.0f, 380.0f};
constexpr Engine::Vector2 VideoSize{500.0f, 300.0f};
constexpr Engine::Vector2 PlayheadSize{60.0f, 60.0f};
constexpr Engine::Vector2 CloseSize{64.0f, 64.0f};
constexpr float BarHeight = 16.0f;
// What the ad's content needs: on a smaller safe part of the screen (a landscape window, a
// phone held sideways) it is scaled down to fit.
constexpr Engine::Vector2 ContentSize{540.0f, 680.0f};

// One point serves as both anchors and as the pivot, so `position` is the offset between the same
// points of parent and element, and `size` is the element's real size. Anchor {1, 1} with {-12,
// -12} puts the element's top right corner 12 units in from the parent's.
Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 anchor,
                             Engine::Vector2 size, Engine::Vector2 position) {
    auto& rect = Engine::EnsureRectTransform(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

// ---- Building ---------------------------------------------------------------------------------

FullScreenAd* FullScreenAd::Create(Kind kind, const std::string& source) {
    auto* root = Ui::CreateCanvas(
        kind == Kind::Interstitial ? "AdOverlay.Interstitial" : "AdOverlay.Rewarded",
        Ui::FullScreenOrder);
    auto* ad = root->AddComponent<FullScreenAd>(kind);
    ad->Build(source);
    return ad;
}

void FullScreenAd::Build(const std::string& source) {
    auto& root = GetGameObject();
    // Every press lands here first, so nothing below the ad sees it.
    auto* backdrop = Ui::CreateElement("Backdrop", root);
    Engine::EnsureRectTransform(*backdrop).Stretch();
    Ui::AddImage(*backdrop, Backdrop, true);
    // The ad covers the banner, not a notch or a home bar.
    auto* content = Ui::CreateElement("Content", root);
    content->AddComponent<Engine::SafeFrame>()->SetMinimumSize(ContentSize);
    if (mKind == Kind::Interstitial) {
        BuildInterstitial(*content, source);
    } else {
        BuildRewarded(*content, source);
    }
    // Both builders must have set mClose by now. The lookup depends on the child name "Label" that
    // Ui::AddButton gives its text.
    mCloseLabel = mClose->GetGameObject().FindChild("Label")->GetComponent<Engine::Text>();
}

void FullScreenAd::BuildInterstitial(Engine::GameObject& content, const std::string& source) {
    auto* panel = Ui::CreateElement("Panel", content);
    Place(*panel, {0.5f, 0.5f}, PanelSize, {0.0f, 0.0f});
    Ui::AddImage(*panel, Panel, true);
    auto* title = Ui::CreateElement("Title", *panel);
    Place(*title, {0.5f, 1.0f}, {PanelSize.x, 90.0f}, {0.0f, 0.0f});
    Ui::AddText(*title, "Text", "<color=#333344>Ad</color>", 56.0f);

    auto* creative = Ui::AddButton(*panel, "Creative",
                                   "<size=140%>Skyward Orchard</size>\n<size=70%>Grow a floating "
                                   "garden.\nTap to play!</size>",
                                   Creative, [this] { PressAd(); });
    Place(creative->GetGameObject(), {0.5f, 0.5f}, CreativeSize, {0.0f, -10.0f});

    auto* footer = Ui::CreateElement("Source", *panel);
    Place(*footer, {0.5f, 0.0f}, {PanelSize.x, 60.0f}, {0.0f, 0.0f});
    Ui::AddText(*footer, "Text", "<color=#666677>test ad · " + source + "</color>", 20.0f);

    // The label can start empty: Show calls Refresh, which writes the countdown, before it
    // activates the object.
    mClose = Ui::AddButton(*panel, "Close", "", CloseColor, [this] { PressClose(); });
    Place(mClose->GetGameObject(), {1.0f, 1.0f}, CloseSize, {-12.0f, -12.0f});
}

void FullScreenAd::BuildRewarded(Engine::GameObject& content, const std::string& source) {
    auto* video = Ui::CreateElement("Video", content);
    Place(*video, {0.5f, 0.5f}, VideoSize, {0.0f, 60.0f});
    Ui::AddImage(*video, Screen, true);
    auto* caption = Ui::CreateElement("Caption", *video);
    Engine::EnsureRectTransform(*caption).Stretch(0, 0, 0, 0);
    Ui::AddText(*caption, "Text", "<color=#FFFFFFC0>Rewarded video</color>\n<size=60%>" + source,
                30.0f);
    mPlayhead = Ui::CreateElement("Playhead", *video);
    Place(*mPlayhead, {0.0f, 0.0f}, PlayheadSize, {0.0f, 20.0f});
    Ui::AddImage(*mPlayhead, Playhead, false);

    auto* track = Ui::CreateElement("Track", content);
    // The video's lower edge is at 60 - 150 = -90. The bar's centre lies 24 lower at -114 and its
    // top at -106, which leaves a gap of 16.
    Place(*track, {0.5f, 0.5f}, {VideoSize.x, BarHeight},
          {0.0f, 60.0f - VideoSize.y * 0.5f - 24.0f});
    Ui::AddImage(*track, Track, false);
    auto* bar = Ui::CreateElement("Progress", *track);
    Engine::EnsureRectTransform(*bar).Stretch();
    mProgress = Ui::AddImage(*bar, Progress, false);
    // Progress is shown through the fill amount alone; the bar's rect stays stretched over the
    // whole track.
    mProgress->SetType(Engine::Image::Type::Filled);
    mProgress->SetFillMethod(Engine::Image::FillMethod::Horizontal);

    auto* status = Ui::CreateElement("Status", content);
    Place(*status, {0.5f, 0.5f}, {VideoSize.x, 80.0f}, {0.0f, -170.0f});
    mStatus = Ui::AddText(*status, "Text", "", 34.0f);

    mClose = Ui::AddButton(content, "Close", "×", CloseColor, [this] { PressClose(); });
    Place(mClose->GetGameObject(), {1.0f, 1.0f}, CloseSize, {-20.0f, -20.0f});
}

// ---- Showing ----------------------------------------------------------------------------------

void FullScreenAd::Show(FullScreenListener listener, std::optional<Viewer> viewer) {
    // A second Show during an ad is dropped whole: its listener is not stored and gets no calls.
    // It also keeps the key capture to one per showing, matching the one release.
    if (mShowing) {
        return;
    }
    mListener = std::move(listener);
    mViewer = viewer;
    mShowing = true;
    mRewarded = false;
    mElapsed = 0.0f;
    Engine::Input::CaptureKeys();
    // Refreshed before activation, so that a reused overlay does not open with the last ad's
    // "Reward earned!" or full bar.
    Refresh();
    GetGameObject().SetActive(true);
}

// False while hidden, so a second press on close does nothing and `closed` is reported once per
// showing.
bool FullScreenAd::CanClose() const {
    return mShowing && (mKind == Kind::Rewarded || mElapsed >= CloseDelay);
}

void FullScreenAd::PressClose() {
    if (!CanClose()) {
        return;
    }
    // Hidden before the callback, which therefore finds IsShowing() false and the keys released.
    Hide();
    if (mListener.closed) {
        mListener.closed();
    }
}

// A click leaves the ad open and its clock running, and each press is reported. BuildRewarded
// connects no button to this.
void FullScreenAd::PressAd() {
    if (mShowing && mListener.clicked) {
        mListener.clicked();
    }
}

void FullScreenAd::Update() {
    if (!mShowing) {
        return;
    }
    // Unscaled time, so the ad goes on while the game's time scale is zero.
    mElapsed += Engine::Time::UnscaledDeltaTime();
    // The flag is set before the callback, which limits the reward to one per showing. This step
    // also precedes the viewer's: with Watch and `after` 0 both fall due at 5 s, and rewardEarned
    // still comes before closed.
    if (mKind == Kind::Rewarded && !mRewarded && mElapsed >= VideoLength) {
        mRewarded = true;
        if (mListener.rewardEarned) {
            mListener.rewardEarned();
        }
    }
    Refresh();
    // Either branch ends in Hide, so the viewer acts once. PressClose is not refused here, since
    // ViewerActsAt gives no closing time below CloseDelay for an interstitial.
    if (mViewer && mElapsed >= ViewerActsAt()) {
        if (mViewer->action == ViewerAction::Fail) {
            Fail();
        } else {
            PressClose();
        }
    }
}

// Destroying a showing ad gives the keyboard back, or the capture would outlast the overlay. The
// listener hears nothing in this case.
void FullScreenAd::OnDestroy() {
    if (mShowing) {
        mShowing = false;
        Engine::Input::ReleaseKeys();
    }
}

void FullScreenAd::Refresh() {
    if (mKind == Kind::Interstitial) {
        // Rounded up, so the countdown ends on 1 and not on 0: 0.3 s in, 1.7 s are left and the
        // label reads 2.
        const int left = static_cast<int>(std::ceil(CloseDelay - mElapsed));
        mCloseLabel->SetText(CanClose() ? "×" : "<size=70%>" + std::to_string(std::max(left, 1)));
        mClose->SetInteractable(CanClose());
        // The widgets used below are made for rewarded videos alone and are null in an
        // interstitial.
        return;
    }
    // Clamped because the clock runs on after the video until someone closes it: 7 s in, the ratio
    // is 1.4.
    const float progress = std::clamp(mElapsed / VideoLength, 0.0f, 1.0f);
    mProgress->SetFillAmount(progress);
    // The playhead travels 500 - 60 = 440 units, so its right edge meets the video's edge at full
    // progress; half way it is at 220.
    Engine::EnsureRectTransform(*mPlayhead)
        .SetAnchoredPosition({(VideoSize.x - PlayheadSize.x) * progress, 20.0f});
    const int left = static_cast<int>(std::ceil(VideoLength - mElapsed));
    mStatus->SetText(mRewarded ? "<color=#7FE08A>Reward earned!</color>"
                               : "Reward in " + std::to_string(std::max(left, 1)) + " s");
}

// Leaves mListener in place, because PressClose and Fail still call it afterwards.
void FullScreenAd::Hide() {
    mShowing = false;
    Engine::Input::ReleaseKeys();
    GetGameObject().SetActive(false);
}

// Does not ask CanClose, so an interstitial can fail within its first 2 s. `closed` is not called
// as well.
void FullScreenAd::Fail() {
    Hide();
    if (mListener.failedToShow) {
        mListener.failedToShow("The ad could not be played.");
    }
}

// Needs mViewer to be set, which Update checks first. With `after` 0.5, Watch acts at 2.5 s on an
// interstitial and at 5.5 s on a video; Close acts at 2 s on an interstitial, but at 0.5 s on a
// video, before any reward. A negative `after` counts as 0.
float FullScreenAd::ViewerActsAt() const {
    const float after = std::max(mViewer->after, 0.0f);
    switch (mViewer->action) {
        case ViewerAction::Watch:
            return (mKind == Kind::Interstitial ? CloseDelay : VideoLength) + after;
        case ViewerAction::Close:
            return mKind == Kind::Interstitial ? std::max(after, CloseDelay) : after;
        case ViewerAction::Fail:
            return after;
    }
    return after;
}

}  // namespace Sdk::Overlay
