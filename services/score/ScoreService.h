#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "services/score/detail/ScoreRecord.h"

namespace Platform::Score {

// The local leaderboard: made-up opponents generated once from the "PlayerNames" resource,
// the player's best score among them, always sorted by score. Main thread only.
class ScoreService {
public:
    static constexpr Frame::TypeName<ScoreService> ShortName{"ScoreService"};

    ScoreService() = default;
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    // Generates the opponents and the player's identifier on a first start; a restored list
    // is kept as it is.
    void Initialize();
    // Completes once the names have loaded and the list is sorted; a service destroyed while
    // they load is left alone when they arrive.
    Engine::Tasks::Future<void> GenerateScoreList();
    static std::string GeneratePlayerId();

    void SetScore(std::int64_t score);
    const Record* GetExist() const;
    bool IsPlayer(const Record& record) const { return record.PlayerId == mPlayerId; }
    void SortList();
    void UpdateName(const std::string& name);
    std::vector<Record> GeLeaders(std::size_t count) const;
    std::vector<Record> GetNearestScope(std::size_t prevCount, std::size_t postCount) const;

    State GetState() const { return State{mScoreList, mPlayerId.value_or("")}; }
    void SetState(const State& state);
    // The storage's check of a stored leaderboard: a score out of range becomes 0, a row
    // without an identifier or with one an earlier row has is left out, a missing player
    // identifier is made anew, and the rows are put in order; one line in `damage` for each.
    // The player's row keeps its identifier and name, the others always load.
    static bool Mend(State& state, std::vector<std::string>& damage);

    const std::vector<Record>& ScoreList() const { return mScoreList; }
    const std::optional<std::string>& PlayerId() const { return mPlayerId; }
    // The player's name until they type one.
    static constexpr std::string_view DefaultName = "Player";

private:
    Record* FindPlayer();

    std::vector<Record> mScoreList;
    std::optional<std::string> mPlayerId;
    std::string mName{DefaultName};
    // Watched by the name load, which may finish after the service has gone.
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};

}  // namespace Platform::Score
