/*
 * Replaces the vertical anchored position on the phones that Device::IsIPhoneX reports; the target
 * is an absolute value, not added to the current one, and x is kept.
 */
#include "platform/utils/UIOffsetPlatform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/utils/Device.h"

namespace Platform::Utils {

void UIOffsetPlatform::Start() {
    if (!Device::IsIPhoneX()) {
        return;
    }
    Engine::RectTransform& rect = Engine::EnsureRectTransform(GetGameObject());
    const Engine::Vector2 position = rect.AnchoredPosition();
    rect.SetAnchoredPosition({position.x, static_cast<float>(mVerticalOffsetTarget)});
}

}  // namespace Platform::Utils
