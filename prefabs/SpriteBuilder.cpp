/*
 * Builds a child object with a sprite renderer in one call and hands the renderer back, so a
 * caller can adjust it further or reach its object.
 */
#include "prefabs/SpriteBuilder.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Prefabs {

Engine::SpriteRenderer* AddSprite(Engine::GameObject& parent, const std::string& name,
                                  const Engine::SpriteAtlas& atlas, const char* sprite,
                                  Engine::Vector2 at, float scale, int order, Engine::Color color) {
    auto* object = Engine::GameObject::Create(name, &parent);
    // Position and scale are local, so a parent that moves or grows carries the sprite along.
    object->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    object->GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(atlas.GetSprite(sprite));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace Prefabs
