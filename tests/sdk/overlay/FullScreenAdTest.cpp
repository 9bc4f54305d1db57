/*
 * Plays full-screen ads and a banner strip on the test screen and records what they report. Run
 * steps the engine and counts frames of 0.125 s, Recorder builds the listener that writes to
 * events, and Click presses and releases at a point. An ad is closed either by a click on its
 * close button or by a Viewer passed to Show, which acts on the frame clock. The expected numbers
 * are frames since Show, so 16 stands for 2 s and 40 for 5 s.
 */
#include "sdk/overlay/FullScreenAd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "sdk/overlay/BannerStrip.h"
#include "tests/support/EngineTest.h"

namespace {

using Sdk::Overlay::FullScreenAd;
using Sdk::Overlay::Viewer;
using Sdk::Overlay::ViewerAction;
using Events = std::vector<std::string>;

// The test screen is 1080 × 1920, twice the overlay's reference size.
constexpr Engine::Vector2 Centre{540, 960};
// Screen pixels, with y counted from the bottom edge. RewardedClose lies 104 pixels, or 52
// reference units, in from the right and top edges. If a close button moves in the layout, its
// point here has to follow.
constexpr Engine::Vector2 InterstitialClose{892, 1492};
constexpr Engine::Vector2 RewardedClose{976, 1816};

class FullScreenAdTest : public Support::EngineTest {
protected:
    // Eighths of a second add up exactly.
    FullScreenAdTest() { SetFrameDelta(0.125f); }

    Sdk::Overlay::FullScreenListener Recorder() {
        Sdk::Overlay::FullScreenListener listener;
        listener.closed = [this] { events.push_back("closed@" + Now()); };
        listener.rewardEarned = [this] { events.push_back("reward@" + Now()); };
        listener.failedToShow = [this](const std::string&) { events.push_back("failed@" + Now()); };
        listener.clicked = [this] { events.push_back("clicked"); };
        return listener;
    }

    // The frame an event came in.
    std::string Now() const { return std::to_string(frames); }
    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a notice raised during a step carries that step's
            // number, starting at 1.
            ++frames;
            Step();
        }
    }
    // Takes two frames, and the click counts in the second, when the button is released.
    void Click(Engine::Vector2 at) {
        MouseDown(at);
        Run(1);
        MouseUp(at);
        Run(1);
    }

    // A game button over the whole screen, below the overlays.
    Engine::Button* GameButton() {
        auto* root = Engine::GameObject::Create("GameCanvas");
        root->AddComponent<Engine::Canvas>();
        auto* object = Engine::GameObject::Create("Button", root);
        Engine::EnsureRectTransform(*object).Stretch();
        object->AddComponent<Engine::Image>();
        auto* button = object->AddComponent<Engine::Button>();
        button->OnClick().AddListener([this] { events.push_back("game"); });
        return button;
    }

    int frames = 0;
    Events events;
};

TEST_F(FullScreenAdTest, AnInterstitialClosesOnlyOnceItsCloseButtonWorksAfterTwoSeconds) {
    auto* ad = FullScreenAd::Create(FullScreenAd::Kind::Interstitial, "test");
    ad->Show(Recorder(), std::nullopt);
    Run(8);
    Click(InterstitialClose);
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_TRUE(events.empty());
    Run(8);
    // The first click ended in frame 10, at 1.25 s, and did nothing. This one is pressed in frame
    // 19, past the 2 s mark at frame 16, and released in 20.
    Click(InterstitialClose);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(events, Events{"closed@20"});
}

TEST_F(FullScreenAdTest, WhileShownItTakesEveryPressAndTheKeyboard) {
    GameButton();
    auto* ad = FullScreenAd::Create(FullScreenAd::Kind::Rewarded, "test");
    ad->Show(Recorder(), std::nullopt);
    EXPECT_TRUE(Engine::Input::AreKeysCaptured());
    Click(Centre);
    EXPECT_TRUE(events.empty());
    // A rewarded ad can be closed from the start, unlike an interstitial: the press at the centre
    // took frames 1 and 2, this click takes 3 and 4.
    Click(RewardedClose);
    EXPECT_EQ(events, Events{"closed@4"});
    EXPECT_FALSE(Engine::Input::AreKeysCaptured());
    Click(Centre);
    EXPECT_EQ(events, (Events{"closed@4", "game"}));
}

TEST_F(FullScreenAdTest, AVideoWatchedToTheEndRewardsThenClosesAndOneClosedEarlyOnlyCloses) {
    auto* ad = FullScreenAd::Create(FullScreenAd::Kind::Rewarded, "test");
    ad->Show(Recorder(), std::nullopt);
    Run(20);
    Click(RewardedClose);
    EXPECT_EQ(events, Events{"closed@22"});

    events.clear();
    // The second Show starts the ad's clock over, so the count restarts too. The reward then falls
    // in frame 40, and the click after frame 45 closes in 47.
    frames = 0;
    ad->Show(Recorder(), std::nullopt);
    Run(45);
    EXPECT_TRUE(ad->IsShowing());  // the player still has to close it
    Click(RewardedClose);
    EXPECT_EQ(events, (Events{"reward@40", "closed@47"}));
}

TEST_F(FullScreenAdTest, TappingTheAdIsAClickAndKeepsItOpen) {
    auto* ad = FullScreenAd::Create(FullScreenAd::Kind::Interstitial, "test");
    ad->Show(Recorder(), std::nullopt);
    Click(Centre);
    EXPECT_EQ(events, Events{"clicked"});
    EXPECT_TRUE(ad->IsShowing());
}

struct ViewerCase {
    const char* name;
    FullScreenAd::Kind kind;
    Viewer viewer;
    Events events;  // within 12.5 s, by frame
};

class ViewerTest : public FullScreenAdTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(ViewerTest, TheViewerActsOnTheFrameClock) {
    auto* ad = FullScreenAd::Create(GetParam().kind, "test");
    ad->Show(Recorder(), GetParam().viewer);
    // 100 frames outlast the latest close in the table, at frame 48.
    Run(100);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(Engine::Input::AreKeysCaptured());
}

constexpr auto Interstitial = FullScreenAd::Kind::Interstitial;
constexpr auto Rewarded = FullScreenAd::Kind::Rewarded;

// For Close and Fail the seconds run from Show; for Watch they run from the end of the ad, 2 s for
// an interstitial and 5 s for a video. So Watch with 1.0 closes an interstitial at 3 s, frame 24,
// and Watch with 0.5 closes a video at 5.5 s, frame 44.
INSTANTIATE_TEST_SUITE_P(
    Actions, ViewerTest,
    ::testing::Values(
        ViewerCase{"InterstitialWatched", Interstitial, {ViewerAction::Watch, 1.0f}, {"closed@24"}},
        // The close button does not work before two seconds, whatever the viewer wants.
        ViewerCase{
            "InterstitialClosedAtOnce", Interstitial, {ViewerAction::Close, 0.5f}, {"closed@16"}},
        ViewerCase{
            "InterstitialClosedLate", Interstitial, {ViewerAction::Close, 4.0f}, {"closed@32"}},
        ViewerCase{"InterstitialFails", Interstitial, {ViewerAction::Fail, 1.0f}, {"failed@8"}},
        ViewerCase{
            "VideoWatched", Rewarded, {ViewerAction::Watch, 0.5f}, {"reward@40", "closed@44"}},
        ViewerCase{"VideoClosedEarly", Rewarded, {ViewerAction::Close, 2.0f}, {"closed@16"}},
        ViewerCase{"VideoClosedAfterTheEnd",
                   Rewarded,
                   {ViewerAction::Close, 6.0f},
                   {"reward@40", "closed@48"}},
        ViewerCase{"VideoFails", Rewarded, {ViewerAction::Fail, 3.0f}, {"failed@24"}}),
    [](const auto& info) { return std::string(info.param.name); });

class BannerStripTest : public Support::EngineTest {};

TEST_F(BannerStripTest, AShownStripCoversItsHeightAtTheBottomAndTakesOnlyPressesOnIt) {
    int clicks = 0;
    auto* strip = Sdk::Overlay::BannerStrip::Create("test", [&clicks] { ++clicks; });
    EXPECT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
    strip->SetVisible(true);
    Step();
    // 84 reference units on a screen twice the reference size.
    EXPECT_FLOAT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 168.0f);
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi(Centre));
    // y 80 lies inside the strip's 168 pixels, while the centre at y 960 is far above it.
    MouseDown({540, 80});
    Step();
    MouseUp({540, 80});
    Step();
    EXPECT_EQ(clicks, 1);
    strip->SetVisible(false);
    // Hiding brings the height to zero at once, without a step.
    EXPECT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
}

}  // namespace
