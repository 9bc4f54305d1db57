#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// An alpha that multiplies down the tree into sprite renderers, as a canvas group's does into
// UI graphics: fades a whole object of several sprites whose own alphas are animated.
class SpriteGroup : public Behaviour {
public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }

private:
    float mAlpha = 1.0f;
};

}  // namespace Engine
