#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "framework/signals/Listeners.h"

namespace Frame {

// The application's paused state and a notice when it changes. Every Pause hears the one
// hidden PauseDetector of the process, which the first Pause makes.
class Pause {
public:
    class PauseDetector;

    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

    // The last state received; false until the first notice.
    bool IsPaused() const { return mState->isPaused; }
    Signals::Listeners<bool>& OnPausedChanged() { return mState->onPausedChanged; }

private:
    struct State {
        bool isPaused = false;
        Signals::Listeners<bool> onPausedChanged;
    };

    static PauseDetector* mDetector;

    std::shared_ptr<State> mState = std::make_shared<State>();
    // Kept apart from the detector, so that a Pause may outlive it (the scene is cleared).
    std::shared_ptr<Signals::Listeners<bool>> mDetectorListeners;
    Signals::SubscriptionId mHook = 0;
};

// A behaviour on the hidden persistent object "PauseDetector". It tells its listeners the
// state once when it starts, and on every pause notice of the engine. Focus changes update the
// state too, but are told only inside the editor: on a device a loss of focus alone (a system
// dialog) is no pause.
class Pause::PauseDetector final : public Engine::Behaviour {
public:
    PauseDetector() = default;
    PauseDetector(const PauseDetector&) = delete;
    ~PauseDetector() override;

    bool IsPaused() const { return mIsPaused; }
    const std::shared_ptr<Signals::Listeners<bool>>& OnPausedChanged() const {
        return mOnPausedChanged;
    }

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    bool mIsPaused = false;
    std::shared_ptr<Signals::Listeners<bool>> mOnPausedChanged =
        std::make_shared<Signals::Listeners<bool>>();
};

}  // namespace Frame
