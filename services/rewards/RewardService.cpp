/*
 * Turns progress into booster rewards. Watchers on the score, best score and item level compare
 * new values with reward marks, pick the milestones just passed and add them to two lists. A
 * reward leaves mQueue when its window is due and mPending when Applied reports it, so the two can
 * differ. The pump polls mQueue and opens one window at a time, with mIsShowing as its gate.
 * SetPending has to come before Initialize, which queues the restored rewards ahead of new ones.
 */
#include "services/rewards/RewardService.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "framework/Counts.h"
#include "framework/signals/BindingExtensions.h"
#include "framework/signals/ParameterProcessor.h"
#include "sequencer/Act.h"
#include "windows/routing/Window.h"

namespace Game::Services {
namespace {

// Between one reward window closing and the next one opening.
constexpr float PumpDelay = 0.3f;

struct Row {
    std::int64_t key;  // score threshold or artifact level
    std::int32_t multiplier;
    std::int32_t undo;
    std::int32_t destroy;
    std::int32_t upgrade;
};

// Rows stay in ascending order of level, because OnItemLevel takes the last row found as the new
// mark.
constexpr Row ArtifactRows[] = {
    {1, 2, 1, 0, 0}, {2, 2, 0, 1, 0},  {3, 2, 0, 0, 1},  {4, 2, 1, 1, 1},
    {5, 3, 1, 1, 0}, {6, 3, 0, 1, 1},  {7, 3, 1, 0, 1},  {8, 3, 1, 1, 1},
    {9, 4, 1, 1, 1}, {10, 5, 1, 1, 1}, {11, 6, 1, 1, 1},
};

// 700 is there twice (an Undo and a Destroy entry); there is no 650 and no 7000.
constexpr Row ScoreRows[] = {
    {25, 2, 1, 0, 0},    {50, 2, 0, 1, 0},    {75, 2, 0, 0, 1},    {100, 2, 1, 1, 0},
    {150, 2, 0, 1, 1},   {200, 2, 1, 0, 1},   {250, 2, 1, 1, 1},   {300, 3, 1, 0, 0},
    {350, 3, 0, 1, 0},   {400, 3, 0, 0, 1},   {450, 3, 1, 1, 0},   {500, 3, 0, 1, 1},
    {550, 3, 1, 0, 1},   {600, 3, 1, 1, 1},   {700, 4, 1, 0, 0},   {700, 4, 0, 1, 0},
    {750, 4, 0, 0, 1},   {1000, 4, 1, 1, 0},  {1250, 4, 0, 1, 1},  {1500, 4, 1, 0, 1},
    {1750, 4, 1, 1, 1},  {2000, 5, 1, 0, 0},  {2500, 5, 0, 1, 0},  {3000, 5, 0, 0, 1},
    {3500, 5, 1, 1, 0},  {4000, 5, 0, 1, 1},  {4500, 5, 1, 0, 1},  {5000, 5, 1, 1, 1},
    {5500, 6, 1, 0, 0},  {6000, 6, 0, 1, 0},  {6500, 6, 0, 0, 1},  {7500, 6, 1, 1, 0},
    {8000, 6, 0, 1, 1},  {8500, 6, 1, 0, 1},  {9000, 6, 1, 1, 1},  {9500, 7, 1, 0, 0},
    {10000, 7, 0, 1, 0}, {10500, 7, 0, 0, 1}, {11000, 7, 1, 1, 0}, {11500, 7, 0, 1, 1},
    {12000, 7, 1, 0, 1}, {12500, 7, 1, 1, 1}, {13000, 8, 1, 1, 1},
};

// The constructor walks mArtifacts and mScores by their own sizes and indexes these tables with
// the same counter, so a table shorter than its array would be read past its end.
static_assert(std::size(ArtifactRows) == 11 && std::size(ScoreRows) == 43);

// The key 50 only fills the template in mRecords: OnRecord overwrites it with the beaten score
// before queueing, and IsFromTables does not compare it.
constexpr Row RecordRow = {50, 5, 1, 1, 1};

// Leaves the key to the caller, which must match it on the same row. For score 700 with multiplier
// 4, one Undo alone or one Destroy alone passes, but both together match neither row.
bool Grants(const Row& row, const RewardData& reward) {
    return reward.RewardMultiplier == row.multiplier && reward.UndoBoosterCount == row.undo &&
           reward.DestroyBoosterCount == row.destroy && reward.UpgradeBoosterCount == row.upgrade;
}

// Whether one of the tables makes this reward, as the service queues it.
bool IsFromTables(const RewardData& reward) {
    switch (reward.State) {
        case RewardStates::Artifact:
            return reward.Score == 0 &&
                   std::any_of(std::begin(ArtifactRows), std::end(ArtifactRows),
                               [&reward](const Row& row) {
                                   return row.key == reward.ArtifactLevel && Grants(row, reward);
                               });
        case RewardStates::Score:
            return reward.ArtifactLevel == 0 &&
                   std::any_of(std::begin(ScoreRows), std::end(ScoreRows),
                               [&reward](const Row& row) {
                                   return row.key == reward.Score && Grants(row, reward);
                               });
        case RewardStates::Record:
            // Its score is the record it beat.
            return reward.ArtifactLevel == 0 && reward.Score > 0 &&
                   reward.Score <= Frame::Counts::Max && Grants(RecordRow, reward);
    }
    // Reached when a stored State holds a number outside the enum, which then counts as no reward.
    return false;
}

}  // namespace

RewardService::RewardService() {
    mRecords[0] = RewardData::CreateRecord(RecordRow.key, RecordRow.multiplier, RecordRow.undo,
                                           RecordRow.destroy, RecordRow.upgrade);
    for (std::size_t i = 0; i < mArtifacts.size(); ++i) {
        const Row& row = ArtifactRows[i];
        mArtifacts[i] = RewardData::CreateArtifact(
            static_cast<std::int32_t>(row.key), row.multiplier, row.undo, row.destroy, row.upgrade);
    }
    for (std::size_t i = 0; i < mScores.size(); ++i) {
        const Row& row = ScoreRows[i];
        mScores[i] =
            RewardData::CreateScore(row.key, row.multiplier, row.undo, row.destroy, row.upgrade);
    }
}

// The watchers go first, as their callbacks use this object; mPump is still null if Initialize
// never ran.
RewardService::~RewardService() {
    mBindings.Dispose();
    if (mPump) {
        mPump->Dispose();
    }
}

void RewardService::Initialize() {
    Engine::MainThread::Expect();
    assert(!mPump && "initialised once");
    assert(Popups && Score && ScoreMax && ItemLevel && RewardScore && RewardRecord &&
           RewardArtifact && "the composition root injects every field");
    // The rewards an earlier run left pending come first, as they were reached first.
    mQueue.assign(mPending.begin(), mPending.end());

    using namespace Frame::Signals;
    // The watchers come after the queue is filled, so whatever they add lines up behind the
    // restored rewards.
    mBindings.Add(Bind(Score, [this](std::int64_t score) { OnScore(score); }));
    mBindings.Add(std::make_shared<ParameterProcessor<std::int64_t, std::int64_t>>(
        Score, ScoreMax,
        [this](std::int64_t score, std::int64_t scoreMax) { OnRecord(score, scoreMax); }));
    mBindings.Add(Bind(ItemLevel, [this](std::int64_t level) { OnItemLevel(level); }));

    auto pump = Frame::Act::Sequence();
    Frame::Act::Update(pump, [this] { return Pump(); });
    mPump = Frame::Act::Run(pump);
}

// The lower bound is excluded and the upper one included, so a milestone equal to the mark is not
// granted again. From 25 to 100 this gives 50, 75 and 100 in table order; from 600 to 700 it gives
// both 700 rows.
std::vector<RewardData> RewardService::FindClosestScoreRange(std::int64_t minimalScore,
                                                             std::int64_t currentScore) const {
    std::vector<RewardData> found;
    for (const RewardData& entry : mScores) {
        if (entry.Score > minimalScore && entry.Score <= currentScore) {
            found.push_back(entry);
        }
    }
    return found;
}

std::vector<RewardData> RewardService::FindClosestArtifactRange(std::int64_t minimalLevel,
                                                                std::int64_t currentLevel) const {
    std::vector<RewardData> found;
    for (const RewardData& entry : mArtifacts) {
        if (entry.ArtifactLevel > minimalLevel && entry.ArtifactLevel <= currentLevel) {
            found.push_back(entry);
        }
    }
    return found;
}

void RewardService::SetPending(std::vector<RewardData> pending) {
    assert(!mPump && "restored before the pump starts");
    mPending = std::move(pending);
}

bool RewardService::CheckPending(std::vector<RewardData>& pending,
                                 std::vector<std::string>& damage) {
    // Damage is noted before anything is erased, so the index in each line is the row's position
    // in the stored list.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!IsFromTables(pending[i])) {
            damage.push_back("Value[" + std::to_string(i) +
                             "] is no reward of the game's tables; left out");
        }
    }
    std::erase_if(pending, [](const RewardData& reward) { return !IsFromTables(reward); });
    return true;
}

// Erases only the first equal entry, so two identical pending rewards need two calls. A reward
// that is not pending changes nothing and triggers no notification.
void RewardService::Applied(const RewardData& reward) {
    const auto found = std::find(mPending.begin(), mPending.end(), reward);
    if (found != mPending.end()) {
        mPending.erase(found);
        NotifyPending();
    }
}

void RewardService::NotifyPending() {
    // Calling an empty std::function throws, so the callback may be left unset.
    if (OnPendingChanged) {
        OnPendingChanged();
    }
}

void RewardService::OnScore(std::int64_t score) {
    Engine::MainThread::Expect();
    // A score below the mark, as in a later game that starts low, grants nothing.
    if (RewardScore->Value() >= score) {
        return;
    }
    const auto taken = FindClosestScoreRange(RewardScore->Value(), score);
    if (taken.empty()) {
        return;
    }
    // The mark moves to the last threshold passed, not to the score: from 0, a score of 80 grants
    // 25, 50 and 75 and leaves 75. It is raised before Enqueue, so OnPendingChanged already sees
    // it.
    RewardScore->SetValue(taken.back().Score);  // the table is sorted by score
    Enqueue(taken);
}

void RewardService::OnRecord(std::int64_t score, std::int64_t scoreMax) {
    Engine::MainThread::Expect();
    // Needs an earlier record, a score above it and no reward yet for that record. With scoreMax
    // at 500, a score of 510 queues one reward carrying 500; 520 then adds none while scoreMax
    // stays 500.
    if (scoreMax == 0 || scoreMax >= score || RewardRecord->Value() >= scoreMax) {
        return;
    }
    mRecords[0].Score = scoreMax;
    Enqueue({mRecords[0]});
    RewardRecord->SetValue(scoreMax);
}

void RewardService::OnItemLevel(std::int64_t level) {
    Engine::MainThread::Expect();
    if (RewardArtifact->Value() >= level) {
        return;
    }
    Engine::Log::Debug("New Artifact");
    const auto taken = FindClosestArtifactRange(RewardArtifact->Value(), level);
    if (taken.empty()) {
        return;
    }
    Engine::Log::Debug("Artifact Found");
    RewardArtifact->SetValue(taken.back().ArtifactLevel);
    Enqueue(taken);
}

void RewardService::Enqueue(const std::vector<RewardData>& rewards) {
    for (const RewardData& reward : rewards) {
        mQueue.push_back(reward);
        mPending.push_back(reward);
    }
    // One notification covers the whole batch, after both lists are complete.
    NotifyPending();
}

bool RewardService::Pump() {
    Engine::MainThread::Expect();
    if (mQueue.empty() || mIsShowing) {
        return false;
    }
    // Set before the delay, so the next poll cannot start a second window during the 0.3 seconds
    // or while this one is open.
    mIsShowing = true;
    // Copied, because the queue entry is popped now while the window step still needs the reward
    // later. mPending keeps its own entry until Applied.
    RewardData reward = mQueue.front();
    mQueue.pop_front();
    auto show = Frame::Act::Sequence();
    Frame::Act::Delay(show, PumpDelay);
    Frame::Act::Factory(
        show, [this, reward] { return Popups->Show<IRewardWindow>(reward)->ClosedAct(); });
    Frame::Act::Action(show, [this] { mIsShowing = false; });
    Frame::Act::Run(show);
    return false;  // the pump runs for the rest of the run
}

}  // namespace Game::Services
