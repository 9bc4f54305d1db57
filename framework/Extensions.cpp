/*
 * Stateless helpers over engine objects: vector and colour arithmetic, in-place changes to a
 * renderer, image or animator, a walk up the scene hierarchy and a screen-shape test. Both
 * SetAlpha overloads read the current colour, pass it through Alpha and write it back, so red,
 * green and blue survive.
 */
#include "framework/Extensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Frame::Extensions {

Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) {
    // std::cos and std::sin take radians. Turning (1, 0) by 90 gives (0, 1), up to rounding.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Engine::Animator& RotateRandom(Engine::Animator& animator) {
    animator.GetTransform().SetRotationZ(static_cast<float>(Engine::Random::Range(0, 360)));
    return animator;
}

Engine::Vector2 ToVector2(Engine::Vector3 vector) {
    return {vector.x, vector.y};
}

void SetActualSize(Engine::Image& image) {
    if (const auto& sprite = image.GetSprite()) {
        image.GetRectTransform().SetSizeDelta({sprite->rect.width, sprite->rect.height});
    }
}

void SetAlpha(Engine::SpriteRenderer& renderer, float alpha) {
    renderer.SetColor(Alpha(renderer.GetColor(), alpha));
}

void SetAlpha(Engine::ParticleSystemRenderer& renderer, float alpha) {
    renderer.SetMaterialColor(Alpha(renderer.MaterialColor(), alpha));
}

Engine::Color Alpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

Engine::Color Normalize(Engine::Color color, float coeff) {
    // The mean leaves alpha out, yet alpha is raised below like the other channels. With coeff
    // 0.7, (0.2, 0.4, 0.6, 0.5) has mean 0.4, so t is 0.3 and the result is (0.44, 0.58, 0.72,
    // 0.65).
    const float d = coeff - (color.r + color.g + color.b) / 3.0f;
    if (d < 0.0f) {
        return color;
    }
    // Above 1, t would push channels past white.
    const float t = std::clamp(d, 0.0f, 1.0f);
    auto towardsWhite = [t](float channel) { return channel + (1.0f - channel) * t; };
    return {towardsWhite(color.r), towardsWhite(color.g), towardsWhite(color.b),
            towardsWhite(color.a)};
}

Engine::Transform* GetParentByName(Engine::GameObject& object, std::string_view name) {
    for (Engine::GameObject* current = &object; current != nullptr; current = current->Parent()) {
        if (current->Name() == name) {
            return &current->GetTransform();
        }
    }
    return nullptr;
}

Engine::Transform* GetParentByName(Engine::Transform& transform, std::string_view name) {
    return GetParentByName(transform.GetGameObject(), name);
}

bool IsIPhoneX() {
    if (Engine::Application::Platform() != Engine::RuntimePlatform::IPhonePlayer) {
        return false;
    }
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const float shortSide = std::min(width, height);
    // Keeps the division below from seeing a zero side.
    if (shortSide <= 0.0f) {
        return false;
    }
    // Long over short gives the same ratio in portrait and landscape: 1125 x 2436 yields about
    // 2.165, inside the bounds.
    const float ratio = std::max(width, height) / shortSide;
    return ratio > 2.1f && ratio < 2.2f;
}

}  // namespace Frame::Extensions
