/*
 * Builds the demo scene in one pass: a camera, then one atlas painted in memory, then the board,
 * the header relic and the canvas, which all take their sprites from that atlas. The atlas
 * therefore has to exist before any of the three. Once the build is done, two things go on by
 * themselves, the looping animator and the particle system of the relic; the button's listener
 * runs on a press and rewrites its own label.
 */
#include "demos/PresentationDemo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "prefabs/SpriteBuilder.h"

namespace Demos {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Prefabs::AddSprite;

// ---- Look -----------------------------------------------------------------------------------

constexpr Color Background{0.07f, 0.06f, 0.13f, 1.0f};
constexpr Color TileColor{0.20f, 0.22f, 0.34f, 1.0f};
constexpr Color PanelColor{0.10f, 0.09f, 0.20f, 0.85f};
constexpr Color ButtonColor{0.33f, 0.73f, 0.31f, 1.0f};
constexpr Color RelicColor{1.0f, 0.82f, 0.45f, 1.0f};
constexpr Color SparkStart{1.0f, 0.93f, 0.6f, 1.0f};
// Alpha 0 at the end lets a spark fade out over its life rather than vanish at full strength.
constexpr Color SparkEnd{1.0f, 0.5f, 0.2f, 0.0f};
// Relic tints by level, lowest first.
constexpr Color LevelColors[] = {{0.62f, 0.66f, 0.78f, 1}, {0.45f, 0.85f, 0.95f, 1},
                                 {0.55f, 0.95f, 0.55f, 1}, {0.98f, 0.72f, 0.35f, 1},
                                 {0.95f, 0.42f, 0.62f, 1}, {0.72f, 0.52f, 1.0f, 1}};

// ---- Layout (world units for sprites, reference pixels for the canvas) -----------------------

constexpr float CameraSize = 5.0f;
// BoardLevels has to grow with this size. Cells left out of the table would be filled with 0,
// which is a relic of the lowest level and not an empty cell.
constexpr int BoardSize = 4;
constexpr float BoardStep = 1.12f;
constexpr Vector2 BoardCentre{0.0f, -1.2f};
constexpr Vector2 RelicPosition{0.0f, 2.35f};
constexpr Vector2 CanvasReference{540.0f, 960.0f};
constexpr float PanelHeight = 190.0f;
constexpr float PanelMargin = 24.0f;
constexpr Vector2 ButtonSize{220.0f, 76.0f};
constexpr float ButtonBottom = 56.0f;
// Which cells hold a relic, and its level: row by row from the top, -1 for empty.
constexpr int BoardLevels[BoardSize][BoardSize] = {
    {0, -1, 1, 0}, {-1, 2, -1, 1}, {3, -1, 4, -1}, {5, 2, -1, 0}};

// ---- The generated atlas -------------------------------------------------------------------

constexpr int CellPixels = 64;

// Coverage of a rounded square and of a soft disc, as alpha over white.
float RoundedSquare(float x, float y) {
    // With 64-pixel cells half is 31, so the corner circles are centred 17 pixels from the middle.
    // dx and dy tell how far a point lies beyond that inner square and are zero inside it, which
    // keeps the edges straight and rounds just the corners. On the middle row a pixel centre at
    // 0.5 gives dx 14.5 and coverage 0, while 1.5 gives 13.5 and coverage 1: the outermost ring of
    // the cell stays clear.
    const float half = CellPixels * 0.5f - 1.0f;
    const float radius = 14.0f;
    const float dx = std::max(std::abs(x - CellPixels * 0.5f) - (half - radius), 0.0f);
    const float dy = std::max(std::abs(y - CellPixels * 0.5f) - (half - radius), 0.0f);
    return std::clamp(radius + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
}

// Softness is the share of the radius over which the edge fades, and must be above zero because it
// divides. At 0.08 the disc is solid up to r 0.92 and fades over about the last 2.5 of its 31
// pixels; at 1 it falls off evenly from the centre to the rim.
float Disc(float x, float y, float softness) {
    const float r =
        std::hypot(x - CellPixels * 0.5f, y - CellPixels * 0.5f) / (CellPixels * 0.5f - 1.0f);
    return std::clamp((1.0f - r) / softness, 0.0f, 1.0f);
}

// Four 64-pixel cells side by side give an image of 256 by 64 with four bytes a pixel. A paint
// call fills one cell, and the sprite rectangles at the end use the same offsets, so a cell moved
// in one place has to move in the other. The builders below ask for the sprites by the names given
// there.
std::shared_ptr<Engine::SpriteAtlas> MakeAtlas() {
    constexpr int width = CellPixels * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * CellPixels * 4, 255);
    auto paint = [&](int cell, auto coverage, float shade) {
        for (int y = 0; y < CellPixels; ++y) {
            for (int x = 0; x < CellPixels; ++x) {
                // Sampling at pixel centres keeps the shapes symmetric: pixels 0 and 63 lie at 0.5
                // and 63.5, both 31.5 from the middle.
                const float fx = static_cast<float>(x) + 0.5f;
                const float fy = static_cast<float>(y) + 0.5f;
                auto* p = &pixels[(static_cast<std::size_t>(y) * width +
                                   static_cast<std::size_t>(cell * CellPixels + x)) *
                                  4];
                // Shade darkens the cell as y grows: with 0.35 the first row gets 254 and the last
                // 166. The colour is not multiplied by the coverage, so a soft edge keeps its
                // brightness and fades in alpha alone.
                const float light = 1.0f - shade * (fy / CellPixels);
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255.0f * light);
                p[3] = static_cast<std::uint8_t>(255.0f * coverage(fx, fy));
            }
        }
    };
    paint(0, RoundedSquare, 0.0f);
    paint(
        1, [](float x, float y) { return Disc(x, y, 0.08f); }, 0.35f);
    paint(
        2, [](float x, float y) { return Disc(x, y, 1.0f); }, 0.0f);
    paint(
        3,
        [](float x, float y) {
            // A diamond for the relic.
            const float d = (std::abs(x - CellPixels * 0.5f) + std::abs(y - CellPixels * 0.5f)) /
                            (CellPixels * 0.5f - 1.0f);
            // d reaches 1 on the diamond's outline, where the two distances add up to 31 pixels.
            // The factor 12 keeps the shape solid up to a d of 11/12 and leaves the rest as a
            // narrow soft edge.
            return std::clamp((1.0f - d) * 12.0f, 0.0f, 1.0f);
        },
        0.3f);
    auto texture =
        std::make_shared<Engine::Texture>(width, CellPixels, std::move(pixels), "DemoAtlas");
    const float c = CellPixels;
    return Engine::SpriteAtlas::Create("DemoAtlas", texture,
                                       {{"tile", {0, 0, c, c}, {0.5f, 0.5f}, c},
                                        {"orb", {c, 0, c, c}, {0.5f, 0.5f}, c},
                                        {"spark", {2 * c, 0, c, c}, {0.5f, 0.5f}, c},
                                        {"relic", {3 * c, 0, c, c}, {0.5f, 0.5f}, c}});
}

// ---- Pieces --------------------------------------------------------------------------------

void BuildBoard(const Engine::SpriteAtlas& atlas) {
    auto* board = GameObject::Create("Board");
    board->GetTransform().SetLocalPosition({BoardCentre.x, BoardCentre.y, 0.0f});
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            // Subtracting 1.5 centres the grid on its parent: the columns sit at -1.68, -0.56,
            // 0.56 and 1.68. Rows count downwards while y grows upwards, hence the reversed
            // difference, which puts row 0 at y 1.68.
            const Vector2 at{(static_cast<float>(column) - (BoardSize - 1) * 0.5f) * BoardStep,
                             ((BoardSize - 1) * 0.5f - static_cast<float>(row)) * BoardStep};
            const std::string name =
                "Cell[" + std::to_string(column) + "," + std::to_string(row) + "]";
            AddSprite(*board, name, atlas, "tile", at, 1.0f, 0, TileColor);
            // An empty cell still has its tile. The level indexes LevelColors directly, so with
            // six tints the table may hold 5 at most.
            if (const int level = BoardLevels[row][column]; level >= 0) {
                AddSprite(*board, "Relic", atlas, "orb", at, 0.8f, 1, LevelColors[level]);
            }
        }
    }
}

// The animator's tracks find Glow and Item by these names, so a child renamed here has to be
// renamed there too. The tracks set scale and alpha outright: the glow's 0.5 alpha lasts only
// until the first pose.
void BuildRelic(const Engine::SpriteAtlas& atlas) {
    auto* root = GameObject::Create("HeaderRelic");
    root->GetTransform().SetLocalPosition({RelicPosition.x, RelicPosition.y, 0.0f});
    AddSprite(*root, "Glow", atlas, "spark", {}, 2.6f, 2,
              {RelicColor.r, RelicColor.g, RelicColor.b, 0.5f});
    AddSprite(*root, "Item", atlas, "relic", {}, 1.3f, 3, RelicColor);

    // A slow breath of the glow and a turn of the item, looping.
    auto* animator = root->AddComponent<Engine::Animator>();
    // The length equals the time of the last keys, and each track ends on the value it began with,
    // so the loop wraps without a jump. At 0.5 seconds the glow is halfway to its peak, with scale
    // 2.65 and alpha 0.525.
    Engine::Animator::State idle{"Idle", 2.0f};
    idle.loop = true;
    idle.tracks = {{"Glow",
                    Engine::Animator::Property::Scale,
                    {{0.0f, {2.4f, 2.4f, 1}}, {1.0f, {2.9f, 2.9f, 1}}, {2.0f, {2.4f, 2.4f, 1}}}},
                   {"Glow",
                    Engine::Animator::Property::Alpha,
                    {{0.0f, {0.35f}}, {1.0f, {0.7f}}, {2.0f, {0.35f}}}},
                   {"Item",
                    Engine::Animator::Property::Rotation,
                    {{0.0f, {-8.0f}}, {1.0f, {8.0f}}, {2.0f, {-8.0f}}}}};
    animator->AddState(idle);
    animator->Play("Idle");

    auto* sparks = GameObject::Create("Sparks", root);
    auto* system = sparks->AddComponent<Engine::ParticleSystem>();
    auto& main = system->Main();
    // At 14 a second and lives of 0.8 to 1.6 seconds, roughly 11 to 22 sparks are alive once the
    // stream has settled. The burst of 24 at time 0 covers the time before that.
    main.rateOverTime = 14.0f;
    main.lifetimeMin = 0.8f;
    main.lifetimeMax = 1.6f;
    main.speedMin = 0.4f;
    main.speedMax = 1.1f;
    main.sizeMin = 0.12f;
    main.sizeMax = 0.3f;
    main.radius = 0.5f;
    main.startColor = SparkStart;
    main.endColor = SparkEnd;
    main.endSizeMultiplier = 0.3f;
    main.bursts = {{0.0f, 24}};
    auto* renderer = sparks->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSprite(atlas.GetSprite("spark"));
    renderer->SetSortingOrder(4);
    // A head start, so that even the first frame shows sparkles.
    system->Simulate(1.0f);
}

GameObject* UiElement(const char* name, GameObject& parent) {
    auto* object = GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    return object;
}

Engine::Text* AddText(GameObject& parent, const char* name,
                      const std::shared_ptr<Engine::Font>& font, const std::string& text,
                      float size, Engine::TextAnchor alignment) {
    auto* object = UiElement(name, parent);
    auto* label = object->AddComponent<Engine::Text>();
    label->SetFont(font);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetText(text);
    // Lets the pointer through: the button's label is stretched over its whole face and would
    // otherwise catch the press meant for the button.
    label->SetRaycastTarget(false);
    return label;
}

void BuildCanvas(const Engine::SpriteAtlas& atlas, const std::shared_ptr<Engine::Font>& font) {
    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(CanvasReference);
    canvas->SetMatchWidthOrHeight(0.5f);

    // The panel across the top: score and best, in rich text.
    auto* panel = UiElement("Panel", *canvasObject);
    auto& panelRect = Engine::EnsureRectTransform(*panel);
    // The anchors span the top edge, so the width is relative to the canvas: -48 leaves 24 units
    // free on either side, or 492 of a canvas 540 wide. With the pivot on the top edge, the offset
    // of -24 is the gap above the panel.
    panelRect.SetAnchors({0, 1}, {1, 1});
    panelRect.SetPivot({0.5f, 1});
    panelRect.SetSizeDelta({-2 * PanelMargin, PanelHeight});
    panelRect.SetAnchoredPosition({0, -PanelMargin});
    auto* panelImage = panel->AddComponent<Engine::Image>();
    panelImage->SetSprite(atlas.GetSprite("tile"));
    panelImage->SetColor(PanelColor);

    auto* title = AddText(*panel, "Title", font, "<color=#FFD27F>PELLUCORVA</color>", 46.0f,
                          Engine::TextAnchor::UpperCenter);
    Engine::EnsureRectTransform(title->GetGameObject()).Stretch(16, 16, 16, 18);
    auto* score =
        AddText(*panel, "Score", font,
                "SCORE <size=130%><color=#7FE0FF>128</color></size>   <alpha=#99>BEST 2048\n"
                "<size=70%><color=#55B950>3 Undo</color>  <color=#F2A65Aff>1 Destroy</color>  "
                "<color=#C08CFF>2 Upgrade</color>",
                30.0f, Engine::TextAnchor::LowerCenter);
    Engine::EnsureRectTransform(score->GetGameObject()).Stretch(16, 18, 16, 16);

    // The button at the bottom counts its presses.
    auto* buttonObject = UiElement("ButtonPlay", *canvasObject);
    auto& buttonRect = Engine::EnsureRectTransform(*buttonObject);
    // Both anchors meet in one point at the bottom centre, so here the size delta is the size
    // itself, 220 by 76, and the offset is the gap under the button.
    buttonRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    buttonRect.SetPivot({0.5f, 0});
    buttonRect.SetSizeDelta(ButtonSize);
    buttonRect.SetAnchoredPosition({0, ButtonBottom});
    auto* buttonImage = buttonObject->AddComponent<Engine::Image>();
    buttonImage->SetSprite(atlas.GetSprite("tile"));
    buttonImage->SetColor(ButtonColor);
    auto* label =
        AddText(*buttonObject, "Label", font, "PLAY", 40.0f, Engine::TextAnchor::MiddleCenter);
    Engine::EnsureRectTransform(label->GetGameObject()).Stretch();
    auto* button = buttonObject->AddComponent<Engine::Button>();
    button->SetTargetGraphic(buttonImage);
    // The count has to outlive this function, so the listener shares its ownership. The label is
    // held by plain pointer and sits on a child of the button that holds the listener.
    auto presses = std::make_shared<int>(0);
    button->OnClick().AddListener([presses, label] {
        ++*presses;
        label->SetText("PLAY <size=60%><alpha=#B0>×" + std::to_string(*presses));
        Engine::Log::Debug("[Demo] PLAY pressed " + std::to_string(*presses) + " times");
    });
}

}  // namespace

void BuildPresentation(std::shared_ptr<Engine::Font> font) {
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(CameraSize);
    camera->SetBackgroundColor(Background);

    const auto atlas = MakeAtlas();
    BuildBoard(*atlas);
    BuildRelic(*atlas);
    BuildCanvas(*atlas, font);
}

}  // namespace Demos
