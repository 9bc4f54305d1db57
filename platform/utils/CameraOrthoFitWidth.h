#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace Platform::Utils {

// Sizes the camera on its object so that the reference width always fills the screen's width:
// a screen taller than the reference shows more height, a wider one less.
class CameraOrthoFitWidth : public Engine::Component {
public:
    CameraOrthoFitWidth() = default;
    CameraOrthoFitWidth(const CameraOrthoFitWidth&) = default;

    std::int32_t ResolutionWidth() const { return mResolutionWidth; }
    void SetResolutionWidth(std::int32_t width) { mResolutionWidth = width; }
    std::int32_t ResolutionHeight() const { return mResolutionHeight; }
    void SetResolutionHeight(std::int32_t height) { mResolutionHeight = height; }
    // The camera size on the reference screen.
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) { mOrthographicSize = size; }

    // The scene calls it once the screen's size is known.
    void Initialize() { UpdateCameraOrthographicSize(); }
    void UpdateCameraOrthographicSize();

private:
    std::int32_t mResolutionWidth = 1280;
    std::int32_t mResolutionHeight = 2272;
    float mOrthographicSize = 5.0f;
};

}  // namespace Platform::Utils
