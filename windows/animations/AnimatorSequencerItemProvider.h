#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Frame::Animations {

// Scene data for laying out a sequencer's steps over the children of Root: a group, a first
// offset, the step between offsets and their order. Nothing reads it while the game runs.
class AnimatorSequencerItemProvider : public Engine::Component {
public:
    enum class Orders : std::int32_t { Down = 0, Up = 1, Random = 2 };

    AnimatorSequencerItemProvider() = default;
    AnimatorSequencerItemProvider(const AnimatorSequencerItemProvider&) = default;

    Engine::Transform* Root() const { return mRoot; }
    void SetRoot(Engine::Transform* root) { mRoot = root; }
    std::int32_t Group() const { return mGroup; }
    void SetGroup(std::int32_t group) { mGroup = group; }
    float Offset() const { return mOffset; }
    void SetOffset(float offset) { mOffset = offset; }
    float Step() const { return mStep; }
    void SetStep(float step) { mStep = step; }
    Orders Order() const { return mOrder; }
    void SetOrder(Orders order) { mOrder = order; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Transform* mRoot = nullptr;
    std::int32_t mGroup = 0;
    float mOffset = 0.0f;
    float mStep = 0.05f;
    Orders mOrder = Orders::Down;
};

inline void AnimatorSequencerItemProvider::OnCloned(const Engine::CloneMap& map) {
    if (mRoot != nullptr) {
        mRoot = &map.Map(&mRoot->GetGameObject())->GetTransform();
    }
}

}  // namespace Frame::Animations
