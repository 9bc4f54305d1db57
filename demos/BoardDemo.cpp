/*
 * Plays the board's mechanics without the rest of the game. BuildBoardDemo creates the scenery,
 * grid and item template and hands them to a component that owns the fields and the input. Each
 * turn is built by a TransitionsFactory, run as a sequence of acts and closed by FinishTurn, which
 * exchanges the two fields. A busy flag keeps a second turn from starting while one is running.
 */
#include "demos/BoardDemo.h"

#include <array>
#include <memory>
#include <string>

#include "board/BoardSize.h"
#include "board/Fields.h"
#include "board/ItemsProvider.h"
#include "board/TransitionsFactory.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "prefabs/board/BoardAtlas.h"
#include "prefabs/board/BoardLayout.h"
#include "prefabs/board/CellTemplate.h"
#include "prefabs/board/ItemTemplate.h"
#include "prefabs/board/Scenery.h"
#include "presentation/grid/Grid.h"
#include "presentation/input/DragInputController.h"
#include "presentation/items/ItemFactory.h"
#include "presentation/scenery/Rocks.h"
#include "sequencer/Act.h"

namespace Demos {

using namespace Prefabs::Board;
namespace {

using namespace Game::Mechanics;

// The levels the demo starts with, so that one look shows how the relics grow.
constexpr std::array<int, 7> StartLevels{0, 0, 1, 3, 5, 8, 11};
constexpr float ExplodeForce = 5.0f;

// Keeps the score of the demo's turns and says what happened.
class DemoEvents final : public ITransitionEvents {
public:
    int score = 0;

    // Only an applied merge scores, and only its first item counts, however many the list holds.
    // An empty list or a null first item adds nothing.
    void OnMergeFinish(TransitionOperations operation, const Items& items) override {
        if (operation == TransitionOperations::Apply && !items.empty() &&
            items.front() != nullptr) {
            score += items.front()->Score();
        }
    }
};

// Runs the demo: opens the wall, shows the grid, deals the relics, then plays a turn for every
// swipe while none is playing.
class BoardDemo final : public Engine::Behaviour {
public:
    BoardDemo(Grid& grid, Rocks& rocks, const Item& itemTemplate)
        : mGrid(&grid),
          mRocks(&rocks),
          mFactory(std::make_unique<ItemFactory>(itemTemplate, grid, mItems)),
          mFields(std::make_unique<Fields>(grid, *mFactory)) {}
    BoardDemo(const BoardDemo&) = delete;

protected:
    void Start() override {
        auto start = Frame::Act::Sequence();
        // From the first act on, every scenery piece has started and the wall knows its rocks.
        Frame::Act::Action(
            start, [this] { mRocks->ExplodeAnimated(Layout::GridCentre.XY(), ExplodeForce); });
        auto flow = Frame::Act::Flow();
        Frame::Act::ToFlow(flow, 0.0f, mGrid->ShowAnimated(0.5f, 0.1f));
        TransitionsFactory factory(*mFields, mEvents);
        // The relics start 0.15 seconds apart, from 1.4 for the first to 1.4 + 0.15 * 6 = 2.3 for
        // the seventh, while the grid's own animation starts at 0.
        for (std::size_t i = 0; i < StartLevels.size(); ++i) {
            Frame::Act::ToFlow(flow, 1.4f + 0.15f * static_cast<float>(i),
                               factory.CreateAppear(StartLevels[i])->Apply());
        }
        start->Add(flow);
        // The opening deal ends like a turn, so the log already says turn 1 before the first
        // swipe.
        Frame::Act::Action(start, [this] { FinishTurn(); });
        mBusy = true;
        Frame::Act::Run(start);
    }

    // The drag input is updated even while a turn plays, but no direction is acted on until the
    // turn is over. An arrow key pressed in this frame overrides the drag's direction.
    void Update() override {
        mInput.OnUpdate();
        Directions direction = mInput.Direction();
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Left)) {
            direction = Directions::Left;
        } else if (Engine::Input::GetKeyDown(Engine::KeyCode::Right)) {
            direction = Directions::Right;
        } else if (Engine::Input::GetKeyDown(Engine::KeyCode::Up)) {
            direction = Directions::Top;
        } else if (Engine::Input::GetKeyDown(Engine::KeyCode::Down)) {
            direction = Directions::Bottom;
        }
        if (direction == Directions::Unknown || mBusy) {
            return;
        }
        mInput.Reset();
        // Emptied before the factory works on the fields, so that nothing from an earlier turn is
        // left in the secondary one.
        mFields->Secondary().Clear();
        TransitionsFactory factory(*mFields, mEvents);
        const auto turn = factory.CreateDirection(direction);
        // A swipe that changes nothing ends here: no act runs, the fields are not exchanged and
        // the turn is not counted. The input has already been reset, so the same swipe is not
        // tried again.
        if (!turn->IsApplicable()) {
            return;
        }
        // Set before Run, so that the flag FinishTurn clears cannot be set again afterwards, even
        // if the sequence were to finish at once.
        mBusy = true;
        auto sequence = Frame::Act::Sequence();
        sequence->Add(turn->Apply());
        Frame::Act::Action(sequence, [this] { FinishTurn(); });
        Frame::Act::Run(sequence);
    }

private:
    // The exchange comes first, so the check for a remaining move looks at the primary field as
    // the turn left it. Having no move left is only logged; input stays open.
    void FinishTurn() {
        mFields->Exchange();
        mBusy = false;
        ++mTurns;
        Engine::Log::Debug("[BoardDemo] turn " + std::to_string(mTurns) + ", score " +
                           std::to_string(mEvents.score) +
                           (mFields->Primary().IsMoveAvailable() ? "" : ", no move left"));
    }

    Grid* mGrid;
    Rocks* mRocks;
    // The order of these members matters: the factory is built with mItems and the fields with the
    // factory. Each is constructed before its user and destroyed after it.
    Game::Providers::ItemsProvider mItems;
    std::unique_ptr<ItemFactory> mFactory;
    std::unique_ptr<Fields> mFields;
    DemoEvents mEvents;
    DragInputController mInput;
    bool mBusy = false;
    int mTurns = 0;
};

}  // namespace

void BuildBoardDemo() {
    const auto atlas = Atlas();

    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(Layout::CameraSize);
    camera->SetBackgroundColor({0.03f, 0.07f, 0.07f, 1.0f});

    auto* board = Engine::GameObject::Create("Board");
    const Scenery scenery = BuildScenery(*board, *atlas);

    auto* templates = Engine::GameObject::Create("Templates", board);
    auto* gridObject = Engine::GameObject::Create("Grid", board);
    gridObject->GetTransform().SetPosition(Layout::GridCentre);
    auto* grid = gridObject->AddComponent<Grid>();
    grid->SetCellTemplate(BuildCellTemplate(*templates, *atlas));
    grid->SetStep(Layout::CellStep);
    grid->Initialize(Game::Mechanics::BoardSize);

    Item* item = BuildItemTemplate(*templates, atlas);
    // The component keeps pointers to the grid and rocks, so both must live as long as it does.
    board->AddComponent<BoardDemo>(*grid, *scenery.rocks, *item);
}

}  // namespace Demos
