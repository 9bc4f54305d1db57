/*
 * Renders small scenes off screen and reads single pixels back to check what ends up visible.
 * Sprites cover sorting order and activation, while canvas tests cover group alpha and rich text
 * colours. All is drawn over opaque black, so a half-transparent colour reads back as half its
 * value and alpha can be judged from the colour channels alone. Scenes are built first, stepped
 * where needed, then captured, and pixels are read from that capture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/OffscreenTest.h"

namespace {

using Engine::Color;
using Engine::GameObject;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Black{0, 0, 0, 1};

// Pixels drawn by the GLES2 device: a 128 × 128 screen, a camera 2 units high (64 pixels per
// unit) with a black background, and a white 1-unit square sprite.
class PixelTest : public Support::OffscreenTest {
protected:
    // The texture is solid white, so a sprite shows exactly its renderer's colour. 8 pixels at 8
    // pixels per unit make the square one unit wide.
    PixelTest() {
        auto* camera = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->SetBackgroundColor(Black);
        auto texture =
            std::make_shared<Engine::Texture>(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
        mAtlas = Engine::SpriteAtlas::Create("white", texture,
                                             {{"square", {0, 0, 8, 8}, {0.5f, 0.5f}, 8}});
    }

    // With the default position and no parent, the square is centred on the screen and covers 64 ×
    // 64 pixels, from about 32 to 96 on both axes. Pixel (64, 64) is then inside it and (2, 2)
    // outside.
    Engine::SpriteRenderer* Square(const char* name, Color color, int order,
                                   Engine::Vector3 at = {}, GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, parent);
        object->GetTransform().SetLocalPosition(at);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(mAtlas->GetSprite("square"));
        renderer->SetColor(color);
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // Alpha is not compared. The default tolerance allows two steps of an 8-bit channel for
    // rounding.
    static void ExpectColor(Color actual, Color expected, float tolerance = 2.0f / 255.0f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    std::shared_ptr<Engine::SpriteAtlas> mAtlas;
};

struct OrderCase {
    int redOrder;
    int greenOrder;
    Color centre;
};

class SortingPixelTest : public PixelTest, public ::testing::WithParamInterface<OrderCase> {};

// Red is created first, so with equal orders green, the later sibling, is drawn over it. The
// corner pixel shows that the squares do not fill the screen.
TEST_P(SortingPixelTest, TheHigherSortingOrderIsOnTopAndTiesFollowTheHierarchy) {
    Square("red", Red, GetParam().redOrder);
    Square("green", Green, GetParam().greenOrder);
    Capture();
    ExpectColor(Pixel(64, 64), GetParam().centre);
    ExpectColor(Pixel(2, 2), Black);
}

// The pair −5 and −6 shows that negative orders compare by value, not by magnitude: red at −5 is
// on top.
INSTANTIATE_TEST_SUITE_P(Orders, SortingPixelTest,
                         ::testing::Values(OrderCase{2, 1, Red}, OrderCase{1, 2, Green},
                                           OrderCase{0, 0, Green}, OrderCase{-5, -6, Red}));

TEST_F(PixelTest, AHiddenObjectDrawsNothingAndShowsAgainWhenActivated) {
    auto* parent = GameObject::Create("parent");
    // The square itself stays active; only its parent is switched, so the test covers inherited
    // activity.
    Square("red", Red, 0, {}, parent);
    parent->SetActive(false);
    Step();
    Capture();
    ExpectColor(Pixel(64, 64), Black);

    parent->SetActive(true);
    Step();
    Capture();
    ExpectColor(Pixel(64, 64), Red);
}

TEST_F(PixelTest, CanvasGroupAlphaMultipliesDownTheTree) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* image = GameObject::Create("Image", panel);
    image->AddComponent<Engine::Image>();
    // Both levels need stretching: the image fills the panel, which in turn has to fill the
    // canvas.
    Engine::EnsureRectTransform(*panel).Stretch();
    Engine::EnsureRectTransform(*image).Stretch();
    Step();
    Capture();
    // The white image is drawn at 0.5 × 0.5 = 0.25 alpha over black. If only the nearest group
    // counted, the result would be 0.5.
    ExpectColor(Pixel(64, 64), {0.25f, 0.25f, 0.25f, 1});
    // Near a corner, so the stretched image reaches the screen's edges with the same alpha.
    ExpectColor(Pixel(1, 126), {0.25f, 0.25f, 0.25f, 1});
}

TEST_F(PixelTest, RichTextColoursAndAlphaLandOnTheirGlyphs) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* label = GameObject::Create("Label", canvas);
    auto* text = label->AddComponent<Engine::Text>();
    Engine::EnsureRectTransform(*label).Stretch();
    text->SetFont(Support::BundledFont());
    text->SetFontSize(48.0f);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Four equal glyphs, each under a different state: red, plain white, green with its alpha in
    // the last two digits, and white after an alpha tag. 0x80 is 128 / 255 ≈ 0.5, so over black
    // the last two come out at half brightness.
    text->SetText("<color=#ff0000>I</color>I<color=#00ff0080>I</color><alpha=#80>I");
    Capture();

    // Laid out in the label's own rectangle, so the quads match where the glyphs were drawn. The
    // tags yield no glyphs, which leaves four.
    const auto& glyphs = text->Layout(Engine::EnsureRectTransform(*label).GetRect());
    ASSERT_EQ(glyphs.size(), 4u);
    const Color expected[4] = {Red, {1, 1, 1, 1}, {0, 0.5f, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The brightest pixel inside the glyph's quad is its stem's colour; the canvas's origin
        // is the screen's centre.
        const Engine::Rect& quad = glyphs[i].quad;
        Color brightest = Black;
        for (int y = static_cast<int>(quad.y); y <= static_cast<int>(quad.YMax()); ++y) {
            for (int x = static_cast<int>(quad.x); x <= static_cast<int>(quad.XMax()); ++x) {
                // Quad coordinates run from the centre of the 128-pixel screen, so adding 64 turns
                // them into pixel positions: x = −10 is pixel 54.
                const Color c = Pixel(x + 64, y + 64);
                // Edge pixels are blended towards black, so the largest channel sum belongs to a
                // fully covered pixel. A glyph that drew nothing leaves black and fails the
                // comparison.
                if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b) {
                    brightest = c;
                }
            }
        }
        SCOPED_TRACE(i);
        ExpectColor(brightest, expected[i], 6.0f / 255.0f);
    }
}

}  // namespace
