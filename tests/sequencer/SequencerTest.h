#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"

namespace SequencerSupport {

// Frames of 1/8 s, exact in binary, so that times add up without rounding.
constexpr float Delta = 0.125f;

class SequencerTest : public Support::EngineTest {
protected:
    SequencerTest() { SetFrameDelta(Delta); }

    // The frame now running or last run; 1 during the first.
    static std::int64_t Now() { return Engine::Time::FrameCount(); }

    // An action that notes the frame it ran in.
    static Frame::Act::ActionCallback Record(std::vector<std::int64_t>& frames) {
        return [&frames] { frames.push_back(Now()); };
    }

    // An endless step that counts its updates.
    static Frame::Act::UpdateCallback Count(int& updates) {
        return [&updates] {
            ++updates;
            return false;
        };
    }

    // Steps until the act is done; returns the frame in which it was first seen done, or -1.
    std::int64_t StepUntilDone(const Frame::IAct& act, int maxFrames = 100) {
        for (int i = 0; i < maxFrames && !act.IsDone(); ++i) {
            Step();
        }
        return act.IsDone() ? Now() : -1;
    }
};

using Frames = std::vector<std::int64_t>;

}  // namespace SequencerSupport
