#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace Platform::Utils {

// Keeps what the camera on its object shows within the reference height: a camera that shows
// more than that height is centred at 0, one whose view pokes out above or below is moved back
// towards 0 just enough.
class CameraOrthoVerticalLimit : public Engine::Component {
public:
    CameraOrthoVerticalLimit() = default;
    CameraOrthoVerticalLimit(const CameraOrthoVerticalLimit&) = default;

    std::int32_t PixelsPerUnit() const { return mPixelsPerUnit; }
    void SetPixelsPerUnit(std::int32_t pixels) { mPixelsPerUnit = pixels; }
    std::int32_t ResolutionHeight() const { return mResolutionHeight; }
    void SetResolutionHeight(std::int32_t height) { mResolutionHeight = height; }

    // The scene calls it once the camera has its size.
    void Initialize() { UpdateCameraPosition(); }
    void UpdateCameraPosition();

private:
    std::int32_t mPixelsPerUnit = 83;
    std::int32_t mResolutionHeight = 2272;
};

}  // namespace Platform::Utils
