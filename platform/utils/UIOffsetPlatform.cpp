/*
 * Places a UI element at start and again whenever the safe insets or the screen size differ from
 * the last ones used. Start settles the base position, Update only compares, and Apply does the
 * placing.
 */
#include "platform/utils/UIOffsetPlatform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "platform/utils/Device.h"

namespace Platform::Utils {

void UIOffsetPlatform::Start() {
    mPlaced = Engine::EnsureRectTransform(GetGameObject()).AnchoredPosition();
    if (Engine::Screen::SafeInsets() == Engine::ScreenInsets{} && Device::IsIPhoneX()) {
        mPlaced.y = static_cast<float>(mVerticalOffsetTarget);
    }
    Apply();
}

void UIOffsetPlatform::Update() {
    if (Engine::Screen::SafeInsets() != mInsets || Engine::Screen::Width() != mScreenWidth ||
        Engine::Screen::Height() != mScreenHeight) {
        Apply();
    }
}

void UIOffsetPlatform::Apply() {
    mInsets = Engine::Screen::SafeInsets();
    mScreenWidth = Engine::Screen::Width();
    mScreenHeight = Engine::Screen::Height();
    Engine::RectTransform& rect = Engine::EnsureRectTransform(GetGameObject());
    const Engine::Vector2 shift = Engine::SafeAreaShift(rect);
    // The shift is added to the stored base, not to the element's current position, so repeated
    // calls do not pile up.
    rect.SetAnchoredPosition({mPlaced.x + shift.x, mPlaced.y + shift.y});
}

}  // namespace Platform::Utils
