#pragma once

#include <cstdint>
#include <memory>

#include "framework/TypeName.h"
#include "framework/signals/Parameter.h"

namespace DefaultNamespace {

// The seven shared statistics that every analytics event reports. It holds the container's
// parameters, it does not own them. It sits with the analytics events rather than with the game
// services because the events are what read it, and the platform layer may not reach up.
class ModelPlayerStat {
public:
    static constexpr Frame::TypeName<ModelPlayerStat> ShortName{"ModelPlayerStat"};
    using Stat = std::shared_ptr<Frame::Signals::Parameter<std::int64_t>>;

    Stat Score;             // of the current game
    Stat ScoreMax;          // best score of earlier games
    Stat ItemLevel;         // highest artifact level now on the board
    Stat ItemLevelMax;      // highest artifact level of earlier games
    Stat BoosterUndoCount;  // boosters held
    Stat BoosterUpgradeCount;
    Stat BoosterDestroyCount;
};

}  // namespace DefaultNamespace
