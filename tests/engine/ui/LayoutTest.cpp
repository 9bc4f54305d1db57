/*
 * Checks layout results against numbers worked out by hand, first for one rectangle placed
 * straight into a given parent, then for elements whose parent is a canvas. Rectangles are written
 * as x, y, width, height with y running upwards. The last test covers which sorting order a canvas
 * inside another one uses.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

struct PlaceCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
    // In the parent's coordinates.
    Vector2 expectedPivot;
    // Measured from the element's own pivot, so a pivot on the left edge gives x = 0.
    Rect expectedRect;
};

class PlaceTest : public Support::EngineTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, PutsThePivotAndSizesTheRectangleInTheParent) {
    // A parent of 400 × 200 centred on its own pivot.
    const Rect parent{-200, -100, 400, 200};
    auto* object = GameObject::Create("element");
    auto& rect = *object->AddComponent<Engine::RectTransform>();
    const PlaceCase& c = GetParam();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchored);
    rect.SetSizeDelta(c.size);
    Vector2 pivot;
    Rect own;
    // The parent rectangle is passed in and both results come back through the last two arguments,
    // so the element needs no parent object here.
    rect.Place(parent, pivot, own);
    EXPECT_EQ(pivot, c.expectedPivot);
    EXPECT_EQ(own, c.expectedRect);
}

// The size is the anchor span plus the size delta, and the rectangle starts at minus pivot times
// size. TopLeftCorner: the anchor is the parent's corner (-200, 100), and adding (5, -5) gives
// (-195, 95); pivot (0, 1) with 100 × 50 gives a start of (0, -50). StretchedWithInsets: 400 - 20
// and 200 - 40 give 380 × 160 around the middle. StretchedAcrossTheTop: the anchors meet
// vertically, so the height is the delta alone, 30, while the width is the parent's full 400.
INSTANTIATE_TEST_SUITE_P(Anchors, PlaceTest,
                         ::testing::Values(PlaceCase{"Centred",
                                                     {0.5f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {10, 20},
                                                     {100, 50},
                                                     {10, 20},
                                                     {-50, -25, 100, 50}},
                                           PlaceCase{"TopLeftCorner",
                                                     {0, 1},
                                                     {0, 1},
                                                     {0, 1},
                                                     {5, -5},
                                                     {100, 50},
                                                     {-195, 95},
                                                     {0, -50, 100, 50}},
                                           PlaceCase{"StretchedWithInsets",
                                                     {0, 0},
                                                     {1, 1},
                                                     {0.5f, 0.5f},
                                                     {0, 0},
                                                     {-20, -40},
                                                     {0, 0},
                                                     {-190, -80, 380, 160}},
                                           PlaceCase{"StretchedAcrossTheTop",
                                                     {0, 1},
                                                     {1, 1},
                                                     {0.5f, 1},
                                                     {0, 0},
                                                     {0, 30},
                                                     {0, 100},
                                                     {-200, -30, 400, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

class CanvasLayoutTest : public Support::EngineTest {};

TEST_F(CanvasLayoutTest, ARootCanvasFillsTheScreenInScaledUnits) {
    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    // This has the same shape as the screen, so width and height both ask for a factor of 2 and it
    // does not matter how the two are weighed.
    canvas->SetReferenceResolution({540, 960});
    auto* child = GameObject::Create("Child", canvasObject);
    auto& rect = *child->AddComponent<Engine::RectTransform>();
    rect.Stretch(10, 10, 10, 10);
    // 1080 × 1920 against 540 × 960: twice the pixels per unit.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    // 1080 / 2 by 1920 / 2, centred on the pivot.
    EXPECT_EQ(canvasObject->GetComponent<Engine::RectTransform>()->GetRect(),
              (Rect{-270, -480, 540, 960}));
    // Ten units come off each side: 540 - 20 = 520 wide, starting at -270 + 10 = -260.
    EXPECT_EQ(rect.GetRect(), (Rect{-260, -470, 520, 940}));
}

TEST_F(CanvasLayoutTest, OffsetsRoundTrip) {
    auto& rect = *GameObject::Create("element")->AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.25f, 0.75f});
    rect.SetOffsetMin({10, 20});
    // Setting this corner must leave the other where it was put, even with a pivot off the centre.
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
    // Under stretched anchors the size delta is the upper offset minus the lower one: -30 - 10 =
    // -40 and -40 - 20 = -60.
    EXPECT_EQ(rect.SizeDelta(), (Vector2{-40, -60}));
}

TEST_F(CanvasLayoutTest, NestedCanvasesTakeTheirOwnOrderOnlyWhenOverriding) {
    auto* root = GameObject::Create("Root");
    auto* rootCanvas = root->AddComponent<Engine::Canvas>();
    rootCanvas->SetSortingOrder(3);
    auto* nested = GameObject::Create("Nested", root)->AddComponent<Engine::Canvas>();
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->RootCanvas(), rootCanvas);
    EXPECT_FALSE(nested->IsRootCanvas());
    // The nested canvas keeps its own 9, but the root's 3 counts until overriding is switched on.
    EXPECT_EQ(nested->EffectiveSortingOrder(), 3);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 9);
}

}  // namespace
