/*
 * Compares the camera's visible height plus its distance from 0, both in reference pixels, with
 * the reference height, and changes only y. It reads the orthographic size, so that must be set
 * first.
 */
#include "platform/utils/CameraOrthoVerticalLimit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Platform::Utils {

void CameraOrthoVerticalLimit::UpdateCameraPosition() {
    auto* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        Engine::Log::Error("[CameraOrthoVerticalLimit.UpdateCameraPosition] No Camera on " +
                           GetGameObject().Name());
        return;
    }
    if (mPixelsPerUnit <= 0) {
        Engine::Log::Error(
            "[CameraOrthoVerticalLimit.UpdateCameraPosition] PixelsPerUnit must be positive");
        return;
    }
    Engine::Transform& transform = camera->GetTransform();
    Engine::Vector3 position = transform.Position();
    const float pixelsPerUnit = static_cast<float>(mPixelsPerUnit);
    const float height = static_cast<float>(mResolutionHeight);
    // The visible height in reference pixels.
    const float visible = 2.0f * camera->OrthographicSize() * pixelsPerUnit;
    if (visible > height) {
        position.y = 0.0f;
        transform.SetPosition(position);
        return;
    }
    // An offset counts twice because the view is centred: moving by y needs 2 * |y| more height to
    // stay covered.
    const float gap = height - (visible + std::abs(position.y * pixelsPerUnit * 2.0f));
    if (gap >= 0.0f) {
        return;
    }
    // Turns the excess back into units and halves it. With the defaults, size 10 and y = 5, the
    // need is 1660 + 830 = 2490, 218 too many, so y drops by about 1.31 to 3.69. As visible is at
    // most height here, the step cannot pass 0.
    const float step = std::abs(gap) / pixelsPerUnit * 0.5f;
    position.y += position.y > 0.0f ? -step : step;
    transform.SetPosition(position);
}

}  // namespace Platform::Utils
