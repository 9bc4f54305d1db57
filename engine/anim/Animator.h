#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {

class CanvasGroup;
class GameObject;
class Graphic;
class ParticleSystemRenderer;
class SpriteRenderer;

// Named animation states on layer 0. Each state has a length in seconds, a speed multiplier
// and keyframed tracks that pose the object and its children (position, scale, rotation,
// colour, alpha, active flag). Playing a state makes it current and starts it from its
// beginning; every frame the current state advances by the frame time × its speed (× the float
// parameter it names, such as "Speed") and poses its targets. Transitions move to another state
// when a trigger is set ("Show", "Hide") or when a state that does not loop reaches its end.
class Animator : public Behaviour {
public:
    enum class Property { Position, Scale, Rotation, Color, Alpha, Active };

    struct Keyframe {
        float time = 0.0f;
        // Position and scale use x, y, z; rotation x (degrees about z); colour r, g, b, a;
        // alpha x; active x (on above 0.5).
        std::array<float, 4> value{};
    };

    struct Track {
        // The animated object: "" for the animator's own, else names of children joined by '/'.
        std::string path{};
        Property property = Property::Position;
        std::vector<Keyframe> keys{};  // by time
        // Holds each key's value until the next instead of blending (always so for Active).
        bool step = false;
    };

    struct State {
        std::string name{};
        float length = 0.0f;
        float speed = 1.0f;
        std::vector<Track> tracks{};
        bool loop = false;
        // Entered when this state, not looping, reaches its end; "" stays on the end pose.
        std::string next{};
        // A float parameter that multiplies the speed, "" for none.
        std::string speedParameter{};
        // Motion that only decorates (a sway, a glint, a breathing glow) runs at AmbientMotion's
        // speed and holds its pose while that is 0; triggers still leave it at once.
        bool ambient = false;
        // With reduced motion (AmbientMotion::IsReduced) these tracks pose the state instead:
        // what it shows without moving about, such as a fade or a flash where the state would
        // bounce or spin. The length and the next state stay, so the game's timing does too.
        std::optional<std::vector<Track>> still{};
    };

    struct StateInfo {
        std::string_view name;
        float length = 0.0f;
        float speed = 1.0f;
        // Time in the state over its length: 0 at the start, 1 at the end (more once looped).
        float normalizedTime = 0.0f;
        // The value of the state's speed parameter (1 without one).
        float speedMultiplier = 1.0f;
    };

    // From a state ("" for any state) to another when the trigger is set.
    struct Transition {
        std::string from{};
        std::string to{};
        std::string trigger{};
    };

    // The object a track animates and the components that take its colour and alpha, found
    // once (objects outlive the animator) and again only when the object gains a component.
    struct Target {
        bool found = false;
        GameObject* object = nullptr;
        std::size_t components = static_cast<std::size_t>(-1);
        CanvasGroup* group = nullptr;
        SpriteRenderer* sprite = nullptr;
        Graphic* graphic = nullptr;
        ParticleSystemRenderer* particles = nullptr;
    };

    void AddState(State state);
    bool HasState(std::string_view name) const;
    void AddTransition(Transition transition);

    // Makes the named state current on the layer and starts it from its beginning. An unknown
    // state is logged and leaves the current one as it is.
    void Play(std::string_view state, int layer = 0);
    // Starts the state at a point of its length (0 … 1) and poses its targets at once:
    // Play(state, 0, 1) jumps straight to the state's end pose.
    void Play(std::string_view state, int layer, float normalizedTime);
    void JumpToEnd(std::string_view state) { Play(state, 0, 1.0f); }
    // The current state of the layer; an empty state of length 0 before anything played.
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float StateTime() const { return mStateTime; }

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;

protected:
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    int Find(std::string_view name) const;
    // Find for Play: an unknown state is logged.
    int FindToPlay(std::string_view state, int layer) const;
    void Enter(int state, float time);
    float Rate() const;
    void ApplyPose();
    // The tracks that pose the state now: its still ones under reduced motion, if it has them.
    bool IsStill(const State& state) const;
    const Target* Resolve(std::size_t state, std::size_t track, bool still);
    bool FireTransitions();

    std::vector<State> mStates;
    std::vector<Transition> mTransitions;
    std::vector<std::string> mTriggers;
    std::unordered_map<std::string, float> mFloats;
    int mCurrent = -1;
    float mStateTime = 0.0f;
    // Per state and track, of the moving tracks and of the still ones.
    std::vector<std::vector<Target>> mTargets;
    std::vector<std::vector<Target>> mStillTargets;
};

}  // namespace Engine
