// Every window fits the part of the screen that nothing covers, on every shape the game is laid
// out for: inside the insets of a notch or a home bar and above the ad banner's strip. The
// interstitial covers the banner but not a notch. Driven through the real game, as a player
// reaches each window.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "screens/UIContinue.h"
#include "screens/UIHome.h"
#include "screens/UILeaderboard.h"
#include "screens/UIReward.h"
#include "screens/UIShop.h"
#include "screens/UIWin.h"
#include "sdk/overlay/BannerStrip.h"
#include "sdk/overlay/FullScreenAd.h"
#include "tests/bootstrap/ScreensFixture.h"
#include "tests/support/DrawnRect.h"

namespace {

using Game::Menus::UIContinue;
using Game::Menus::UIHome;
using Game::Menus::UILeaderboard;
using Game::Menus::UIReward;
using Game::Menus::UIShop;
using Game::Menus::UIWin;

// One screen to test: its size in pixels and the insets of its covered edges, which are zero when
// left out.
struct Shape {
    int width;
    int height;
    Engine::ScreenInsets insets{};
};

std::string Describe(const Engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + "]";
}

// Climbs from the object to the top of its tree and compares addresses, not names. An object
// counts as being under itself, and reaching the end of the parents means no.
bool IsUnder(const Engine::GameObject& object, const Engine::GameObject& root) {
    for (const Engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

class WindowFitTest : public GameSupport::ScreensTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // Size and insets are set before the boot, so the windows are laid out for this shape from
        // their first frame.
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Engine::Screen::SetSafeInsets(GetParam().insets);
        Boot();
        // A best score above 0 means this is not a first play, so no tutorial gets in the way.
        Parameter<std::int64_t>("ScoreMax")->SetValue(10);
    }
    // The insets are shared by the process; without this a notch would carry over into the next
    // test.
    void TearDown() override { Engine::Screen::SetSafeInsets({}); }

    // What is drawn of the part and everything in it (as clipped), in screen pixels.
    std::optional<Engine::Rect> Drawn(const Engine::GameObject& part) const {
        // Builds a draw list of its own for the current state and joins the rectangles of all
        // items that belong to the part. The result is empty when nothing of it shows.
        Engine::DrawList draw;
        draw.Build(GetParam().width, GetParam().height);
        const float w = static_cast<float>(GetParam().width);
        const float h = static_cast<float>(GetParam().height);
        std::optional<Engine::Rect> all;
        for (const Engine::DrawItem& item : draw.Items()) {
            // Anything other than a canvas graphic is passed over before the parent chain is
            // walked.
            if (!item.renderable->IsCanvasGraphic() ||
                !IsUnder(item.renderable->GetGameObject(), part)) {
                continue;
            }
            Engine::Rect pixels = Support::PixelRect(item, GetParam().width, GetParam().height);
            // Cuts the item down to its clip. The mapping (v + 1) * 0.5 * size turns a clip edge
            // at -0.5 into pixel 135 on a screen 540 wide.
            if (item.clip) {
                // The clip is in clip space, -1 … 1 across the screen.
                const float x0 = std::max(pixels.x, (item.clip->x + 1.0f) * 0.5f * w);
                const float y0 = std::max(pixels.y, (item.clip->y + 1.0f) * 0.5f * h);
                const float x1 = std::min(pixels.XMax(), (item.clip->XMax() + 1.0f) * 0.5f * w);
                const float y1 = std::min(pixels.YMax(), (item.clip->YMax() + 1.0f) * 0.5f * h);
                pixels = {x0, y0, x1 - x0, y1 - y0};
            }
            // An item that lies wholly outside its clip comes out with a size of zero or less.
            // Joined in, it would stretch the result to a place where nothing is drawn.
            if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
                continue;
            }
            if (!all) {
                all = pixels;
                continue;
            }
            // The union is taken over edges and turned back into a size: [10, 10 20 x 20] with
            // [50, 0 10 x 10] gives [10, 0 50 x 30].
            const float x0 = std::min(all->x, pixels.x);
            const float y0 = std::min(all->y, pixels.y);
            const float x1 = std::max(all->XMax(), pixels.XMax());
            const float y1 = std::max(all->YMax(), pixels.YMax());
            all = Engine::Rect{x0, y0, x1 - x0, y1 - y0};
        }
        return all;
    }

    // The part of a window lies inside the insets and, unless it may cover it, above the
    // banner's strip.
    void ExpectSafe(const Engine::GameObject& window, const char* name,
                    bool mayCoverBanner = false) {
        const Engine::GameObject* part = FindObject(window, name);
        // A failed ASSERT here leaves only this helper; the test itself goes on with the next
        // part.
        ASSERT_NE(part, nullptr) << window.Name() << " " << name;
        const auto drawn = Drawn(*part);
        ASSERT_TRUE(drawn.has_value()) << window.Name() << " " << name << " draws nothing";
        const Engine::ScreenInsets insets = GetParam().insets;
        // The banner's height includes the covered edge below it.
        const float bottom = mayCoverBanner ? insets.bottom : Banner;
        // Half a pixel of tolerance, so that rounding in the layout does not fail a part that sits
        // exactly on the limit.
        constexpr float Slack = 0.5f;
        const std::string what = window.Name() + " " + name + " " + Describe(*drawn);
        EXPECT_GE(drawn->x, insets.left - Slack) << what;
        EXPECT_LE(drawn->XMax(), GetParam().width - insets.right + Slack) << what;
        EXPECT_LE(drawn->YMax(), GetParam().height - insets.top + Slack) << what;
        EXPECT_GE(drawn->y, bottom - Slack) << what << " reaches into the banner strip";
    }

    // Searches depth first and returns the first active object of that name below the root, never
    // the root itself. An inactive window part is therefore reported as not found.
    static const Engine::GameObject* FindObject(const Engine::GameObject& root,
                                                std::string_view name) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const Engine::GameObject& child = *root.Child(i);
            if (child.Name() == name && child.ActiveInHierarchy()) {
                return &child;
            }
            if (const auto* found = FindObject(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Stays 0 until the test has read the strip's height; ExpectSafe called earlier would let a
    // part reach down to the screen's edge.
    float Banner = 0.0f;
};

TEST_P(WindowFitTest, EveryWindowFitsInsideTheInsetsAndAboveTheBanner) {
    StartGame();
    // Read only after the game has started, because the banner is up during a game. The check
    // below keeps the test from passing against a strip that is not there.
    Banner = Sdk::Overlay::BannerStrip::VisibleHeight();
    ASSERT_GT(Banner, GetParam().insets.bottom) << "the banner is shown during a game";

    Popups().Show<UIReward>(UIReward::Data::CreateScore(50, 2, 1, 1, 0))->Run();
    // One second lets the window finish coming in, so that it is measured at rest.
    Step(Frames(1.0f));
    ExpectSafe(Window<UIReward>().GetGameObject(), "Panel");
    Window<UIReward>().OnClickClose();
    // The window has to be gone before the next one is opened, so that only one popup is up at
    // each measurement.
    ASSERT_TRUE(StepUntil([this] { return !Window<UIReward>().GetGameObject().ActiveSelf(); }));

    Popups().Show<UIShop>(std::any{})->Run();
    Step(Frames(1.0f));
    ExpectSafe(Window<UIShop>().GetGameObject(), "Panel");
    Window<UIShop>().Close();
    ASSERT_TRUE(StepUntil([this] { return !Window<UIShop>().GetGameObject().ActiveSelf(); }));

    LoseTheGame();
    ExpectSafe(Window<UIContinue>().GetGameObject(), "Panel");
    Click(Window<UIContinue>(), "Close");
    ASSERT_TRUE(StepUntil([this] { return Window<UIWin>().IsAppeared(); }, Frames(12.0f)));
    ExpectSafe(Window<UIWin>().GetGameObject(), "Panel");
    // Home lies behind the win window at this moment, so its parts can be measured without closing
    // anything.
    for (const char* part : {"Logo", "Best", "Medallion", "Play", "Crown"}) {
        ExpectSafe(Window<UIHome>().GetGameObject(), part);
    }

    Click(Window<UIWin>(), "Crown");
    Step(Frames(1.0f));
    ASSERT_TRUE(Window<UILeaderboard>().GetGameObject().ActiveSelf());
    ExpectSafe(Window<UILeaderboard>().GetGameObject(), "Panel");

    auto* ad =
        Sdk::Overlay::FullScreenAd::Create(Sdk::Overlay::FullScreenAd::Kind::Interstitial, "test");
    // Shown with no callback. The last argument below allows the ad to cover the banner, so its
    // lower limit is the bottom inset alone.
    ad->Show({}, std::nullopt);
    Step(1);
    ExpectSafe(ad->GetGameObject(), "Panel", true);
}

// The shapes of docs/LAYOUT.md; the browser's at three device pixels per CSS pixel, with the
// insets of a notched phone held upright and sideways.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowFitTest,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2340}, Shape{768, 1024},
                                           Shape{960, 540}, Shape{700, 700}, Shape{844, 390},
                                           Shape{1280, 720},
                                           Shape{1170, 2532, {0.0f, 0.0f, 141.0f, 102.0f}},
                                           Shape{2532, 1170, {141.0f, 141.0f, 0.0f, 63.0f}}),
                         [](const auto& info) {
                             // Gives names such as 540x960 and 1170x2532_notched. GoogleTest needs
                             // them unique and made of letters, digits and underscores.
                             const Shape& shape = info.param;
                             return std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height) +
                                    (shape.insets == Engine::ScreenInsets{} ? "" : "_notched");
                         });

}  // namespace
