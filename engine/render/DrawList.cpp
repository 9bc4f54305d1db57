#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

Affine LocalAffine(const Transform& transform, Vector2 extraOffset) {
    const Vector3 position = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    return Affine::FromTrs({position.x + extraOffset.x, position.y + extraOffset.y},
                           transform.LocalRotationZ(), {scale.x, scale.y});
}

void DrawList::Build(int screenWidth, int screenHeight) {
    mItems.clear();
    mSequence = 0;
    mScreenWidth = std::max(1, screenWidth);
    mScreenHeight = std::max(1, screenHeight);
    DrawWalk world;
    if (const Camera* camera = Camera::Main()) {
        world.toClip = camera->WorldToClip();
    } else {
        world.visible = false;
    }
    for (std::size_t i = 0; i < Scene::RootCount(); ++i) {
        Walk(*Scene::Root(i), world);
    }
    std::stable_sort(mItems.begin(), mItems.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.bucket != b.bucket) {
            return a.bucket < b.bucket;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    });
}

float DrawList::SpriteAlphaAt(const GameObject& object, float parentAlpha) {
    const auto* group = object.GetComponent<SpriteGroup>();
    return group != nullptr && group->Enabled() ? parentAlpha * group->Alpha() : parentAlpha;
}

void DrawList::Walk(const GameObject& object, const DrawWalk& parent) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (const auto* layout = object.GetComponent<DrawLayout>();
        layout != nullptr && layout->Enabled()) {
        layout->LayOut(*this, parent);
        return;
    }
    const DrawWalk state{parent.toClip * LocalAffine(object.GetTransform()), parent.visible,
                         SpriteAlphaAt(object, parent.spriteAlpha)};
    if (state.visible) {
        AddDrawablesOf(object, {state.toClip, {}, 1.0f}, state.spriteAlpha, nullptr);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(*object.Child(i), state);
    }
}

void DrawList::AddDrawablesOf(const GameObject& object, const DrawContext& context,
                              float spriteAlpha, const DrawPlace* layoutPlace) {
    // Most objects draw nothing themselves: one remembered lookup passes them by.
    if (object.GetComponent<Renderable>() == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* renderable = dynamic_cast<Renderable*>(&object.ComponentAt(i));
        if (renderable == nullptr || !renderable->Enabled()) {
            continue;
        }
        DrawItem item;
        item.renderable = renderable;
        item.context = context;
        item.sequence = mSequence++;
        if (renderable->IsCanvasGraphic()) {
            if (layoutPlace == nullptr) {
                continue;  // a UI graphic outside any layout has no rectangle to draw in
            }
            static_cast<DrawPlace&>(item) = *layoutPlace;
        } else {
            item.context.alpha = spriteAlpha;  // a layout fades its own graphics only
            item.bucket = layoutPlace != nullptr ? layoutPlace->bucket : 0;
            item.order = renderable->SortingOrder();
        }
        mItems.push_back(item);
    }
}

}  // namespace Engine
