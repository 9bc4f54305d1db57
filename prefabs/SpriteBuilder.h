#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class SpriteAtlas;
class SpriteRenderer;
}  // namespace Engine

namespace Prefabs {

// A new child of parent showing one sprite of the atlas at a local position, uniformly scaled.
Engine::SpriteRenderer* AddSprite(Engine::GameObject& parent, const std::string& name,
                                  const Engine::SpriteAtlas& atlas, const char* sprite,
                                  Engine::Vector2 at, float scale, int order,
                                  Engine::Color color = {});

}  // namespace Prefabs
