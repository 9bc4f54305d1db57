/*
 * Refits the camera, the registered canvases and the shape rules whenever the screen size differs
 * from the last one seen. Awake creates the two camera helpers that Fit relies on, so it has to
 * run first. Canvases and rules registered after a fit wait for the next one.
 */
#include "prefabs/game/ScreenFitter.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/utils/CameraOrthoFitWidth.h"
#include "platform/utils/CameraOrthoVerticalLimit.h"
#include "prefabs/board/BoardLayout.h"
#include "prefabs/game/ScreenLayout.h"

namespace Prefabs::Main {

namespace L = Layout;

void ScreenFitter::Awake() {
    auto& object = GetGameObject();
    mCamera = object.GetComponent<Engine::Camera>();
    assert(mCamera != nullptr && "the fitter sits on the main camera");
    mFitWidth = object.AddComponent<Platform::Utils::CameraOrthoFitWidth>();
    mFitWidth->SetResolutionWidth(L::ReferencePixelsWide);
    mFitWidth->SetResolutionHeight(L::ReferencePixelsHigh);
    mFitWidth->SetOrthographicSize(Prefabs::Board::Layout::CameraSize);
    mVerticalLimit = object.AddComponent<Platform::Utils::CameraOrthoVerticalLimit>();
    mVerticalLimit->SetPixelsPerUnit(L::ReferencePixelsPerUnit);
    mVerticalLimit->SetResolutionHeight(L::ReferencePixelsHigh);
}

void ScreenFitter::Update() {
    // The stored size starts at zero, so the first update with a real screen size fits too.
    if (Engine::Screen::Width() != mWidth || Engine::Screen::Height() != mHeight) {
        Fit();
    }
}

void ScreenFitter::Fit() {
    mWidth = Engine::Screen::Width();
    mHeight = Engine::Screen::Height();
    // The size is already stored, so an empty screen is skipped until it changes again.
    if (mWidth <= 0 || mHeight <= 0) {
        return;
    }
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    // Compares aspect ratios without dividing: 1080 × 2400 gives 1036800 <= 1296000, so it counts
    // as taller.
    const bool isTallerThanReference = width * L::Reference.y <= height * L::Reference.x;
    if (isTallerThanReference) {
        mFitWidth->Initialize();
    } else {
        mCamera->SetOrthographicSize(Prefabs::Board::Layout::CameraSize);
    }
    // Runs last of the camera steps, as it limits the size set just above.
    mVerticalLimit->Initialize();

    // The smaller ratio makes both sides fit: 1080 × 2400 gives min(2, 2.5) = 2.
    const float scale = std::min(width / L::Reference.x, height / L::Reference.y);
    for (Engine::Canvas* canvas : mCanvases) {
        canvas->SetConstantScaleFactor(scale);
    }
    const bool isWide = width >= height * L::WideScreenAspect;
    for (const ShapeRule& rule : mShapeRules) {
        rule(isWide);
    }
}

}  // namespace Prefabs::Main
