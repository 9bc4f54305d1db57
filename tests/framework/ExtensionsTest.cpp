/*
 * Checks the free helpers in Frame::Extensions: random picks and shuffles, iteration and resizing
 * of lists, vector and colour math, and small changes to scene components. Most cases call a
 * helper on a plain value and compare the result, while the component cases first build game
 * objects and read the change back from them. The random cases draw from Engine::Random, whose
 * seed fixes the sequence. The platform case sets the global Application and Screen state before
 * it asks the helper.
 */
#include "framework/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

namespace Ext = Frame::Extensions;

class ExtensionsTest : public Support::EngineTest {};

// First has the value zero, which makes it the empty value of this enum.
enum class Kind { First, Second };

TEST_F(ExtensionsTest, GetRandomOfAnEmptyListIsTheEmptyValue) {
    EXPECT_EQ(Ext::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Ext::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(Ext::GetRandom(std::vector<Kind>{}), Kind::First);
    EXPECT_EQ(Ext::GetRandom(std::vector<int>{9}), 9);
}

TEST_F(ExtensionsTest, GetRandomCountDrawsDistinctItemsUniformlyOrGivesAllInOrder) {
    const std::vector<int> items{10, 20, 30, 40};
    EXPECT_EQ(Ext::GetRandom(items, 4), items);
    // Asking for more items than there are is no error: the whole list comes back in its own
    // order, not shuffled.
    EXPECT_EQ(Ext::GetRandom(items, 9), items);
    EXPECT_TRUE(Ext::GetRandom(items, 0).empty());

    // The counters are indexed by item / 10, so items 10 to 40 use slots 1 to 4 and slot 0 stays
    // unused.
    std::vector<int> picked(5, 0);
    std::vector<int> firstDrawn(5, 0);
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i) {
        const auto two = Ext::GetRandom(items, 2);
        ASSERT_EQ(two.size(), 2u);
        ASSERT_NE(two[0], two[1]);
        for (const int item : two) {
            ASSERT_NE(std::find(items.begin(), items.end(), item), items.end());
            ++picked[static_cast<std::size_t>(item / 10)];
        }
        ++firstDrawn[static_cast<std::size_t>(two[0] / 10)];
    }
    // Each item is in half of the draws and first in a quarter (a fixed seed: no flakiness).
    for (int item = 1; item <= 4; ++item) {
        // With 4000 draws an item is expected 2000 times overall and 1000 times in first place,
        // and both may be off by 200.
        EXPECT_NEAR(picked[static_cast<std::size_t>(item)], Draws / 2, Draws / 20) << item;
        EXPECT_NEAR(firstDrawn[static_cast<std::size_t>(item)], Draws / 4, Draws / 20) << item;
    }
}

TEST_F(ExtensionsTest, SameSeedGivesTheSamePicksAndShuffle) {
    auto run = [] {
        // Seeding inside the lambda makes each run begin at the same point of the random sequence.
        Engine::Random::Seed(77);
        std::vector<int> list{1, 2, 3, 4, 5, 6};
        Ext::RandomizeOrder(list);
        // The picks are appended to the shuffled list, so one comparison covers the shuffle, the
        // single pick and the draw of three: 6 + 1 + 3 = 10 items.
        list.push_back(Ext::GetRandom(list));
        for (const int item : Ext::GetRandom(list, 3)) {
            list.push_back(item);
        }
        return list;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    // Only the first six items are the shuffle itself. Sorted, they must be the original items, so
    // none was lost or doubled.
    std::vector<int> shuffled(first.begin(), first.begin() + 6);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ExtensionsTest, ForOverASequenceStopsAtTheFirstEmptyItemButAListDoesNot) {
    int a = 1;
    int b = 2;
    std::list<int*> items{&a, nullptr, &b};
    std::vector<int> seen;
    // Comparing addresses shows that For returns the sequence it was given. The callback
    // dereferences the item without a check, which holds because the walk ends at the null item.
    EXPECT_EQ(&Ext::For(items, [&](int* item) { seen.push_back(*item); }), &items);
    EXPECT_EQ(seen, (std::vector<int>{1}));

    std::vector<int*> list{&a, nullptr, &b};
    int calls = 0;
    // A vector takes the list form, which also visits null items, so this callback must not touch
    // its argument.
    Ext::For(list, [&](int*) { ++calls; });
    EXPECT_EQ(calls, 3);
    std::vector<int> indexes;
    // A callback with two parameters receives the position as well, and null items count in the
    // numbering.
    Ext::For(list, [&](int index, int*) { indexes.push_back(index); });
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
}

TEST_F(ExtensionsTest, ResizeCutsOrFills) {
    std::vector<std::string> list{"a", "b", "c"};
    // Resize changes the list in place, so each call goes on from the one before: cut to one item,
    // fill up to three with the given text, then up to four with the default value.
    EXPECT_EQ(Ext::Resize(list, 1), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Ext::Resize(list, 3, std::string("z")), (std::vector<std::string>{"a", "z", "z"}));
    EXPECT_EQ(Ext::Resize(list, 4), (std::vector<std::string>{"a", "z", "z", ""}));
}

TEST_F(ExtensionsTest, VectorAndTransformHelpers) {
    // Positive degrees turn counter-clockwise, so (1, 0) by 90 becomes (0, 1) within rounding.
    const auto turned = Ext::Rotate({1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    EXPECT_EQ(Ext::ToVector2({1.0f, 2.0f, 3.0f}), (Engine::Vector2{1.0f, 2.0f}));

    auto* board = Engine::GameObject::Create("Board");
    auto* cell = Engine::GameObject::Create("Cell", board);
    auto* item = Engine::GameObject::Create("Item", cell);
    EXPECT_EQ(Ext::GetParentByName(*item, "Board"), &board->GetTransform());
    // The search begins at the object itself, so Item finds its own transform. It only goes
    // upwards, so Cell does not find its child.
    EXPECT_EQ(Ext::GetParentByName(item->GetTransform(), "Item"), &item->GetTransform());
    EXPECT_EQ(Ext::GetParentByName(*cell, "Item"), nullptr);

    auto* animator = item->AddComponent<Engine::Animator>();
    std::set<float> angles;
    for (int i = 0; i < 200; ++i) {
        const float angle = Ext::RotateRandom(*animator).GetTransform().RotationZ();
        EXPECT_EQ(angle, std::floor(angle));
        EXPECT_GE(angle, 0.0f);
        EXPECT_LE(angle, 359.0f);
        angles.insert(angle);
    }
    // If all 360 whole degrees are equally likely, 200 draws give about 154 different ones, so
    // more than 100 shows a wide spread without being a tight limit.
    EXPECT_GT(angles.size(), 100u);
}

TEST_F(ExtensionsTest, ColourHelpers) {
    EXPECT_EQ(Ext::Alpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.4f), (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));

    // Dark colours go towards white by how much darker than coeff they are; bright ones stay.
    const auto black = Ext::Normalize({0.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    // Black has a mean of 0, which is 0.5 below coeff, so each channel goes half of the way to 1
    // and alpha keeps its value.
    EXPECT_FLOAT_EQ(black.r, 0.5f);
    EXPECT_FLOAT_EQ(black.b, 0.5f);
    EXPECT_FLOAT_EQ(black.a, 1.0f);
    const Engine::Color blue{6.0f / 255.0f, 54.0f / 255.0f, 238.0f / 255.0f, 1.0f};
    const auto glow = Ext::Normalize(blue, 0.5f);
    // The mean of the three channels is about 0.39, so d is about 0.11 and red rises from about
    // 0.024 to 0.131.
    const float d = 0.5f - (blue.r + blue.g + blue.b) / 3.0f;
    EXPECT_FLOAT_EQ(glow.r, blue.r + (1.0f - blue.r) * d);
    const Engine::Color bright{0.9f, 0.8f, 0.7f, 0.5f};
    // The mean here is 0.8, above the 0.5 asked for, so the colour comes back unchanged, alpha
    // included.
    EXPECT_EQ(Ext::Normalize(bright, 0.5f), bright);

    auto* renderer = Engine::GameObject::Create("Glow")->AddComponent<Engine::SpriteRenderer>();
    renderer->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Ext::SetAlpha(*renderer, 0.25f);
    EXPECT_EQ(renderer->GetColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    auto* particles =
        Engine::GameObject::Create("Stars")->AddComponent<Engine::ParticleSystemRenderer>();
    particles->SetMaterialColor({1.0f, 0.5f, 0.0f, 1.0f});
    // For a particle renderer the alpha goes into the material colour, and the other channels
    // stay.
    Ext::SetAlpha(*particles, 0.0f);
    EXPECT_EQ(particles->MaterialColor(), (Engine::Color{1.0f, 0.5f, 0.0f, 0.0f}));
}

TEST_F(ExtensionsTest, ActualSizeIsTheSpritesPixelRectangle) {
    auto* image = Engine::GameObject::Create("Artifact")->AddComponent<Engine::Image>();
    const Engine::Vector2 before = image->GetRectTransform().SizeDelta();
    Ext::SetActualSize(*image);  // no sprite: unchanged
    EXPECT_EQ(image->GetRectTransform().SizeDelta(), before);
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->rect = {0.0f, 0.0f, 40.0f, 24.0f};
    // The scale must not matter: divided by it, the size would be 0.8 by 0.48 instead of 40 by 24.
    sprite->pixelsPerUnit = 50.0f;
    image->SetSprite(sprite);
    Ext::SetActualSize(*image);
    EXPECT_EQ(image->GetRectTransform().SizeDelta(), (Engine::Vector2{40.0f, 24.0f}));
}

TEST_F(ExtensionsTest, IPhoneXIsATallIPhoneOnly) {
    struct Case {
        Engine::RuntimePlatform platform;
        int width;
        int height;
        bool expected;
    };
    // 1125 by 2436 has a ratio of about 2.17 and counts in both orientations. 1080 by 1920, at
    // 1.78, is too squat, and 1000 by 2300, at 2.3, fails too, so being tall is not enough by
    // itself.
    const std::vector<Case> cases = {
        {Engine::RuntimePlatform::IPhonePlayer, 1125, 2436, true},
        {Engine::RuntimePlatform::IPhonePlayer, 2436, 1125, true},
        {Engine::RuntimePlatform::IPhonePlayer, 1080, 1920, false},
        {Engine::RuntimePlatform::IPhonePlayer, 1000, 2300, false},
        {Engine::RuntimePlatform::Android, 1125, 2436, false},
    };
    for (const auto& test : cases) {
        // Platform and screen size are global, so each case sets both and inherits nothing from
        // the case before.
        Engine::Application::SetPlatform(test.platform);
        Engine::Screen::SetSize(test.width, test.height);
        EXPECT_EQ(Ext::IsIPhoneX(), test.expected) << test.width << "x" << test.height;
    }
}

}  // namespace
