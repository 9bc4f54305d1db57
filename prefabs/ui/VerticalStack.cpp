/*
 * Stacks the active children from the top edge down and fits the object's height to them: with a
 * spacing of 10, heights 64 and 96 start at 0 and -74 and give 170.
 */
#include "prefabs/ui/VerticalStack.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Prefabs::UI {

void VerticalStack::Arrange() {
    Engine::GameObject& self = GetGameObject();
    float y = 0.0f;
    bool isFirst = true;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Engine::GameObject* child = self.Child(i);
        if (!child->ActiveSelf()) {
            continue;
        }
        auto& rect = Engine::EnsureRectTransform(*child);
        // Inactive children add neither height nor a gap.
        if (!isFirst) {
            y -= Spacing;
        }
        isFirst = false;
        const float height = rect.SizeDelta().y;
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetAnchoredPosition({0.0f, y});
        y -= height;
    }
    auto& own = Engine::EnsureRectTransform(self);
    // Without active children the height becomes 0.
    own.SetSizeDelta({own.SizeDelta().x, -y});
}

}  // namespace Prefabs::UI
