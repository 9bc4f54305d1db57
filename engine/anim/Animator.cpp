/*
 * Plays keyframed states on an object and its children. Play or a fired transition selects a state
 * by index; Update advances its time, and ApplyPose samples each track at that time and writes the
 * value to the object Resolve finds for it. States, their targets and the targets of their
 * reduced-motion tracks lie in parallel vectors, so one index serves all three. Transitions are
 * tried before time moves, and a trigger waits until one of them uses it or ResetTrigger clears
 * it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

using Value = std::array<float, 4>;

// Needs at least one key and keys in time order, which AddState asserts and sorts for. Outside the
// keys the first or last value holds. Where several keys inside the range share a time,
// upper_bound steps past them all, so the last one added applies from that moment on and the value
// jumps.
Value Sample(const Animator::Track& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const Animator::Keyframe& key) { return t < key.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    if (track.step || track.property == Animator::Property::Active || b.time <= a.time) {
        return a.value;
    }
    // Between 2.4 at 0 seconds and 2.9 at 1 second, a time of 0.25 gives t 0.25 and the value
    // 2.525.
    const float t = (time - a.time) / (b.time - a.time);
    Value value;
    for (std::size_t i = 0; i < value.size(); ++i) {
        value[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    }
    return value;
}

// Fades just the first of these components that is present, a group before the object's own sprite
// or graphic. Apart from the group, alpha is part of a colour, which is read back first to keep
// its red, green and blue.
void SetAlpha(const Animator::Target& target, float alpha) {
    if (target.group != nullptr) {
        target.group->SetAlpha(alpha);
    } else if (target.sprite != nullptr) {
        Color color = target.sprite->GetColor();
        color.a = alpha;
        target.sprite->SetColor(color);
    } else if (target.graphic != nullptr) {
        Color color = target.graphic->GetColor();
        color.a = alpha;
        target.graphic->SetColor(color);
    } else if (target.particles != nullptr) {
        Color color = target.particles->MaterialColor();
        color.a = alpha;
        target.particles->SetMaterialColor(color);
    }
}

void SetColor(const Animator::Target& target, Color color) {
    if (target.sprite != nullptr) {
        target.sprite->SetColor(color);
    } else if (target.graphic != nullptr) {
        target.graphic->SetColor(color);
    } else if (target.particles != nullptr) {
        target.particles->SetMaterialColor(color);
    }
}

void Apply(const Animator::Target& target, Animator::Property property, const Value& v) {
    Transform& transform = target.object->GetTransform();
    switch (property) {
        case Animator::Property::Position:
            transform.SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Animator::Property::Scale:
            transform.SetLocalScale({v[0], v[1], v[2]});
            break;
        case Animator::Property::Rotation:
            transform.SetLocalRotationZ(v[0]);
            break;
        case Animator::Property::Color:
            SetColor(target, {v[0], v[1], v[2], v[3]});
            break;
        case Animator::Property::Alpha:
            SetAlpha(target, v[0]);
            break;
        case Animator::Property::Active:
            target.object->SetActive(v[0] > 0.5f);
            break;
    }
}

}  // namespace

void Animator::AddState(State state) {
    assert(!HasState(state.name) && "animator state names are unique");
    const auto sortKeys = [](std::vector<Track>& tracks) {
        for (auto& track : tracks) {
            assert(!track.keys.empty() && "a track needs at least one key");
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        }
    };
    sortKeys(state.tracks);
    if (state.still) {
        sortKeys(*state.still);
    }
    // The sizes have to be read before the state is moved away. All three vectors grow together,
    // even for a state without still tracks, so that their indices stay aligned.
    mTargets.emplace_back(state.tracks.size());
    mStillTargets.emplace_back(state.still ? state.still->size() : 0);
    mStates.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) >= 0;
}

void Animator::AddTransition(Transition transition) {
    mTransitions.push_back(std::move(transition));
}

int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < mStates.size(); ++i) {
        if (mStates[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindToPlay(std::string_view state, int layer) const {
    assert(layer == 0 && "only layer 0 exists");
    static_cast<void>(layer);
    const int index = Find(state);
    if (index < 0) {
        Log::Warning("Animator.Play: state \"" + std::string(state) + "\" not found on " +
                     GetGameObject().Name());
    }
    return index;
}

// Leaves the pose to the next Update. An unknown name logs a warning and lets the current state
// run on.
void Animator::Play(std::string_view state, int layer) {
    if (const int index = FindToPlay(state, layer); index >= 0) {
        Enter(index, 0.0f);
    }
}

// Writes the pose at once, unlike the overload without a time. A share of 0.5 starts a 2-second
// state at 1 second, and a negative one counts as 0.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (const int index = FindToPlay(state, layer); index >= 0) {
        Enter(index,
              std::max(0.0f, normalizedTime) * mStates[static_cast<std::size_t>(index)].length);
        ApplyPose();
    }
}

void Animator::Enter(int state, float time) {
    mCurrent = state;
    mStateTime = time;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    assert(layer == 0 && "only layer 0 exists");
    static_cast<void>(layer);
    if (mCurrent < 0) {
        return {};
    }
    const State& state = mStates[static_cast<std::size_t>(mCurrent)];
    StateInfo info{state.name, state.length, state.speed};
    // Not wrapped: 5 seconds into a 2-second loop this reads 2.5. A state without length reports
    // 1, which avoids a division by zero.
    info.normalizedTime = state.length > 0.0f ? mStateTime / state.length : 1.0f;
    info.speedMultiplier = state.speedParameter.empty() ? 1.0f : GetFloat(state.speedParameter);
    return info;
}

// Setting a trigger again before it is used changes nothing, so it still fires once.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) {
        mTriggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(mTriggers, [name](const std::string& trigger) { return trigger == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(mTriggers.begin(), mTriggers.end(), name) != mTriggers.end();
}

void Animator::SetFloat(std::string_view name, float value) {
    mFloats[std::string(name)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const auto found = mFloats.find(std::string(name));
    return found != mFloats.end() ? found->second : 0.0f;
}

// Needs a current state. A speed parameter that was not set reads as 0 and holds the state still.
float Animator::Rate() const {
    const State& state = mStates[static_cast<std::size_t>(mCurrent)];
    return state.speed * (state.speedParameter.empty() ? 1.0f : GetFloat(state.speedParameter));
}

// Transitions are tried in the order they were added, and at most one fires per call. An empty
// from matches whatever plays, even nothing. The trigger is cleared only when the target state
// exists; otherwise it stays set for another transition or a later frame.
bool Animator::FireTransitions() {
    const std::string_view current =
        mCurrent >= 0 ? std::string_view(mStates[static_cast<std::size_t>(mCurrent)].name)
                      : std::string_view();
    for (const auto& transition : mTransitions) {
        if (!transition.from.empty() && transition.from != current) {
            continue;
        }
        if (!IsTriggerSet(transition.trigger)) {
            continue;
        }
        const int target = Find(transition.to);
        if (target < 0) {
            continue;
        }
        ResetTrigger(transition.trigger);
        Enter(target, 0.0f);
        return true;
    }
    return false;
}

void Animator::Update() {
    // A state entered by a transition first shows its pose at time 0; its time starts to move with
    // the next Update.
    if (FireTransitions()) {
        ApplyPose();
        return;
    }
    if (mCurrent < 0) {
        return;
    }
    const State& state = mStates[static_cast<std::size_t>(mCurrent)];
    const float speed = state.ambient ? AmbientMotion::Speed() : 1.0f;
    if (speed == 0.0f) {
        ApplyPose();  // a state entered by Play has its pose although its time stands still
        return;
    }
    mStateTime += Time::DeltaTime() * Rate() * speed;
    const bool ended = !state.loop && mStateTime >= state.length;
    // Written before the next state is entered, so that things the next state does not animate are
    // left on their final values.
    ApplyPose();
    if (ended && !state.next.empty()) {
        // A next state that is missing, or is this one again, leaves the last pose standing.
        if (const int next = Find(state.next); next >= 0 && next != mCurrent) {
            // Carry the overshoot, so chained states keep their total length.
            const float overshoot = mStateTime - state.length;
            // At 0.34 seconds into a state of 0.30, the next one begins at 0.04. Only one step is
            // taken per Update, so a next state that is already over as well is left in a later
            // one.
            Enter(next, std::max(0.0f, overshoot));
            ApplyPose();
        }
    }
}

void Animator::ApplyPose() {
    if (mCurrent < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(mCurrent);
    const State& state = mStates[index];
    float time = mStateTime;
    // Only the sampled time is folded while mStateTime keeps growing: 5 seconds into a 2-second
    // loop samples at 1. A loop of zero length takes the other branch, as fmod by zero yields no
    // number. There the time stops at the length, which holds the last pose.
    if (state.loop && state.length > 0.0f) {
        time = std::fmod(time, state.length);
    } else {
        time = std::min(time, state.length);
    }
    // Asked anew for each pose, so a change of the reduced-motion setting shows with the next one.
    // Tracks and targets have to follow the same answer, since the two lists may differ in size.
    const bool still = IsStill(state);
    const std::vector<Track>& tracks = still ? *state.still : state.tracks;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (const Target* target = Resolve(index, t, still)) {
            Apply(*target, tracks[t].property, Sample(tracks[t], time));
        }
    }
}

bool Animator::IsStill(const State& state) const {
    return state.still.has_value() && AmbientMotion::IsReduced();
}

// Finds the track's object on first use and remembers the result, even a failed one, so a missing
// object is warned about once per track and its track is skipped from then on.
const Animator::Target* Animator::Resolve(std::size_t state, std::size_t track, bool still) {
    Target& target = (still ? mStillTargets : mTargets)[state][track];
    const Track& animated = (still ? *mStates[state].still : mStates[state].tracks)[track];
    if (!target.found) {
        target.found = true;
        GameObject* object = &GetGameObject();
        std::string_view path = animated.path;
        // Takes one name per round: "Panel/Icon" finds the child Panel, then Icon under it. An
        // empty path skips the loop and means the animator's own object.
        while (object != nullptr && !path.empty()) {
            const std::size_t slash = path.find('/');
            object = object->FindChild(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        if (object == nullptr) {
            Log::Warning("Animator: no object \"" + animated.path + "\" under " +
                         GetGameObject().Name() + " for state \"" + mStates[state].name + "\"");
        }
        target.object = object;
    }
    if (target.object == nullptr) {
        return nullptr;
    }
    // Components are only ever added, so the same count means the same components.
    if (target.components != target.object->ComponentCount()) {
        target.components = target.object->ComponentCount();
        target.group = target.object->GetComponent<CanvasGroup>();
        target.sprite = target.object->GetComponent<SpriteRenderer>();
        target.graphic = target.object->GetComponent<Graphic>();
        target.particles = target.object->GetComponent<ParticleSystemRenderer>();
    }
    return &target;
}

void Animator::OnCloned(const CloneMap&) {
    // The copy animates its own children: find them again.
    for (auto* all : {&mTargets, &mStillTargets}) {
        for (auto& targets : *all) {
            // The slots are reset in place and not removed, because Resolve indexes them by track
            // and their number has to stay.
            std::fill(targets.begin(), targets.end(), Target{});
        }
    }
}

}  // namespace Engine
