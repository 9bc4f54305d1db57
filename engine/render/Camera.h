#pragma once

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// An orthographic camera looking down the z axis from its object's position. OrthographicSize
// is half the visible height in world units; the width follows the screen's aspect.
class Camera : public Behaviour {
public:
    // The first active and enabled camera marked as main, or null.
    static Camera* Main();

    bool IsMain() const { return mIsMain; }
    void SetIsMain(bool isMain) { mIsMain = isMain; }
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) { mOrthographicSize = size; }
    float Aspect() const;

    // Screen pixels (origin bottom left) to world units and back; z is kept.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units to clip space (-1 … 1) for the current screen.
    Affine WorldToClip() const;

    // What the frame is cleared to when this is the main camera.
    Color BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(Color color) { mBackgroundColor = color; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool mIsMain = true;
    float mOrthographicSize = 5.0f;
    Color mBackgroundColor{0.1f, 0.1f, 0.14f, 1.0f};
};

}  // namespace Engine
