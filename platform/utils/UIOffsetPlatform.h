#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Platform::Utils {

// Moves its UI element to VerticalOffsetTarget on the tall notched screens, once, when it
// starts; elsewhere the element stays where the scene put it.
class UIOffsetPlatform : public Engine::Behaviour {
public:
    UIOffsetPlatform() = default;
    UIOffsetPlatform(const UIOffsetPlatform&) = default;

    std::int32_t VerticalOffsetDefault() const { return mVerticalOffsetDefault; }
    void SetVerticalOffsetDefault(std::int32_t offset) { mVerticalOffsetDefault = offset; }
    std::int32_t VerticalOffsetTarget() const { return mVerticalOffsetTarget; }
    void SetVerticalOffsetTarget(std::int32_t offset) { mVerticalOffsetTarget = offset; }

protected:
    void Start() override;

private:
    std::int32_t mVerticalOffsetDefault = 0;
    std::int32_t mVerticalOffsetTarget = 0;
};

}  // namespace Platform::Utils
