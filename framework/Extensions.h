#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class ParticleSystemRenderer;
class SpriteRenderer;
class Transform;
}  // namespace Engine

// Small helpers shared by the game. Every random draw goes through Engine::Random, so a seed
// replays the same picks.
namespace Frame::Extensions {

// A uniformly drawn element; T's empty value for an empty list.
template <class T>
T GetRandom(const std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Up to count distinct elements, drawn one by one from those not drawn yet, in drawing order;
// all of them in their own order when count is not smaller than their number.
template <class T>
std::vector<T> GetRandom(const std::vector<T>& items, int count) {
    if (count >= static_cast<int>(items.size())) {
        return items;
    }
    std::vector<T> left = items;
    std::vector<T> drawn;
    for (int i = 0; i < count && !left.empty(); ++i) {
        const auto index =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(left.size())));
        drawn.push_back(std::move(left[index]));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

// For each index from 0 up, swaps it with a uniformly drawn index.
template <class T>
void RandomizeOrder(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int j = Engine::Random::Range(0, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// Every item of a list, in order.
template <class T, class Action>
requires std::invocable<Action&, T&> std::vector<T>
&For(std::vector<T>& list, Action action) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        action(list[i]);
    }
    return list;
}

// Every item of a list with its index, in order.
template <class T, class Action>
requires std::invocable<Action&, int, T&> std::vector<T>
&For(std::vector<T>& list, Action action) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        action(static_cast<int>(i), list[i]);
    }
    return list;
}

// The items of any other sequence, in order, up to the first empty (null) one.
template <class Range, class Action>
requires std::ranges::range<Range> Range& For(Range& items, Action action) {
    for (auto& item : items) {
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr) {
                break;
            }
        }
        action(item);
    }
    return items;
}

// Cut to size, or grown to it with copies of filler.
template <class T>
std::vector<T>& Resize(std::vector<T>& list, std::size_t size, const T& filler = T{}) {
    list.resize(size, filler);
    return list;
}

// The vector turned counter-clockwise by degrees.
Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
// Turns the animated object to a whole number of degrees in [0, 359].
Engine::Animator& RotateRandom(Engine::Animator& animator);
Engine::Vector2 ToVector2(Engine::Vector3 vector);

// Sizes the image to its sprite's pixel rectangle; nothing without a sprite.
void SetActualSize(Engine::Image& image);
void SetAlpha(Engine::SpriteRenderer& renderer, float alpha);
// The material colour of a particle renderer.
void SetAlpha(Engine::ParticleSystemRenderer& renderer, float alpha);
Engine::Color Alpha(Engine::Color color, float alpha);
// Brightens colours darker than coeff towards white by how much darker they are; brighter
// colours stay as they are.
Engine::Color Normalize(Engine::Color color, float coeff);

// The nearest transform named name, starting with the object's own and going up; null if none.
Engine::Transform* GetParentByName(Engine::GameObject& object, std::string_view name);
Engine::Transform* GetParentByName(Engine::Transform& transform, std::string_view name);

// An iPhone with the tall notched screens (long side over short side within (2.1, 2.2)).
bool IsIPhoneX();

}  // namespace Frame::Extensions
