/*
 * Switches the undo, destroy, upgrade and cancel flags as play, undo and boosters begin and end.
 * IsUsable is the gate: a start is accepted only while it is true and turns it false, while a
 * cancel or a finished call needs it false and turns it on again. Undo runs its acts itself;
 * destroy and upgrade hand theirs back to the caller. A booster goes from starting either to
 * cancel, or to finishing and then finished.
 */
#include "services/boosters/BoosterService.h"

#include "board/Fields.h"
#include "board/LevelTransitions.h"
#include "engine/core/MainThread.h"
#include "sequencer/Act.h"

namespace Game::Services {
namespace {

// Seconds the act goes on after its flow has ended, so whoever waits for it also waits out this
// rest.
constexpr float ButtonsRest = 1.0f;

// One timed flow of steps, then the buttons' rest.
std::shared_ptr<Frame::IAct> Staggered(
    std::initializer_list<std::pair<float, Frame::Act::ActionCallback>> steps) {
    auto flow = Frame::Act::Flow();
    // The list's elements are const and last only for this call, so each step is copied into the
    // flow.
    for (const auto& [offset, step] : steps) {
        Frame::Act::Action(flow, offset, step);
    }
    auto sequence = Frame::Act::Sequence();
    sequence->Add(flow);
    Frame::Act::Delay(sequence, ButtonsRest);
    return sequence;
}

}  // namespace

// Keeps bare pointers, so both objects must outlive their use here. Before this call the checks
// answer false and the grid methods do nothing.
void BoosterService::Initialize(Mechanics::Fields& fields,
                                Mechanics::LevelTransitions& transitions) {
    mFields = &fields;
    mTransitions = &transitions;
}

void BoosterService::Set(const Flag& flag, bool value) {
    if (flag != nullptr) {
        flag->SetValue(value);
    }
}

// Sets the flags at once, without the stagger used around undo and boosters.
void BoosterService::OnPlayStarted() {
    IsUsable = true;
    UpdateState();
}

void BoosterService::OnPlayFinished() {
    IsUsable = false;
    Set(IsUndoUsable, false);
    Set(IsDestroyUsable, false);
    Set(IsUpgradeUsable, false);
    Set(IsCancelUsable, false);
}

void BoosterService::OnUndoStart() {
    if (!IsUsable) {
        return;
    }
    IsUsable = false;
    auto sequence = Frame::Act::Sequence();
    sequence->Add(HideBoostersAct());
    Frame::Act::Run(sequence);
}

void BoosterService::OnUndoFinish() {
    if (IsUsable) {
        return;
    }
    IsUsable = true;
    auto sequence = Frame::Act::Sequence();
    sequence->Add(ShowBoostersAct());
    Frame::Act::Run(sequence);
}

// Returns null when refused, so the caller must check before running the result. The gate and the
// clickable cells change during this call; the flags change only as the returned act is updated.
std::shared_ptr<Frame::IAct> BoosterService::Starting(const ItemCheck& onCheckItem) {
    Engine::MainThread::Expect();
    if (!IsUsable) {
        return nullptr;
    }
    IsUsable = false;
    ShowClickableGrid(onCheckItem);
    auto sequence = Frame::Act::Sequence();
    sequence->Add(ShowCancelAct());
    return sequence;
}

// Returns null when the gate is already open. Otherwise the gate opens and the cells are cleared
// right away, ahead of the flags, which follow as the act runs.
std::shared_ptr<Frame::IAct> BoosterService::Cancel() {
    Engine::MainThread::Expect();
    if (IsUsable) {
        return nullptr;
    }
    IsUsable = true;
    HideClickableGrid();
    auto sequence = Frame::Act::Sequence();
    sequence->Add(HideCancelAct());
    return sequence;
}

void BoosterService::Finished() {
    Engine::MainThread::Expect();
    if (IsUsable) {
        return;
    }
    IsUsable = true;
    // The board may have changed meanwhile, so the flags are worked out afresh.
    UpdateState();
}

std::shared_ptr<Frame::IAct> BoosterService::OnDestroyStarting() {
    return Starting([this](const Mechanics::IItem& item) { return IsDestoyable(item); });
}

std::shared_ptr<Frame::IAct> BoosterService::OnDestroyCancel() {
    return Cancel();
}

// Leaves IsUsable false: the gate stays shut while the act runs, until OnDestroyFinished opens it.
std::shared_ptr<Frame::IAct> BoosterService::OnDestroyFinishing() {
    HideClickableGrid();
    auto sequence = Frame::Act::Sequence();
    sequence->Add(HideCancelAct());
    return sequence;
}

void BoosterService::OnDestroyFinished() {
    Finished();
}

std::shared_ptr<Frame::IAct> BoosterService::OnUpgradeStarting() {
    return Starting([this](const Mechanics::IItem& item) { return IsUpgradable(item); });
}

std::shared_ptr<Frame::IAct> BoosterService::OnUpgradeCancel() {
    return Cancel();
}

// Ending an upgrade needs the same steps as ending a destroy: clear the cells, then swap cancel
// for the boosters.
std::shared_ptr<Frame::IAct> BoosterService::OnUpgradeFinishing() {
    return OnDestroyFinishing();
}

void BoosterService::OnUpgradeFinished() {
    Finished();
}

void BoosterService::UpdateState() {
    Set(IsUndoUsable, CheckIsUndoUsable());
    Set(IsDestroyUsable, CheckIsDestroyUsable());
    Set(IsUpgradeUsable, CheckIsUpgradeUsable());
}

bool BoosterService::CheckIsUndoUsable() const {
    return mTransitions != nullptr && mTransitions->Count() > 0;
}

bool BoosterService::CheckIsDestroyUsable() const {
    if (mFields == nullptr) {
        return false;
    }
    const auto& field = mFields->Primary();
    const auto positions = field.GetItemsPositions();
    // A lone item cannot be destroyed even if it passes the check; with two items, one that passes
    // is enough.
    if (positions.size() < 2) {
        return false;
    }
    for (const auto position : positions) {
        if (const auto* item = field.GetItem(position); item != nullptr && IsDestoyable(*item)) {
            return true;
        }
    }
    return false;
}

// Unlike destroy, this has no minimum count: a single upgradable item will do.
bool BoosterService::CheckIsUpgradeUsable() const {
    if (mFields == nullptr) {
        return false;
    }
    const auto& field = mFields->Primary();
    for (const auto position : field.GetItemsPositions()) {
        if (const auto* item = field.GetItem(position); item != nullptr && IsUpgradable(*item)) {
            return true;
        }
    }
    return false;
}

// Marks the cells that pass and leaves the others as they are, so it relies on earlier marks
// having been cleared.
void BoosterService::ShowClickableGrid(const ItemCheck& onCheckItem) {
    if (mFields == nullptr) {
        return;
    }
    auto& field = mFields->Primary();
    for (const auto position : field.GetItemsPositions()) {
        if (const auto* item = field.GetItem(position); item != nullptr && onCheckItem(*item)) {
            field.SetClickableState(true, position);
        }
    }
}

void BoosterService::HideClickableGrid() {
    if (mFields == nullptr) {
        return;
    }
    auto& field = mFields->Primary();
    // Goes over all positions, not just those with items, so a cell whose item has gone since it
    // was marked is cleared too.
    for (const auto position : field.GetPositions()) {
        field.SetClickableState(false, position);
    }
}

std::shared_ptr<Frame::IAct> BoosterService::HideBoostersAct() {
    return Staggered({
        {0.0f, [this] { Set(IsUndoUsable, false); }},
        {0.1f, [this] { Set(IsDestroyUsable, false); }},
        {0.2f, [this] { Set(IsUpgradeUsable, false); }},
    });
}

// Each check runs when its step fires, not when the act is built, so a flag reflects the board at
// that moment.
std::shared_ptr<Frame::IAct> BoosterService::ShowBoostersAct() {
    return Staggered({
        {0.0f, [this] { Set(IsUndoUsable, CheckIsUndoUsable()); }},
        {0.1f, [this] { Set(IsDestroyUsable, CheckIsDestroyUsable()); }},
        {0.2f, [this] { Set(IsUpgradeUsable, CheckIsUpgradeUsable()); }},
    });
}

// Cancel appears at 0.4 s, after the three boosters have gone off, so they are never offered
// together during this act.
std::shared_ptr<Frame::IAct> BoosterService::ShowCancelAct() {
    return Staggered({
        {0.0f, [this] { Set(IsUndoUsable, false); }},
        {0.1f, [this] { Set(IsDestroyUsable, false); }},
        {0.2f, [this] { Set(IsUpgradeUsable, false); }},
        {0.4f, [this] { Set(IsCancelUsable, true); }},
    });
}

// The reverse order: cancel goes first, and the boosters that pass their checks return from 0.2 s
// on.
std::shared_ptr<Frame::IAct> BoosterService::HideCancelAct() {
    return Staggered({
        {0.0f, [this] { Set(IsCancelUsable, false); }},
        {0.2f, [this] { Set(IsUndoUsable, CheckIsUndoUsable()); }},
        {0.3f, [this] { Set(IsDestroyUsable, CheckIsDestroyUsable()); }},
        {0.4f, [this] { Set(IsUpgradeUsable, CheckIsUpgradeUsable()); }},
    });
}

}  // namespace Game::Services
