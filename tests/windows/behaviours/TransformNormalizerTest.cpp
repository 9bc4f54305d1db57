/*
 * Checks a component that puts a new parent between a UI element and its old parent as soon as it
 * is added, which is why no test calls Step. The wrapper takes over the element's anchors and
 * corners, while the element is centred inside it. One inactive template object serves the whole
 * scene and is gone once the scene is cleared.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "windows/behaviours/TransformNormalizer.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Frame::Behaviours::TransformNormalizer;

class TransformNormalizerTest : public Support::EngineTest {};

TEST_F(TransformNormalizerTest, WrapsTheElementInARectangleThatTakesItsPlaceAndLayout) {
    auto* panel = GameObject::Create("Panel");
    Engine::EnsureRectTransform(*panel);
    // Siblings on both sides show that the wrapper lands at the element's old index, 1, and not at
    // the end of the list.
    auto* first = GameObject::Create("First", panel);
    auto* element = GameObject::Create("Element", panel);
    auto* last = GameObject::Create("Last", panel);
    RectTransform& rect = Engine::EnsureRectTransform(*element);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({10.0f, 20.0f});
    rect.SetSizeDelta({-30.0f, -40.0f});
    element->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Taken before the component is added, since rect belongs to the element and is changed by the
    // wrapping.
    const Vector2 offsetMin = rect.OffsetMin();
    const Vector2 offsetMax = rect.OffsetMax();
    const Vector2 size = rect.SizeDelta();

    element->AddComponent<TransformNormalizer>();

    ASSERT_EQ(panel->ChildCount(), 3u);
    GameObject* wrapper = panel->Child(1);
    EXPECT_EQ(panel->Child(0), first);
    EXPECT_EQ(panel->Child(2), last);
    EXPECT_EQ(wrapper->Name(), "Normalizer");
    EXPECT_TRUE(wrapper->ActiveSelf());
    ASSERT_EQ(wrapper->ChildCount(), 1u);
    EXPECT_EQ(wrapper->Child(0), element);

    const auto* wrapperRect = wrapper->GetComponent<RectTransform>();
    ASSERT_NE(wrapperRect, nullptr);
    EXPECT_EQ(wrapperRect->AnchorMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(wrapperRect->AnchorMax(), (Vector2{1.0f, 0.5f}));
    EXPECT_EQ(wrapperRect->Pivot(), (Vector2{0.5f, 0.5f}));
    // Corners are compared because the wrapper's pivot is the centre instead of the element's (0,
    // 1), so the same rectangle can have another anchored position.
    EXPECT_EQ(wrapperRect->OffsetMin(), offsetMin) << "the same corners as the element had";
    EXPECT_EQ(wrapperRect->OffsetMax(), offsetMax);

    EXPECT_EQ(rect.AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0f, 0.0f}));
    // The size delta keeps its numbers, (-30, -40), although the anchors went from stretched to a
    // single point.
    EXPECT_EQ(rect.SizeDelta(), size);
    EXPECT_EQ(element->GetTransform().LocalScale(), (Engine::Vector3{2.0f, 2.0f, 1.0f}))
        << "its local values move with it";
}

TEST_F(TransformNormalizerTest, OneInactiveTemplateServesEveryElementOfTheScene) {
    EXPECT_EQ(TransformNormalizer::Template(), nullptr);
    auto* root = GameObject::Create("Root");
    root->AddComponent<TransformNormalizer>();  // no parent: nothing to wrap
    // The template is made even though root has no parent to be wrapped under.
    GameObject* normalizer = TransformNormalizer::Template();
    ASSERT_NE(normalizer, nullptr);
    EXPECT_EQ(normalizer->Name(), "Normalizer");
    EXPECT_FALSE(normalizer->ActiveSelf());
    EXPECT_EQ(root->Parent(), nullptr);

    auto* panel = GameObject::Create("Panel");
    GameObject::Create("A", panel)->AddComponent<TransformNormalizer>();
    GameObject::Create("B", panel)->AddComponent<TransformNormalizer>();
    EXPECT_EQ(TransformNormalizer::Template(), normalizer);
    // Still two children: each wrapper replaced its element in the list instead of joining it.
    EXPECT_EQ(panel->ChildCount(), 2u);
    EXPECT_EQ(panel->Child(0)->Child(0)->Name(), "A");
    EXPECT_EQ(panel->Child(1)->Child(0)->Name(), "B");

    // A new scene makes its own.
    Engine::Scene::Clear();
    EXPECT_EQ(TransformNormalizer::Template(), nullptr);
    GameObject::Create("C", GameObject::Create("Panel"))->AddComponent<TransformNormalizer>();
    EXPECT_NE(TransformNormalizer::Template(), nullptr);
}

}  // namespace
