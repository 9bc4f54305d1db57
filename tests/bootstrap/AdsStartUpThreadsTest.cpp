/*
 * Boots the whole game and steps frames to see when the banner takes up screen height: still none
 * after 1.0 s, some 0.3 s later, and none after 2 s when its switch is turned off right after the
 * boot.
 */
#include "sdk/overlay/BannerStrip.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

// The start-up starts the ad network, whose worker thread delivers the banner.
class AdsStartUpThreadsTest : public GameSupport::GameTest {};

TEST_F(AdsStartUpThreadsTest, TheBannerIsAtTheBottomAboutASecondAfterTheStart) {
    Boot();
    Step(static_cast<int>(1.0f / Delta));
    EXPECT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
    Step(static_cast<int>(0.3f / Delta));
    EXPECT_GT(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AdsStartUpThreadsTest, SwitchingTheBannerOffWhileItLoadsKeepsItHidden) {
    Boot();
    Parameter<bool>("IsBannerEnabled")->SetValue(false);
    Step(static_cast<int>(2.0f / Delta));
    EXPECT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
}

}  // namespace
