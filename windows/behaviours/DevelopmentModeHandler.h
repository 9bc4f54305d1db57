#pragma once

#include "engine/scene/Behaviour.h"

namespace Frame::Behaviours {

// Keeps its object only in debug builds: elsewhere it deactivates the object when created.
class DevelopmentModeHandler : public Engine::Behaviour {
public:
    DevelopmentModeHandler() = default;
    DevelopmentModeHandler(const DevelopmentModeHandler&) = default;

protected:
    void Awake() override;
};

}  // namespace Frame::Behaviours
