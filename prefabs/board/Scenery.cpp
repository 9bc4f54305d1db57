/*
 * Builds the surroundings of the board as scene objects and returns the four components that drive
 * them. BuildScenery places two copies of the backdrop, then the wall, the plants, the lights and
 * the glints. The wall has to come before the lights, because some light sprites become children
 * of its rocks. Plants and glints get animators with the states "Play" and "Stop", which are
 * handed to the Wind and Glares components as lists. Where the atlas lacks a sprite that sets a
 * size, the scale falls back to 1.
 */
#include "prefabs/board/Scenery.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "prefabs/SpriteBuilder.h"
#include "prefabs/TrackBuilder.h"
#include "prefabs/board/BoardLayout.h"
#include "presentation/scenery/Glares.h"
#include "presentation/scenery/Light.h"
#include "presentation/scenery/Rocks.h"
#include "presentation/scenery/Wind.h"

namespace Prefabs::Board {
namespace {

using Engine::Animator;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

constexpr Color Warm{1.0f, 0.93f, 0.78f, 1.0f};

// ---- the wall --------------------------------------------------------------------------------

constexpr float RockSpacing = 1.6f;
// Wider than RockSpacing, so the pictures of neighbours in a row overlap: even the smallest grid
// rock is 0.94 * 1.95 = 1.83 wide.
constexpr float RockSize = 1.95f;
constexpr float RockRadius = 0.72f;
constexpr float RockDensity = 0.3f;
constexpr int RockSprites = 8;

// The index names the stone and picks its sprite, wrapping after RockSprites: index 8 shows Rock_0
// again. BuildLights picks stones by child order, so the order of these calls matters.
void AddRock(GameObject& wall, const Engine::SpriteAtlas& atlas, int index, Vector2 at, float size,
             float degrees) {
    const std::string sprite = "Rock_" + std::to_string(index % RockSprites);
    const auto art = atlas.GetSprite(sprite);
    const float scale = art != nullptr ? size / art->WorldSize().x : 1.0f;
    auto* renderer = AddSprite(wall, "Rock" + std::to_string(index), atlas, sprite.c_str(), at,
                               scale, Layout::RockOrder);
    renderer->GetTransform().SetLocalRotationZ(degrees);
    GameObject& rock = renderer->GetGameObject();
    // The collider is in the sprite's units: the object's scale grows it with the picture.
    auto* collider = rock.AddComponent<Engine::CircleCollider2D>();
    // Dividing by scale cancels the object's own scaling. With art 2.6 wide and size 1.95, scale
    // is 0.75 and the local radius 0.96, which the object shrinks back to 0.72.
    collider->SetRadius(RockRadius * size / RockSize / scale);
    // Light stones: the burst's push (at most 3) throws them well clear of the board.
    collider->SetDensity(RockDensity);
    // Gravity and forces don't move a kinematic body, so the stones hang in place until it is made
    // dynamic.
    rock.AddComponent<Engine::Rigidbody2D>()->SetIsKinematic(true);
}

// Lays rows of 4 and 5 stones in turn from the bottom up, offset by half a spacing like bricks.
// The top row gives up its middle stone, which leaves 4 + 5 + 4 + 4 = 17 besides the keystone. The
// keystone goes in first, so grid stone n is child n + 1.
Game::Mechanics::Rocks* BuildWall(GameObject& parent, const Engine::SpriteAtlas& atlas) {
    auto* wall = GameObject::Create("Rocks", &parent);
    auto* rocks = wall->AddComponent<Game::Mechanics::Rocks>();
    const Vector2 centre = Layout::GridCentre.XY();
    // The keystone crowns the arch; it comes back last.
    AddRock(*wall, atlas, 3, {centre.x, centre.y + 2.75f}, RockSize * 1.15f, 0.0f);
    int index = 0;
    for (int row = 0; row < 4; ++row) {
        const float y = centre.y - 2.45f + RockSpacing * static_cast<float>(row);
        const bool odd = row % 2 == 1;
        const int columns = odd ? 5 : 4;
        for (int column = 0; column < columns; ++column) {
            const float x = centre.x + RockSpacing * (static_cast<float>(column) -
                                                      (static_cast<float>(columns) - 1.0f) * 0.5f);
            // Only the column at the centre is nearer than 0.96; the next ones are 1.6 away.
            // Skipping before ++index keeps the numbering free of holes.
            if (row == 3 && std::abs(x - centre.x) < RockSpacing * 0.6f) {
                continue;  // the keystone's place
            }
            const float degrees = static_cast<float>((index * 47) % 360);
            AddRock(*wall, atlas, index, {x, y},
                    RockSize * (0.94f + 0.05f * static_cast<float>(index % 3)), degrees);
            ++index;
        }
    }
    return rocks;
}

// ---- swaying plants ---------------------------------------------------------------------------

// "Play" is one sway that settles back to rest; "Stop" is the rest pose.
void AddSway(GameObject& object, float amplitude, float length) {
    auto* animator = object.AddComponent<Animator>();
    // Both states are keyed around the angle the object has at this moment, so the caller must set
    // its rotation first.
    const float base = object.GetTransform().LocalRotationZ();
    animator->AddState({"Stop", 0.0f, 1.0f, {Rotation("", {{0.0f, base}})}});
    // The swings shrink on alternate sides. For a base of -12, amplitude 7 and length 1.6 the
    // angle is -5 at 0.32, -16.2 at 0.72, -9.9 at 1.12 and -12 again at 1.6.
    animator->AddState({"Play",
                        length,
                        1.0f,
                        {Rotation("", {{0.0f, base},
                                       {length * 0.2f, base + amplitude},
                                       {length * 0.45f, base - amplitude * 0.6f},
                                       {length * 0.7f, base + amplitude * 0.3f},
                                       {length, base}})},
                        false,
                        "Stop",
                        {},
                        true});
}

Game::Mechanics::Wind* BuildPlants(GameObject& parent, const Engine::SpriteAtlas& atlas) {
    auto* plants = GameObject::Create("Plants", &parent);
    auto* wind = plants->AddComponent<Game::Mechanics::Wind>();
    wind->WorldRadius = 8.0f;
    wind->WindSpeed = 4.0f;
    wind->DelayBetweenGenerations = 4.0f;
    struct Plant {
        const char* sprite;
        Vector2 at;
        float scale;
        float degrees;
        float amplitude;
    };
    const Plant list[] = {
        {"Fern_0", {-3.3f, -6.6f}, 1.7f, -12.0f, 7.0f},
        {"Fern_1", {-2.5f, -6.7f}, 1.2f, 8.0f, 6.0f},
        {"Fern_1", {3.35f, -6.6f}, 1.8f, 14.0f, 7.0f},
        {"Fern_0", {2.6f, -6.7f}, 1.1f, -6.0f, 6.0f},
        {"Grass_0", {-1.2f, -6.5f}, 1.3f, 0.0f, 5.0f},
        {"Grass_0", {1.3f, -6.55f}, 1.2f, 0.0f, 5.0f},
        {"Vine_0", {-3.15f, 6.5f}, 1.5f, 0.0f, 4.0f},
        {"Vine_0", {-2.55f, 6.5f}, 1.0f, 0.0f, 5.0f},
        {"Vine_0", {3.0f, 6.5f}, 1.3f, 0.0f, 4.0f},
        {"Fern_0", {-3.6f, 3.8f}, 1.1f, -60.0f, 5.0f},
        {"Fern_1", {3.6f, 2.9f}, 1.1f, 62.0f, 5.0f},
    };
    int index = 0;
    for (const Plant& plant : list) {
        auto* renderer =
            AddSprite(*plants, std::string(plant.sprite) + "_" + std::to_string(index), atlas,
                      plant.sprite, plant.at, plant.scale, Layout::ScenerySwayOrder);
        renderer->GetTransform().SetLocalRotationZ(plant.degrees);
        // Lengths cycle through 1.6, 1.8, 2.0 and 2.2, so plants next to each other in the list
        // don't sway in step.
        AddSway(renderer->GetGameObject(), plant.amplitude,
                1.6f + 0.2f * static_cast<float>(index % 4));
        wind->Animators.push_back(renderer->GetGameObject().GetComponent<Animator>());
        ++index;
    }
    return wind;
}

// ---- lights and glints ------------------------------------------------------------------------

Game::Mechanics::Light* BuildLights(GameObject& parent, const Engine::SpriteAtlas& atlas,
                                    GameObject& wall) {
    auto* lights = GameObject::Create("Lights", &parent);
    auto* light = lights->AddComponent<Game::Mechanics::Light>();
    light->AlphaMax = 0.42f;
    light->AlphaMin = 0.22f;
    light->SpeedMin = 0.08f;
    light->SpeedMax = 0.2f;
    light->TimeMin = 0.6f;
    light->TimeMax = 1.8f;
    light->LightMain = AddSprite(*lights, "LightMain", atlas, "Light_Main", {0.0f, 3.6f}, 5.0f,
                                 Layout::LightOrder, {0.75f, 1.0f, 0.9f, 0.4f});
    light->LightCorner = AddSprite(*lights, "LightCorner", atlas, "Light_Corner", {0.72f, 2.08f},
                                   4.5f, Layout::LightOrder + 1, {Warm.r, Warm.g, Warm.b, 0.4f});
    // The light on the rocks rides on a few of them, so it leaves with them.
    for (const std::size_t index : {std::size_t{2}, std::size_t{7}, std::size_t{12}}) {
        // These are child indices: with the keystone as child 0 they mean grid stones 1, 6 and 11.
        // A wall with fewer stones gets fewer lights.
        if (index >= wall.ChildCount()) {
            continue;
        }
        GameObject& rock = *wall.Child(index);
        // Undoes the rock's scale so that the light is equally large on each of them: on a rock
        // scaled 0.75 it gets 3.2, and 3.2 * 0.75 = 2.4.
        const float scale = 2.4f / rock.GetTransform().LocalScale().x;
        light->LightRocks.push_back(AddSprite(rock, "LightRock", atlas, "Light_Rock", {0.0f, 0.0f},
                                              scale, Layout::RockLightOrder,
                                              {Warm.r, Warm.g, Warm.b, 0.4f}));
    }
    return light;
}

Game::Mechanics::Glares* BuildGlares(GameObject& parent, const Engine::SpriteAtlas& atlas) {
    auto* glints = GameObject::Create("Glares", &parent);
    auto* glares = glints->AddComponent<Game::Mechanics::Glares>();
    glares->DelayBetweenGenerations = 1.3f;
    glares->DelayBetweenGlares = 0.15f;
    glares->SimultaneousMax = 3;
    const Vector2 places[] = {{-3.05f, 3.7f}, {2.9f, 4.5f},  {-2.6f, -4.5f}, {3.05f, -3.2f},
                              {0.7f, 5.3f},   {-3.3f, 0.9f}, {3.3f, 1.7f},   {-0.9f, -5.2f}};
    int index = 0;
    for (const Vector2 at : places) {
        auto* renderer = AddSprite(*glints, "Glare" + std::to_string(index++), atlas, "Glare", at,
                                   0.9f, Layout::GlareOrder, {1.0f, 0.97f, 0.85f, 0.0f});
        auto* animator = renderer->GetGameObject().AddComponent<Animator>();
        // Rest hides the glint through alpha and scale. It needs no rotation key, since the angle
        // left over from "Play" can't be seen.
        animator->AddState(
            {"Stop", 0.0f, 1.0f, {Alpha("", {{0.0f, 0.0f}}), Scale("", {{0.0f, 0.0f}})}});
        // Alpha and scale peak together at 0.25. The scale keys take over from the 0.9 passed to
        // AddSprite, so a change of size has to be made here too.
        animator->AddState({"Play",
                            0.6f,
                            1.0f,
                            {Alpha("", {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.6f, 0.0f}}),
                             Scale("", {{0.0f, 0.1f}, {0.25f, 0.9f}, {0.6f, 0.0f}}),
                             Rotation("", {{0.0f, 0.0f}, {0.6f, 70.0f}})},
                            false,
                            "Stop",
                            {},
                            true});
        glares->Animators.push_back(animator);
    }
    return glares;
}

}  // namespace

Scenery BuildScenery(GameObject& parent, const Engine::SpriteAtlas& atlas) {
    // The temple fills the tallest phone's view; on wider screens a dimmed, widened copy of it
    // behind fills the sides.
    const auto backdrop = atlas.GetSprite("Backdrop");
    // Fits the height and adds 4% to spare: a picture 10 high for a view of 15 is scaled by 1.56
    // and stands 15.6 high.
    const float cover =
        backdrop != nullptr ? Layout::TallestViewHeight / backdrop->WorldSize().y * 1.04f : 1.0f;
    AddSprite(parent, "Backdrop", atlas, "Backdrop", {0.0f, 0.0f}, cover, Layout::BackdropOrder);
    auto* sides = AddSprite(parent, "BackdropSides", atlas, "Backdrop", {0.0f, 0.0f}, cover,
                            Layout::BackdropOrder - 1, {0.42f, 0.5f, 0.5f, 1.0f});
    sides->GetTransform().SetLocalScale({cover * Layout::SidesWidening, cover, 1.0f});

    Scenery scenery;
    // The struct only points at components on objects under parent, so its pointers are good only
    // as long as those objects live.
    scenery.rocks = BuildWall(parent, atlas);
    scenery.wind = BuildPlants(parent, atlas);
    scenery.light = BuildLights(parent, atlas, scenery.rocks->GetGameObject());
    scenery.glares = BuildGlares(parent, atlas);
    return scenery;
}

}  // namespace Prefabs::Board
