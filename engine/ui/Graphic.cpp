/*
 * Gets a graphic's rectangle through EnsureRectTransform, on waking and whenever it is asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    EnsureRectTransform(GetGameObject());
}

RectTransform& Graphic::GetRectTransform() const {
    return EnsureRectTransform(GetGameObject());
}

}  // namespace Engine
