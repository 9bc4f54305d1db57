/*
 * Assembles the template for one grid cell: a tile sprite, a rim sprite above it, and the
 * animation that shows and hides the rim. The rim's animator is handed to a sequencer item next to
 * the sequencer on the cell's root, and the cell reaches that sequencer only through the
 * CellHighlight adapter defined here. The tile's sprite sets one scale, which both sprites and the
 * rim's animation tracks share.
 */
#include "prefabs/board/CellTemplate.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "prefabs/TrackBuilder.h"
#include "prefabs/board/BoardLayout.h"
#include "presentation/grid/Cell.h"
#include "windows/animations/AnimatorSequencer.h"
#include "windows/animations/AnimatorSequencerItem.h"

namespace Prefabs::Board {
namespace {

using Engine::Animator;

// The cell's highlight is the sequencer on the cell's own object.
class SequencedHighlight final : public Game::Mechanics::CellHighlight {
public:
    explicit SequencedHighlight(Frame::Animations::AnimatorSequencer* sequencer)
        : mSequencer(sequencer) {}

    std::shared_ptr<Frame::IAct> Show() override { return mSequencer->Show(); }
    std::shared_ptr<Frame::IAct> Hide() override { return mSequencer->Hide(); }
    void Hidden() override { mSequencer->Hidden(); }

protected:
    // A copied cell starts with a pointer to the template's sequencer. Mapping it to the copy's
    // own keeps one cell from lighting the rim of another.
    void OnCloned(const Engine::CloneMap& map) override { mSequencer = map.Map(mSequencer); }

private:
    // Not owned: the sequencer is another component on the same object.
    Frame::Animations::AnimatorSequencer* mSequencer;
};

// "Show" grows the rim in, then it breathes ("Glow") until "Hide" fades it out. Under reduced
// motion it only fades in and out, and shines steadily between.
void AddHighlightStates(Animator& animator, float scale) {
    // Waits at 85% of full size, which is where Show begins to grow from.
    animator.AddState(
        {"Hidden", 0.0f, 1.0f, {Alpha("", {{0.0f, 0.0f}}), Scale("", {{0.0f, scale * 0.85f}})}});
    // Poses the rim just as Glow's first keys do, so passing on to Glow makes no jump.
    animator.AddState({"Shown",
                       0.0f,
                       1.0f,
                       {Alpha("", {{0.0f, 1.0f}}), Scale("", {{0.0f, scale}})},
                       false,
                       "Glow"});
    // The rim overshoots to 104% at 0.18 s and settles at 100% by 0.25 s, where Glow takes over.
    animator.AddState(
        Still({"Show",
               0.25f,
               1.0f,
               {Alpha("", {{0.0f, 0.0f}, {0.25f, 1.0f}}),
                Scale("", {{0.0f, scale * 0.85f}, {0.18f, scale * 1.04f}, {0.25f, scale}})},
               false,
               "Glow"},
              {Alpha("", {{0.0f, 0.0f}, {0.25f, 1.0f}}), Scale("", {{0.0f, scale}})}));
    // The alpha begins and ends at 1, dipping to 0.55 halfway, so the loop has no visible seam.
    animator.AddState(
        Still({"Glow",
               1.4f,
               1.0f,
               {Alpha("", {{0.0f, 1.0f}, {0.7f, 0.55f}, {1.4f, 1.0f}}), Scale("", {{0.0f, scale}})},
               true},
              {Alpha("", {{0.0f, 1.0f}}), Scale("", {{0.0f, scale}})}));
    animator.AddState(Still({"Hide",
                             0.2f,
                             1.0f,
                             {Alpha("", {{0.0f, 1.0f}, {0.2f, 0.0f}}),
                              Scale("", {{0.0f, scale}, {0.2f, scale * 0.9f}})},
                             false,
                             "Hidden"},
                            {Alpha("", {{0.0f, 1.0f}, {0.2f, 0.0f}}), Scale("", {{0.0f, scale}})}));
}

}  // namespace

Game::Mechanics::Cell* BuildCellTemplate(Engine::GameObject& parent,
                                         const Engine::SpriteAtlas& atlas) {
    auto* object = Engine::GameObject::Create("CellTemplate", &parent);
    object->SetActive(false);
    auto* cell = object->AddComponent<Game::Mechanics::Cell>();

    const auto background = atlas.GetSprite("Cell_Default");
    // Fits the tile by its width: a sprite 2 units wide gets 1.48 / 2 = 0.74. A missing sprite
    // leaves the scale at 1 instead of dereferencing null.
    const float scale = background != nullptr ? Layout::CellSize / background->WorldSize().x : 1.0f;

    auto* defaultObject = Engine::GameObject::Create("Default", object);
    defaultObject->GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto* defaultRenderer = defaultObject->AddComponent<Engine::SpriteRenderer>();
    defaultRenderer->SetSprite(background);
    defaultRenderer->SetSortingOrder(Layout::CellOrder);
    cell->SetDefault(defaultRenderer);

    auto* clickableObject = Engine::GameObject::Create("Clickable", object);
    clickableObject->GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto* clickableRenderer = clickableObject->AddComponent<Engine::SpriteRenderer>();
    clickableRenderer->SetSprite(atlas.GetSprite("Cell_Clickable"));
    // Starts transparent, so the rim does not show before its animator first poses it.
    clickableRenderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    clickableRenderer->SetSortingOrder(Layout::CellHighlightOrder);
    auto* clickableAnimator = clickableObject->AddComponent<Animator>();
    // The tracks set the rim's scale outright, so they need the fitted scale; plain values around
    // 1 would undo the fit.
    AddHighlightStates(*clickableAnimator, scale);
    cell->SetClickable(clickableRenderer);

    auto* sequencer = object->AddComponent<Frame::Animations::AnimatorSequencer>();
    object->AddComponent<Frame::Animations::AnimatorSequencerItem>()->SetAnimator(
        clickableAnimator);
    cell->SetClickableSequencer(object->AddComponent<SequencedHighlight>(sequencer));
    return cell;
}

}  // namespace Prefabs::Board
