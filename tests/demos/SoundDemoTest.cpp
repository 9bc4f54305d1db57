/*
 * Plays the sound demo in simulated time and checks both what it logs and what the mixer puts out.
 * The fixture builds the demo before a test body runs, so a capture hears only what follows its
 * own creation.
 */
#include "demos/SoundDemo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"

namespace {

// The demo over the shipped sounds, in frames of 1/20 s.
class SoundDemoTest : public Support::EngineTest {
protected:
    // The old root is saved in the initialiser, before SetRoot replaces it, and the demo is built
    // last because it needs the shipped assets.
    SoundDemoTest() : mPrevious(Engine::Resources::Root()) {
        SetFrameDelta(0.05f);
        Engine::Resources::SetRoot(Support::AssetDirectory());
        Demos::BuildSound(nullptr);
    }
    ~SoundDemoTest() override { Engine::Resources::SetRoot(mPrevious); }

    std::filesystem::path mPrevious;
};

std::vector<std::string> DemoLines(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        if (line.message.starts_with("[SoundDemo] ")) {
            // 12 is the length of the prefix with its space, so "[SoundDemo] Merge" becomes
            // "Merge".
            lines.push_back(line.message.substr(12));
        }
    }
    return lines;
}

TEST_F(SoundDemoTest, PlaysEveryEffectOverOneTrackThenGoesOnWithTheOther) {
    Engine::LogCapture log;
    Engine::AudioCapture capture;
    // 380 frames of 0.05 s, or 19 s.
    Step(20 * 19);
    EXPECT_EQ(DemoLines(log),
              (std::vector<std::string>{"music Jungle2", "Slide1", "ButtonClick", "Merge", "Win",
                                        "Undo", "Upgrade", "Destroy", "music Jungle3"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Heard from the first second on, and never bent by the limiter for long.
    EXPECT_GT(capture.Rms(48000, capture.Frames()), 0.03f);
    EXPECT_LT(capture.Peak(0, capture.Frames()), 1.0f);
}

TEST_F(SoundDemoTest, SpaceSwitchesTheSoundOffWithAFade) {
    Step(40);
    Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Space, true});
    Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Space, false});
    Engine::AudioCapture capture;
    Step(30);
    // At 48000 mixer frames a second, 0.05 s makes 2400.
    const std::size_t frame = 2400;  // frames of the mixer per demo frame
    EXPECT_GT(capture.Rms(0, frame), 0.01f);
    // From 1.1 s after the key press to the end of the 30 frames the output must be exactly zero:
    // the fade is over.
    EXPECT_EQ(capture.Peak(22 * frame, 30 * frame), 0.0f);
}

}  // namespace
