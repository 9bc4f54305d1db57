/*
 * Checks how pause and focus notices from the runtime reach the Pause objects through a detector
 * in the scene. A test subscribes with Listen, steps once so that the detector starts and reports
 * its first state, and then sends notices. What is heard goes into one shared list, from which
 * Heard picks the values of a single object in order.
 */
#include "framework/Pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

class PauseTest : public Support::EngineTest {
protected:
    void Listen(Frame::Pause& pause) {
        // The address of pause marks whose notice it was, so several objects can share the one
        // list.
        pause.OnPausedChanged().Subscribe([this, &pause](bool paused) {
            mHeard.push_back({&pause, paused});
        });
    }
    std::vector<bool> Heard(const Frame::Pause& pause) const {
        std::vector<bool> values;
        for (const auto& [who, paused] : mHeard) {
            if (who == &pause) {
                values.push_back(paused);
            }
        }
        return values;
    }

    std::vector<std::pair<const Frame::Pause*, bool>> mHeard;
};

TEST_F(PauseTest, EveryPauseHearsTheStartThenPauseAndResumeNotices) {
    Frame::Pause storage;
    Frame::Pause sound;
    Listen(storage);
    Listen(sound);
    Step();  // the detector starts and tells its state
    Runtime().NotifyPause(true);
    EXPECT_TRUE(storage.IsPaused());
    Runtime().NotifyPause(false);
    EXPECT_EQ(Heard(storage), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Heard(sound), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(sound.IsPaused());
}

TEST_F(PauseTest, FocusLossAloneIsToldOnlyInTheEditor) {
    Frame::Pause pause;
    Listen(pause);
    Step();
    // Drops the false told at the start, so that only the focus notices are left to check.
    mHeard.clear();
    Runtime().NotifyFocus(false);
    EXPECT_TRUE(mHeard.empty());
    Runtime().NotifyFocus(true);

    Engine::Application::SetIsEditor(true);
    Runtime().NotifyFocus(false);
    EXPECT_EQ(Heard(pause), (std::vector<bool>{true}));
    EXPECT_TRUE(pause.IsPaused());
}

TEST_F(PauseTest, PauseOutlivingTheSceneIsSafeAndANewDetectorIsMade) {
    auto early = std::make_unique<Frame::Pause>();
    // Clearing the scene takes away the detector that was there for early, so later needs a new
    // one to hear anything.
    Engine::Scene::Clear();
    Frame::Pause later;
    Listen(later);
    Step();
    Runtime().NotifyPause(true);
    // The scene that early was made in is gone by now, so its destruction must not depend on the
    // old detector.
    early.reset();
    EXPECT_EQ(Heard(later), (std::vector<bool>{false, true}));
}

}  // namespace
