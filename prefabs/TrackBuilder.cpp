/*
 * Turns short lists of (time, value) pairs into animator tracks, and tracks into states. The
 * property helpers go through Build, which widens each value into the four numbers of a keyframe;
 * State and Still take finished tracks and move them in.
 */
#include "prefabs/TrackBuilder.h"

namespace Prefabs {
namespace {

using Engine::Animator;

// value(v) gives the keyframe's four numbers for the pair's value v.
template <class Value>
Animator::Track Build(std::string path, Animator::Property property, const Keys& keys,
                      Value value) {
    Animator::Track track{std::move(path), property, {}};
    for (const auto& [time, v] : keys) {
        track.keys.push_back({time, value(v)});
    }
    return track;
}

std::array<float, 4> FirstOnly(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}

}  // namespace

Animator::Track Alpha(std::string path, const Keys& keys) {
    return Build(std::move(path), Animator::Property::Alpha, keys, FirstOnly);
}

Animator::Track Scale(std::string path, const Keys& keys) {
    return Build(std::move(path), Animator::Property::Scale, keys, [](float v) {
        // The value drives x and y while z stays 1: a key of 0.5 becomes {0.5, 0.5, 1, 0}.
        return std::array<float, 4>{v, v, 1.0f, 0.0f};
    });
}

Animator::Track Rotation(std::string path, const Keys& keys) {
    return Build(std::move(path), Animator::Property::Rotation, keys, FirstOnly);
}

Animator::Track Active(std::string path, const Keys& keys) {
    auto track = Build(std::move(path), Animator::Property::Active, keys, FirstOnly);
    // Without the step, keys of 1 at 0 s and 0 at 0.6 s, blended linearly, would pass 0.5 at 0.3 s
    // and switch the object off early.
    track.step = true;
    return track;
}

Animator::State State(std::string name, float length, std::vector<Animator::Track> tracks,
                      std::string next, bool loop) {
    Animator::State state;
    state.name = std::move(name);
    state.length = length;
    state.tracks = std::move(tracks);
    state.next = std::move(next);
    state.loop = loop;
    return state;
}

Animator::State Still(Animator::State state, std::vector<Animator::Track> tracks) {
    state.still = std::move(tracks);
    return state;
}

}  // namespace Prefabs
