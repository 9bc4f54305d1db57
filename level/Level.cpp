/*
 * Runs a game on the grid: the deal, swipes, undo, two boosters that wait for a target cell, and
 * the end of play. Work is queued as timed acts whose callbacks finish it later, and a count of
 * blocks keeps swipes and boosters out until then. A turn, an undo or a booster clears the
 * secondary field, runs a transition, then exchanges the fields so that the result becomes the
 * primary board. Turns and boosters push their transition on the history that undo pops. The level
 * hands itself to the transitions, and the merges they report move the score. Initialize must come
 * before PlayAnimated, which opens a game; StopAnimated closes it.
 */
#include "level/Level.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "board/TransitionsFactory.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "level/LevelScreens.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/sound/SoundsPlayer.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/Item.h"
#include "presentation/items/ItemFactory.h"
#include "presentation/scenery/Rocks.h"
#include "sequencer/Act.h"
#include "services/boosters/BoosterService.h"
#include "services/rewards/RewardService.h"
#include "windows/routing/IRouter.h"
#include "windows/routing/PopupSwitcher.h"
#include "windows/routing/Window.h"

namespace Game::Mechanics {
namespace {

using DefaultNamespace::SoundType;

constexpr float ExplodeForce = 5.0f;
constexpr char GameCanvasName[] = "UI.Game";

// Restarts the object's animators from their resting states.
void Restart(Item& item) {
    item.GetGameObject().SetActive(false);
    item.GetGameObject().SetActive(true);
}

}  // namespace

Level::Level() = default;

// The grid and the level live and die with the scene; the grid may go first, so the click
// subscription is left to die with it.
Level::~Level() = default;

void Level::PlaySound(SoundType sound) {
    SoundsPlayer->Play(sound);
}

// A missing wire is the composition root's mistake, not the player's: it stops a debug build.
void Level::AssertWiring() const {
    // Rocks, UITopItem and Rewards are not asserted here: they may be null, and the code that uses
    // them checks first.
    assert(Item != nullptr && "the scene sets the item template");
    assert(Grid != nullptr && "the scene sets the grid");
    assert(Menus != nullptr && Popups != nullptr && "the root injects both routers");
    assert(Score != nullptr && ScoreMax != nullptr && ItemLevel != nullptr);
    assert(IsGameOver != nullptr && RoundNumber != nullptr && MaxTransitionsCount != nullptr);
    assert(Items != nullptr && "the root injects the item catalogue");
    assert(Boosters != nullptr && "the root injects the booster service");
    assert(SoundsPlayer != nullptr && "the root injects the sound player");
    assert(Analytics != nullptr && "the root injects the analytics");
}

void Level::Initialize() {
    Engine::MainThread::Expect();
    AssertWiring();
    // The history limit is read once, here. The fields need the item factory, and the booster
    // service takes references to the fields and the history, so these are built in this order.
    mTransitions = std::make_unique<Transitions>(MaxTransitionsCount->Value());
    mFactory = std::make_unique<ItemFactory>(*Item, *Grid, *Items);
    mFields = std::make_unique<Fields>(*Grid, *mFactory);
    // Each click replaces the list, so it holds the latest cell at most. Clicks are noted at any
    // time, but they matter only while a booster waits for its target.
    mClickHook = Grid->OnClick().Subscribe([this](Cell* cell) { mClickedCells = {cell}; });
    Boosters->Initialize(*mFields, *mTransitions);
    mInput.SetSensitivity(Sensitivity);
    mInput.Reset();
    mPlaMergeOnce =
        std::make_unique<Platform::SoundPlayer::PlaySoundOnce>(SoundsPlayer, SoundType::Merge);
    mIsInitialized = true;

    // With no best score yet, the game starts by itself after a delay. The player may press play
    // during that delay, so the callback tests mIsPlaying again. There is no finger to start from,
    // so the middle of the screen stands in: 540, 960 on a screen of 1080 by 1920.
    if (ScoreMax->Value() <= 0) {
        auto start = Frame::Act::Sequence();
        Frame::Act::Delay(start, Timings.FirstLaunchDelay);
        Frame::Act::Action(start, [this] {
            if (!mIsPlaying) {
                PlayAnimated(Engine::Vector2{static_cast<float>(Engine::Screen::Width()) / 2.0f,
                                             static_cast<float>(Engine::Screen::Height()) / 2.0f});
            }
        });
        Frame::Act::Run(start);
    }
}

// Does nothing before Initialize or while a game is on; StopAnimated lowers mIsPlaying partway
// through its closing animation, and from then on a new game can start.
void Level::PlayAnimated(std::optional<Engine::Vector2> fingerPosition) {
    Engine::MainThread::Expect();
    if (!mIsInitialized || mIsPlaying) {
        return;
    }
    Analytics->OnPlayButtonClicked();
    IsGameOver->SetValue(false);
    // The history goes together with the old board; otherwise an undo in the new game could run a
    // transition of the last one.
    mTransitions->Clear();
    mFields->Delete();
    PlaySound(SoundType::ButtonClick);

    mIsPlaying = true;
    // StopAnimated leaves its block in place, so the count is first forced to zero. The block
    // taken next is then the only one, and the single release at the end of the deal opens the
    // board.
    SetMoveAllowedForced();
    // The start animation holds one block until the board is dealt and lifts it at the end; a
    // swipe on the half-dealt board would otherwise start a turn whose block that lift removes.
    SetMoveAllowed(false);
    Score->SetValue(0);
    ItemLevel->SetValue(0);
    RoundNumber->SetValue(0);

    const Engine::Vector2 finger = fingerPosition.value_or(mInput.Position());
    if (const Engine::Camera* camera = Engine::Camera::Main();
        camera != nullptr && Rocks != nullptr) {
        Rocks->ExplodeAnimated(camera->ScreenToWorldPoint(Engine::Vector3(finger)).XY(),
                               ExplodeForce);
    }

    // The parts of the flow start at their own offsets and may overlap; the action added to the
    // sequence after it waits for them all. ShowAnimated is called while the flow is being built,
    // so the old items must be gone by this point.
    auto flow = Frame::Act::Flow();
    Frame::Act::ToFlow(flow, 0.0f, Grid->ShowAnimated(Timings.GridShowTime, Timings.GridShowStep));
    Frame::Act::Action(flow, Timings.StartGameScreen,
                       [this] { Menus->Show<IGameScreen>()->Run(); });
    Frame::Act::ToFlow(flow, Timings.StartDeal, ShowAnimated());
    Frame::Act::Action(flow, Timings.StartTopItem, [this] { UITopItemReset(); });
    auto sequence = Frame::Act::Sequence();
    sequence->Add(flow);
    Frame::Act::Action(sequence, [this] {
        // The input is reset before the block is lifted, so that a swipe made during the animation
        // does not start a turn.
        mInput.Reset();
        SetMoveAllowed(true);
        Boosters->OnPlayStarted();
    });
    Frame::Act::Run(sequence);
}

std::shared_ptr<Frame::IAct> Level::ShowAnimated() {
    TransitionsFactory factory(*mFields, *this);
    auto flow = Frame::Act::Flow();
    // Three items to begin with, one per deal step.
    const float step = Timings.DealStep;
    // The three Apply calls run now, one after another; only the acts they return are spread over
    // time. With a DealStep of 0.2 they start at 0, 0.2 and 0.4, and ApplyShow follows at 0.6.
    Frame::Act::ToFlow(flow, 0.0f * step, factory.CreateAppear(0)->Apply());
    Frame::Act::ToFlow(flow, 1.0f * step, factory.CreateAppear(0)->Apply());
    Frame::Act::ToFlow(flow, 2.0f * step, factory.CreateAppear(0)->Apply());
    Frame::Act::Action(flow, 3.0f * step, [this] { ApplyShow(); });
    auto sequence = Frame::Act::Sequence();
    sequence->Add(flow);
    Frame::Act::Delay(sequence, 0.0f);
    return sequence;
}

void Level::ApplyShow() {
    ItemLevel->SetValue(mFields->Primary().GetItemLevel());
    mFields->Exchange();
}

void Level::UITopItemReset() {
    if (UITopItem == nullptr) {
        return;
    }
    UITopItem->Initialize(*Items);
    // The restart comes before the new level and state, since it puts the animators back to rest
    // and would undo a state set earlier.
    Restart(*UITopItem);
    UITopItem->SetLevel(0);
    UITopItem->SetState(IItem::States::Appear);
    // Climbs from the item through its parents to the object named GameCanvasName and sorts the
    // item's sprite one above that canvas. The search ends at the first object of that name, even
    // if it has no canvas; with none found, the sorting order stays as it was.
    for (const Engine::GameObject* object = &UITopItem->GetGameObject(); object != nullptr;
         object = object->Parent()) {
        if (object->Name() != GameCanvasName) {
            continue;
        }
        if (const auto* canvas = object->GetComponent<Engine::Canvas>();
            canvas != nullptr && UITopItem->SpriteItem != nullptr) {
            UITopItem->SpriteItem->SetSortingOrder(canvas->SortingOrder() + 1);
        }
        break;
    }
    UITopItem->Pulsing(true);
}

// Compares the best item on the board with the one on display and plays a change in two halves.
// Going from 3 to 4, the display plays MergeInFast while still at 3, then after
// TopItemMergeLevelUp it is set to 4 and plays MergeOut. A fall in level, as after an undo,
// mirrors this with the undo states. Equal levels or an empty board change nothing.
void Level::UITopItemRefresh() {
    const IItem* top = mFields->Primary().GetTopItem();
    if (top == nullptr || UITopItem == nullptr || top->Level() == UITopItem->Level()) {
        return;
    }
    auto flow = Frame::Act::Flow();
    if (top->Level() > UITopItem->Level()) {
        Frame::Act::Action(flow, 0.0f, [this] {
            Restart(*UITopItem);
            UITopItem->SetState(IItem::States::MergeInFast);
            UITopItem->Pulsing(false);
        });
        Frame::Act::Action(flow, Timings.TopItemMergeLevelUp, [this] {
            Restart(*UITopItem);
            UITopItem->SetLevel(UITopItem->Level() + 1);
            UITopItem->SetState(IItem::States::MergeOut);
            UITopItem->Pulsing(true);
        });
    } else {
        Frame::Act::Action(flow, 0.0f, [this] {
            Restart(*UITopItem);
            UITopItem->SetState(IItem::States::UndoMergeOut);
            UITopItem->Pulsing(false);
        });
        Frame::Act::Action(flow, Timings.TopItemUndoLevelDown, [this] {
            Restart(*UITopItem);
            UITopItem->SetLevel(UITopItem->Level() - 1);
            UITopItem->SetState(IItem::States::UndoMergeInFast);
            UITopItem->Pulsing(true);
        });
    }
    Frame::Act::Run(flow);
}

void Level::Update() {
    // The input is followed even while moves are blocked; only acting on a direction waits for the
    // gate.
    mInput.OnUpdate();
    const Directions direction = mInput.Direction();
    if (!mIsMoveAllowed || direction == Directions::Unknown || !mIsInitialized) {
        return;
    }
    TransitionsFactory factory(*mFields, *this);
    std::shared_ptr<ITransition> transition = factory.CreateDirection(direction);
    // A swipe that would move nothing stops here, before the round is counted, so it costs no
    // round and takes no block.
    if (!transition->IsApplicable()) {
        return;
    }
    PlaySound(SoundType::Slide1);
    Analytics->OnNextRound();
    RoundNumber->SetValue(RoundNumber->Value() + 1);
    // Apply is called below while the turn is being built, so the secondary field must be empty
    // before that.
    mFields->Secondary().Clear();
    SetMoveAllowed(false);

    auto turn = Frame::Act::Sequence();
    turn->Add(transition->Apply());
    Frame::Act::Action(turn, [this, transition] { FinishTurn(transition); });
    Frame::Act::Run(turn);

    // This reset runs beside the turn and does not wait for it. It drops the swipe just used, and
    // a new one can be followed while the items are still moving.
    auto reset = Frame::Act::Sequence();
    Frame::Act::Delay(reset, Timings.InputResetDelay);
    Frame::Act::Action(reset, [this] { mInput.Reset(); });
    Frame::Act::Run(reset);
}

// The exchange comes first because what follows reads the primary field, which must by then be the
// board after the turn.
void Level::FinishTurn(const std::shared_ptr<ITransition>& transition) {
    mFields->Exchange();
    mTransitions->Push(transition);
    Boosters->OnTransitionFinish();
    const bool isMoveAvailable = mFields->Primary().IsMoveAvailable();
    // The block from Update is lifted even when no move is left, because the boosters and an
    // unforced undo refuse to run while it is held.
    SetMoveAllowed(true);
    ItemLevel->SetValue(mFields->Primary().GetItemLevel());
    UITopItemRefresh();
    if (!isMoveAvailable) {
        auto lost = Frame::Act::Sequence();
        Frame::Act::Delay(lost, Timings.ContinueDelay);
        // The continue screen waits until the reward service is no longer busy; without a service
        // there is no wait.
        Frame::Act::Update(lost, [this] { return Rewards == nullptr || !Rewards->IsBusy(); });
        Frame::Act::Action(lost, [this] { Popups->Show<IContinueScreen>()->Run(); });
        Frame::Act::Run(lost);
    }
}

void Level::OnMergeStart(TransitionOperations operation, const ITransitionEvents::Items& items) {
    // An undo takes the points off as the merge starts, while an applied merge adds them in
    // OnMergeFinish. With a front item worth 8 points both times, a score of 40 becomes 48 and
    // then 40 again.
    if (operation == TransitionOperations::Undo && !items.empty() && items.front() != nullptr) {
        Score->SetValue(Score->Value() - items.front()->Score());
    }
    mPlaMergeOnce->Restart();
}

void Level::OnMergeUnite(TransitionOperations, const ITransitionEvents::Items&) {
    mPlaMergeOnce->Play();
}

void Level::OnMergeFinish(TransitionOperations operation, const ITransitionEvents::Items& items) {
    if (operation != TransitionOperations::Apply || items.empty() || items.front() == nullptr) {
        return;
    }
    const IItem& receiver = *items.front();
    Score->SetValue(Score->Value() + receiver.Score());
    // During a turn the best level can only rise: at 5, a merge into a level 3 item leaves it at
    // 5. Undo lowers it by reading the level from the board again.
    ItemLevel->SetValue(std::max<std::int64_t>(ItemLevel->Value(), receiver.Level()));
}

// Returns true once an undo has started, not when it has ended. Forced passes the gate but not the
// test for an empty history. If another block is held at the time, the count goes from 1 to 2 and
// back to 1, so moves stay blocked after the undo.
bool Level::BoosterUndo(bool forced) {
    Engine::MainThread::Expect();
    if (!(mIsMoveAllowed || forced) || mTransitions == nullptr || mTransitions->Count() == 0) {
        return false;
    }
    std::shared_ptr<ITransition> transition = mTransitions->Pop();
    Boosters->OnUndoStart();
    PlaySound(SoundType::Undo);
    SetMoveAllowed(false);
    mFields->Secondary().Clear();

    auto sequence = Frame::Act::Sequence();
    sequence->Add(transition->Undo());
    Frame::Act::Action(sequence, [this] {
        mFields->Exchange();
        ItemLevel->SetValue(mFields->Primary().GetItemLevel());
        Boosters->OnUndoFinish();
        UITopItemRefresh();
        mInput.Reset();
        SetMoveAllowed(true);
    });
    Frame::Act::Run(sequence);
    return true;
}

void Level::BoosterDestroy(OnApplied onApplied, OnFinish onFinish) {
    BoosterApply(BoosterTypes::Destroy, std::move(onApplied), std::move(onFinish));
}

void Level::BoosterUpgrade(OnApplied onApplied, OnFinish onFinish) {
    BoosterApply(BoosterTypes::Upgrade, std::move(onApplied), std::move(onFinish));
}

// Every way through ends in onFinish: false at once when moves are blocked, false after a cancel,
// true when the booster is done. The block taken here is held across the wait for a target and is
// released by BoosterApplyAt or BoosterCancelRun.
void Level::BoosterApply(BoosterTypes booster, OnApplied onApplied, OnFinish onFinish) {
    Engine::MainThread::Expect();
    if (!onApplied) {
        onApplied = [] {};
    }
    if (!onFinish) {
        onFinish = [](bool) {};
    }
    if (!mIsMoveAllowed) {
        onFinish(false);
        return;
    }
    SetMoveAllowed(false);
    const bool isDestroy = booster == BoosterTypes::Destroy;

    auto sequence = Frame::Act::Sequence();
    // Forgets clicks made before the booster, which would otherwise be taken as its target. A
    // click made while the starting act plays comes after this and still counts.
    Frame::Act::Action(sequence, [this] { mClickedCells.clear(); });
    Frame::Act::Factory(sequence, [this, isDestroy] {
        return isDestroy ? Boosters->OnDestroyStarting() : Boosters->OnUpgradeStarting();
    });
    Frame::Act::Action(sequence, [this, isDestroy] {
        isDestroy ? Boosters->OnDestroyStarted() : Boosters->OnUpgradeStarted();
    });
    Frame::Act::Update(sequence, [this, isDestroy, onApplied, onFinish] {
        return BoosterAwaitTarget(isDestroy, onApplied, onFinish);
    });
    Frame::Act::Run(sequence);
}

// Polled by the sequence in BoosterApply until it returns true. By then the follow-up act has been
// started and runs on its own.
bool Level::BoosterAwaitTarget(bool isDestroy, const OnApplied& onApplied,
                               const OnFinish& onFinish) {
    if (!mClickedCells.empty()) {
        const Cell* cell = mClickedCells.front();
        if (cell != nullptr && cell->IsClickable()) {
            BoosterApplyAt(isDestroy, cell->GetPosition(), onApplied, onFinish);
            return true;
        }
        // A tap on a cell the booster may not take is forgotten.
        mClickedCells.clear();
    }
    if (mIsBoosterCanceled) {
        BoosterCancelRun(isDestroy, onFinish);
        return true;
    }
    return false;
}

void Level::BoosterApplyAt(bool isDestroy, Position position, const OnApplied& onApplied,
                           const OnFinish& onFinish) {
    TransitionsFactory factory(*mFields, *this);
    std::shared_ptr<ITransition> transition;
    if (isDestroy) {
        transition = factory.CreateDestroy(position);
        PlaySound(SoundType::Destroy);
    } else {
        transition = factory.CreateUpgrade(position);
        PlaySound(SoundType::Upgrade);
    }
    // The transition runs on its own while the service's finishing act plays; the booster is
    // done when both are.
    auto apply = Frame::Act::Sequence();
    Frame::Act::Action(apply, [this, transition, onApplied] {
        // Apply is called here, when the act runs, so the secondary field is cleared right before
        // it. onApplied follows as soon as the transition has started, not when it has finished.
        mFields->Secondary().Clear();
        mBoosterApplying = transition->Apply();
        Frame::Act::Run(mBoosterApplying);
        onApplied();
    });
    Frame::Act::Factory(apply, [this, isDestroy] {
        return isDestroy ? Boosters->OnDestroyFinishing() : Boosters->OnUpgradeFinishing();
    });
    Frame::Act::Update(
        apply, [this] { return mBoosterApplying == nullptr || mBoosterApplying->IsDone(); });
    Frame::Act::Action(apply, [this, transition, isDestroy, onFinish] {
        mBoosterApplying = nullptr;
        mTransitions->Push(transition);
        mFields->Exchange();
        // The block is lifted before onFinish, so a callback may start another booster straight
        // away.
        SetMoveAllowed(true);
        mInput.Reset();
        UITopItemRefresh();
        isDestroy ? Boosters->OnDestroyFinished() : Boosters->OnUpgradeFinished();
        onFinish(true);
    });
    Frame::Act::Run(apply);
}

void Level::BoosterCancelRun(bool isDestroy, const OnFinish& onFinish) {
    auto cancel = Frame::Act::Sequence();
    Frame::Act::Factory(cancel, [this, isDestroy] {
        return isDestroy ? Boosters->OnDestroyCancel() : Boosters->OnUpgradeCancel();
    });
    Frame::Act::Action(cancel, [this, onFinish] {
        // Here the block is still held during onFinish, unlike after a completed booster: a
        // callback that asked for another one would be refused.
        onFinish(false);
        mIsBoosterCanceled = false;
        SetMoveAllowed(true);
    });
    Frame::Act::Run(cancel);
}

// Blocks are counted so that overlapping ones do not lift each other: after two calls with false,
// one with true leaves the count at 1 and moves stay blocked. The floor at zero matters for a
// spare release: at -1 the next block would bring the count to 0, which reads as allowed.
void Level::SetMoveAllowed(bool isAllowed) {
    if (!isAllowed) {
        ++mMoveDisableRequestCount;
    } else {
        mMoveDisableRequestCount = std::max(0, mMoveDisableRequestCount - 1);
    }
    mIsMoveAllowed = mMoveDisableRequestCount == 0;
}

void Level::SetMoveAllowedForced() {
    mMoveDisableRequestCount = 0;
    mIsMoveAllowed = true;
}

void Level::StopAnimated() {
    IsGameOver->SetValue(true);
    // This block is not released when the animation ends; PlayAnimated clears it for the next
    // game.
    SetMoveAllowed(false);
    mEndScreensShown = std::make_shared<bool>(false);

    // Two acts run side by side: this one lets a press within SkipWindow bring up the end screens
    // early, while the flow below shows them at StopEndScreens. The shared flag keeps the second
    // from showing them again.
    auto watcher = Frame::Act::Sequence();
    Frame::Act::Delay(watcher, Timings.SkipFrom);
    Frame::Act::Animate(watcher, Timings.SkipWindow,
                        [this, shown = mEndScreensShown](Frame::Act::AnimateStates, float) {
                            if (mInput.IsDown() && !*shown) {
                                ShowEndScreens();
                            }
                        });
    Frame::Act::Run(watcher);

    auto flow = Frame::Act::Flow();
    Frame::Act::Action(flow, 0.0f, [this] { Boosters->OnPlayFinished(); });
    Frame::Act::ToFlow(flow, 0.0f, HideAnimated(0.0f, 0.0f));
    Frame::Act::ToFlow(flow, Timings.StopGridHide,
                       Grid->HideAnimated(Timings.GridHideTime, Timings.GridHideStep));
    if (Rocks != nullptr) {
        Frame::Act::ToFlow(
            flow, Timings.StopRocksRestore,
            Rocks->RestoreAnimated(Timings.RocksRestoreTime, Timings.RocksRestoreStep));
    }
    Frame::Act::Action(flow, Timings.StopPlaying, [this] { mIsPlaying = false; });
    Frame::Act::Action(flow, Timings.StopEndScreens, [this, shown = mEndScreensShown] {
        if (!*shown) {
            ShowEndScreens();
        }
    });
    Frame::Act::Run(flow);
}

// Needs the flag that StopAnimated creates, and raises it before any screen is shown.
void Level::ShowEndScreens() {
    *mEndScreensShown = true;
    Menus->Show<IHomeScreen>()->Run();
    Menus->Show<IWinScreen>(std::make_shared<Frame::Routing::PopupSwitcher>(), std::any{})->Run();
}

std::shared_ptr<Frame::IAct> Level::HideAnimated(float, float) {
    TransitionsFactory factory(*mFields, *this);
    auto sequence = Frame::Act::Sequence();
    sequence->Add(factory.CreateDisappear(Timings.DisappearStep)->Apply());
    // The primary field is picked now, while the act is built, and deleted when the action runs.
    // Should the fields be exchanged in between, the comparison below still finds the other one to
    // clear.
    Frame::Act::Action(sequence, [this, field = mFields->PrimaryField()] {
        // The vanished items go back to the pool here: nothing else holds them once the board
        // is cleared. The other field only keeps references from before the last turn.
        field->Delete();
        const bool isPrimary = mFields->PrimaryField() == field;
        (isPrimary ? mFields->SecondaryField() : mFields->PrimaryField())->Clear();
    });
    return sequence;
}

}  // namespace Game::Mechanics
