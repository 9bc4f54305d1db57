/*
 * Scales the reference camera size by the reference aspect over the screen's aspect, and needs a
 * Camera on the same object.
 */
#include "platform/utils/CameraOrthoFitWidth.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Platform::Utils {

void CameraOrthoFitWidth::UpdateCameraOrthographicSize() {
    auto* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        Engine::Log::Error("[CameraOrthoFitWidth.UpdateCameraOrthographicSize] No Camera on " +
                           GetGameObject().Name());
        return;
    }
    const double width = Engine::Screen::Width();
    const double height = Engine::Screen::Height();
    // In doubles, so the integer resolutions are not cut by integer division. With the defaults, a
    // 1280 by 2840 screen gives 5 * 2840 / 2272 = 6.25.
    const double size = static_cast<double>(mResolutionWidth) /
                        ((static_cast<double>(mResolutionHeight) / height) * width) *
                        static_cast<double>(mOrthographicSize);
    camera->SetOrthographicSize(static_cast<float>(size));
}

}  // namespace Platform::Utils
