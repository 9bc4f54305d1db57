#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/TypeName.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/IParameter.h"
#include "sequencer/IAct.h"
#include "services/rewards/RewardData.h"
#include "windows/routing/IRouter.h"

namespace Game::Services {

// Grants boosters at milestones — score thresholds, a beaten record, artifact levels — once
// each for the life of the installation, and shows one reward window per milestone, one
// after another, on the popup router. Main thread only.
//
// Rewards waiting to be applied are kept in `Pending()` and persisted with the progress, so
// that a reward whose milestone already counts as rewarded is not lost when the game ends
// before its window was collected; the reward window reports each one it applied.
class RewardService {
public:
    static constexpr Frame::TypeName<RewardService> ShortName{"RewardService"};

    using Long = std::shared_ptr<Frame::Signals::IParameter<std::int64_t>>;

    RewardService();
    ~RewardService();
    RewardService(const RewardService&) = delete;
    RewardService& operator=(const RewardService&) = delete;

    // Installs the watchers and starts the pump; the restored pending rewards are shown
    // first. Once only, after the storage has loaded and the level is initialised.
    void Initialize();

    std::vector<RewardData> FindClosestScoreRange(std::int64_t minimalScore,
                                                  std::int64_t currentScore) const;
    std::vector<RewardData> FindClosestArtifactRange(std::int64_t minimalLevel,
                                                     std::int64_t currentLevel) const;

    // ---- the persisted pending rewards ------------------------------------------------------
    const std::vector<RewardData>& Pending() const { return mPending; }
    // Before Initialize: the rewards stored by an earlier run.
    void SetPending(std::vector<RewardData> pending);
    // The storage's check of stored pending rewards: leaves out each one that none of the
    // tables grants (a damaged count or multiplier would grant it again and again), one line
    // each in `damage`. The others always load.
    static bool CheckPending(std::vector<RewardData>& pending, std::vector<std::string>& damage);
    // The reward window granted this reward: it is no longer pending.
    void Applied(const RewardData& reward);
    // A reward window is open, or one is due to open.
    bool IsBusy() const { return mIsShowing || !mQueue.empty(); }
    // Called whenever the pending rewards change, to write them out at once.
    std::function<void()> OnPendingChanged;

    std::shared_ptr<Frame::Routing::IRouter> Popups;
    Long Score;
    Long ScoreMax;
    Long ItemLevel;
    Long RewardScore;
    Long RewardRecord;
    Long RewardArtifact;

private:
    void OnScore(std::int64_t score);
    void OnRecord(std::int64_t score, std::int64_t scoreMax);
    void OnItemLevel(std::int64_t level);
    void Enqueue(const std::vector<RewardData>& rewards);
    void NotifyPending();
    bool Pump();

    std::array<RewardData, 1> mRecords;
    std::array<RewardData, 11> mArtifacts;
    std::array<RewardData, 43> mScores;
    std::deque<RewardData> mQueue;
    std::vector<RewardData> mPending;
    bool mIsShowing = false;
    Frame::Signals::Bindings mBindings;
    std::shared_ptr<Frame::IActDisposable> mPump;
};

}  // namespace Game::Services
