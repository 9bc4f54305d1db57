#pragma once

// The shape of the leaderboard's persisted state, for the tests of the stored forms until the
// score service brings the real one.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/prefs/JsonRecord.h"

namespace Support {

struct LeaderRecord {
    std::int32_t Place = 0;
    std::string PlayerId;
    std::string Name;
    std::int64_t Score = 0;
    static constexpr auto JsonMembers() {
        using Engine::Json::Member;
        return std::make_tuple(
            Member("Place", &LeaderRecord::Place), Member("PlayerId", &LeaderRecord::PlayerId),
            Member("Name", &LeaderRecord::Name), Member("Score", &LeaderRecord::Score));
    }
    bool operator==(const LeaderRecord&) const = default;
};

struct LeaderBoardState {
    std::vector<LeaderRecord> Records;
    std::string PlayerId;
    static constexpr auto JsonMembers() {
        using Engine::Json::Member;
        return std::make_tuple(Member("Records", &LeaderBoardState::Records),
                               Member("PlayerId", &LeaderBoardState::PlayerId));
    }
    bool operator==(const LeaderBoardState&) const = default;
};

}  // namespace Support
