#include <gtest/gtest.h>

#include "engine/anim/AmbientMotion.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RecordingDevice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "screens/UIBase.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using Engine::AmbientMotion;

class RestTest : public GameSupport::GameTest {
protected:
    // Frames of the game, each drawn as a window would: only when it shows something new.
    int DrawnFrames(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            drawn += Runtime().GetRenderer().RenderIfChanged(mDevice, 540, 960) ? 1 : 0;
        }
        return drawn;
    }
    static int Seconds(double seconds) { return Frames(static_cast<float>(seconds)); }

    Engine::RecordingDevice mDevice;
};

// Home of a later launch: the scenery moves, comes to rest after ten quiet seconds and is not
// drawn again until the mouse moves, and then at once.
TEST_F(RestTest, HomeRestsAfterTenQuietSecondsAndTheFirstInputWakesItInThatFrame) {
    Engine::PlayerPrefs::SetString("ScoreMax", R"({"Name":"ScoreMax","Value":50})");
    Boot();
    EXPECT_GT(DrawnFrames(Seconds(2.0)), Seconds(1.0));
    DrawnFrames(Seconds(AmbientMotion::RestAfterSeconds + AmbientMotion::SlowingSeconds));
    EXPECT_EQ(DrawnFrames(Seconds(5.0)), 0);
    MouseMove({10.0f, 10.0f});
    Step();
    EXPECT_EQ(AmbientMotion::Speed(), 1.0f);
    EXPECT_GT(DrawnFrames(Seconds(1.0)), Seconds(0.5));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(RestTest, ReducedMotionIsOffByDefaultAndKeptAcrossRuns) {
    Boot();
    EXPECT_FALSE(AmbientMotion::IsReduced());
    Parameter<bool>("IsReducedMotion")->SetValue(true);
    EXPECT_TRUE(AmbientMotion::IsReduced());
    Runtime().NotifyPause(true);
    EXPECT_EQ(Engine::PreferenceStore(DataPath()).GetInt("IsReducedMotion", -1), 1);

    // The next run, in the same directory.
    AmbientMotion::Reset();
    Engine::Scene::Clear();
    Engine::PlayerPrefs::Reset();
    Engine::PlayerPrefs::Open(DataPath());
    Boot();
    EXPECT_TRUE(AmbientMotion::IsReduced());
    Parameter<bool>("IsReducedMotion")->SetValue(false);
    EXPECT_FALSE(AmbientMotion::IsReduced());
}

// The switch under the sound switch: a player's press turns reduced motion on (the switch shows
// off) and the next press turns it off again; it starts as the saved setting says.
TEST_F(RestTest, TheMotionSwitchTurnsReducedMotionOnAndOffAndShowsTheSavedSetting) {
    Engine::PlayerPrefs::SetInt("IsReducedMotion", 1);
    Boot();
    auto* base = Container().Resolve<Game::Menus::UIBase>().get();
    EXPECT_FALSE(base->MotionToggle->IsOn());
    auto reduced = Parameter<bool>("IsReducedMotion");
    reduced->SetValue(false);
    EXPECT_TRUE(base->MotionToggle->IsOn());

    const auto* face = base->MotionToggle->GetGameObject().GetComponent<Engine::Image>();
    ASSERT_NE(face, nullptr);
    const auto at = Engine::EventSystem::ScreenCentre(*face);
    ASSERT_TRUE(at.has_value());
    const auto press = [this, at] {
        MouseDown(*at);
        Step();
        MouseUp(*at);
        Step();
    };
    press();
    EXPECT_TRUE(reduced->Value());
    EXPECT_TRUE(AmbientMotion::IsReduced());
    EXPECT_FALSE(base->MotionToggle->IsOn());
    EXPECT_TRUE(base->SoundsTogle->IsOn()) << "the sound switch is apart";
    press();
    EXPECT_FALSE(reduced->Value());
    EXPECT_FALSE(AmbientMotion::IsReduced());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
