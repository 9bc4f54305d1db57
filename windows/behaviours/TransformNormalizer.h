#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Frame::Behaviours {

// Wraps its UI element in a "Normalizer" rectangle that takes over the element's place and
// layout among its siblings, and centres the element in it, so that an animator can scale and
// move the element about its centre whatever its anchors and pivot were.
class TransformNormalizer : public Engine::Behaviour {
public:
    TransformNormalizer() = default;
    TransformNormalizer(const TransformNormalizer&) = default;

    // The one inactive template of every wrapper, made by the first normalizer; null before.
    static Engine::GameObject* Template() { return mNormalizer; }

protected:
    void Awake() override;

private:
    friend class NormalizerTemplateGuard;

    static Engine::GameObject* mNormalizer;
};

}  // namespace Frame::Behaviours
