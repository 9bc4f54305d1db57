#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine
namespace Platform::Utils {
class CameraOrthoFitWidth;
class CameraOrthoVerticalLimit;
}  // namespace Platform::Utils

namespace Prefabs::Main {

// Fits the game to the screen's shape, at start and whenever the window is resized, so that the
// whole board and every control stay visible on any screen:
// - the camera: on a screen at least as tall as the reference (9:16 and taller phones) it keeps
//   the reference width (CameraOrthoFitWidth); on a wider one (a tablet, a desktop window) it
//   keeps the reference height instead, so nothing is cut off at the top or bottom; then
//   CameraOrthoVerticalLimit keeps the view within the reference height;
// - the canvases: scaled so that the 540 × 960 reference fits, which keeps one world unit at
//   the same number of canvas units as the camera, so UI anchored at the centre stays against
//   the board;
// - the shape rules: each is told whether the screen is wide (at least Layout::WideScreenAspect
//   wide for its height) and arranges its elements for it (the booster buttons go from a row
//   under the board to a column beside it, clear of the banner strip).
class ScreenFitter final : public Engine::Behaviour {
public:
    ScreenFitter() = default;
    ScreenFitter(const ScreenFitter&) = delete;

    void AddCanvas(Engine::Canvas* canvas) { mCanvases.push_back(canvas); }
    using ShapeRule = std::function<void(bool isWide)>;
    void AddShapeRule(ShapeRule rule) { mShapeRules.push_back(std::move(rule)); }

    // Fits now for the current screen size.
    void Fit();

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Camera* mCamera = nullptr;
    Platform::Utils::CameraOrthoFitWidth* mFitWidth = nullptr;
    Platform::Utils::CameraOrthoVerticalLimit* mVerticalLimit = nullptr;
    std::vector<Engine::Canvas*> mCanvases;
    std::vector<ShapeRule> mShapeRules;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace Prefabs::Main
