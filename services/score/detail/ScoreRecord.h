/*
 * Defines the leaderboard's rows and its stored form, with the JSON member lists used to save and
 * load them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/prefs/JsonRecord.h"

namespace Platform::Score {

// One row of the local leaderboard.
struct Record {
    // Counts from 0 and is rewritten by SortList, so the top row has 0.
    std::int32_t Place = 0;
    std::string PlayerId;
    std::string Name;
    std::int64_t Score = 0;

    // Compares Place too, so a row that only moved is unequal.
    bool operator==(const Record&) const = default;

    static constexpr auto JsonMembers() {
        using Engine::Json::Member;
        // These strings name the stored fields; renaming one changes the stored format.
        return std::make_tuple(Member("Place", &Record::Place),
                               Member("PlayerId", &Record::PlayerId), Member("Name", &Record::Name),
                               Member("Score", &Record::Score));
    }
};

// The persisted leaderboard: its rows in order and the player's own identifier.
struct State {
    std::vector<Record> Records;
    std::string PlayerId;

    bool operator==(const State&) const = default;

    static constexpr auto JsonMembers() {
        using Engine::Json::Member;
        return std::make_tuple(Member("Records", &State::Records),
                               Member("PlayerId", &State::PlayerId));
    }
};

}  // namespace Platform::Score
