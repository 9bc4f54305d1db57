#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {

// Named animation states on layer 0, each with a length in seconds and a speed multiplier.
// Playing a state makes it current; the sequencer waits on the current state's length.
class Animator : public Behaviour {
public:
    struct State {
        std::string name;
        float length = 0.0f;
        float speed = 1.0f;
    };

    struct StateInfo {
        std::string_view name;
        float length = 0.0f;
        float speed = 1.0f;
    };

    void AddState(State state);
    bool HasState(std::string_view name) const;
    // Makes the named state current on the layer and starts it from its beginning. An unknown
    // state is logged and leaves the current one as it is.
    void Play(std::string_view state, int layer = 0);
    // The current state of the layer; an empty state of length 0 before anything played.
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float StateTime() const { return mStateTime; }

protected:
    void Update() override;

private:
    std::vector<State> mStates;
    int mCurrent = -1;
    float mStateTime = 0.0f;
};

}  // namespace Engine
