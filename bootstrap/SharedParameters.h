#pragma once

// The game's shared parameters in one list: the values several parts of the game read and write
// through the container. docs/PARAMETERS.md says who writes and who reads each one.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "framework/Container.h"
#include "framework/Counts.h"
#include "framework/signals/Parameter.h"

namespace Frame {
class Storage;
}
namespace Platform::Analytics {
class RemoteConfigParameters;
}

namespace Game::SharedParameters {

// Whether a value outlives the run. A saved one is stored under its own key, in the form the
// storage gives its type: players' files depend on both, so neither may change.
enum class Kept { ForTheRun, Saved };

// One shared parameter: its container key, its type, the value it starts with, whether it is
// saved, and the remote configuration key that sets it, if any (whose default is the initial
// value).
template <class T>
struct Key {
    using Type = T;
    std::string_view name;
    T initial;
    Kept kept = Kept::ForTheRun;
    std::string_view remoteKey = {};
    // For a saved count, score or level: the most it loads as (from 0); more is damage.
    std::int64_t highest = Frame::Counts::Max;
};

// The catalogue's last artifact level, the most a saved level may be.
inline constexpr std::int64_t LastItemLevel = 11;

inline constexpr Key<std::int32_t> RoundNumber{"RoundNumber", 0};
inline constexpr Key<std::int64_t> Score{"Score", 0};
inline constexpr Key<std::int64_t> ItemLevel{"ItemLevel", 0};
inline constexpr Key<std::int64_t> ScoreMax{"ScoreMax", 0, Kept::Saved};
inline constexpr Key<std::int64_t> ItemLevelMax{
    .name = "ItemLevelMax", .initial = 0, .kept = Kept::Saved, .highest = LastItemLevel};
inline constexpr Key<std::int64_t> BoosterUndoCount{"BoosterUndoCount", 0, Kept::Saved};
inline constexpr Key<std::int64_t> BoosterDestroyCount{"BoosterDestroyCount", 0, Kept::Saved};
inline constexpr Key<std::int64_t> BoosterUpgradeCount{"BoosterUpgradeCount", 0, Kept::Saved};
inline constexpr Key<bool> IsGameOver{"IsGameOver", false};
inline constexpr Key<bool> IsUndoUsable{"IsUndoUsable", false};
inline constexpr Key<bool> IsDestroyUsable{"IsDestroyUsable", false};
inline constexpr Key<bool> IsUpgradeUsable{"IsUpgradeUsable", false};
inline constexpr Key<bool> IsCancelUsable{"IsCancelUsable", false};
inline constexpr Key<bool> IsShopShown{"IsShopShown", false};
inline constexpr Key<bool> IsTutorialActive{"IsTutorialActive", false};
// The undo history keeps this many turns.
inline constexpr Key<std::int32_t> MaxTransitionsLength{"MaxTransitionsLength", 250};
inline constexpr Key<std::int64_t> RewardScore{"RewardScore", 0, Kept::Saved};
inline constexpr Key<std::int64_t> RewardRecord{"RewardRecord", 0, Kept::Saved};
inline constexpr Key<std::int64_t> RewardArtifact{
    .name = "RewardArtifact", .initial = 0, .kept = Kept::Saved, .highest = LastItemLevel};
inline constexpr Key<bool> IsBannerEnabled{"IsBannerEnabled", true, Kept::ForTheRun,
                                           "is_banner_enabled"};
inline constexpr Key<bool> IsInterstitialEnabled{"IsInterstitialEnabled", true, Kept::ForTheRun,
                                                 "is_interstitial_enabled"};
inline constexpr Key<bool> IsSoundEnabled{"IsSoundEnabled", true, Kept::Saved};
// Reduced motion: the ambient scenery stands still (off unless the player asks for it).
inline constexpr Key<bool> IsReducedMotion{"IsReducedMotion", false, Kept::Saved};

// Every shared parameter, in the order it is registered, saved and given its remote key.
inline constexpr std::tuple All{RoundNumber,
                                Score,
                                ItemLevel,
                                ScoreMax,
                                ItemLevelMax,
                                BoosterUndoCount,
                                BoosterDestroyCount,
                                BoosterUpgradeCount,
                                IsGameOver,
                                IsUndoUsable,
                                IsDestroyUsable,
                                IsUpgradeUsable,
                                IsCancelUsable,
                                IsShopShown,
                                IsTutorialActive,
                                MaxTransitionsLength,
                                RewardScore,
                                RewardRecord,
                                RewardArtifact,
                                IsBannerEnabled,
                                IsInterstitialEnabled,
                                IsSoundEnabled,
                                IsReducedMotion};

// The saved state that is not a parameter: the shop's offer era and two services' states.
inline constexpr std::string_view LimitedOfferEra = "LimitedOfferEra";
inline constexpr std::string_view LeaderBoardState = "LeaderBoardState";
// The rewards reached but not yet collected.
inline constexpr std::string_view RewardQueue = "RewardQueue";
// The game in progress, continued by the next run's Play.
inline constexpr std::string_view CurrentGame = "CurrentGame";

// The parameter registered under the key, as its own type.
template <class T>
std::shared_ptr<Frame::Signals::Parameter<T>> Resolve(Frame::Container& container,
                                                      const Key<T>& key) {
    return container.Resolve<Frame::Signals::Parameter<T>>(key.name);
}

// Each parameter of the list, at its initial value.
void Register(Frame::Container& container);
// An entry per saved parameter, which looks the parameter up each time it saves or loads.
void AddSaved(Frame::Storage& storage, Frame::Container& container);
// The remote keys of the list, each writing its parameter.
void AddRemoteKeys(Platform::Analytics::RemoteConfigParameters& table, Frame::Container& container);

}  // namespace Game::SharedParameters
