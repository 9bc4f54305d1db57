/*
 * Keeps a list of the enabled cameras and converts between screen pixels, world units and clip
 * space for one of them. The enable and disable hooks maintain the list that Main searches. The
 * conversions share one model: the object's position is the centre of the view, and half the
 * height times the aspect gives half the width.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// Holds plain pointers in the order of enabling, which decides between several main cameras.
// OnDisable has to run before a camera is destroyed, or Main would read a dangling pointer.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->mIsMain) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 center = GetTransform().Position();
    const float halfHeight = mOrthographicSize;
    const float halfWidth = halfHeight * Aspect();
    // Maps 0 … width to -1 … 1. On a 1920 x 1080 screen with size 5, x = 1440 gives u = 0.5, about
    // 4.44 units right of the centre.
    const float u = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float v = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    return {center.x + u * halfWidth, center.y + v * halfHeight, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 center = GetTransform().Position();
    const float halfHeight = mOrthographicSize;
    const float halfWidth = halfHeight * Aspect();
    const float u = (world.x - center.x) / halfWidth;
    const float v = (world.y - center.y) / halfHeight;
    return {(u + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (v + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), world.z};
}

Affine Camera::WorldToClip() const {
    const Vector3 center = GetTransform().Position();
    const float halfHeight = mOrthographicSize;
    const float halfWidth = halfHeight * Aspect();
    // A zero size would divide by zero below; the zero map collapses everything to one point
    // instead.
    if (halfHeight == 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {1.0f / halfWidth,      0.0f, 0.0f, 1.0f / halfHeight, -center.x / halfWidth,
            -center.y / halfHeight};
}

}  // namespace Engine
