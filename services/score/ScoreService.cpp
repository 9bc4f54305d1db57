/*
 * Keeps a local leaderboard in one list sorted by falling score, in which the player is an
 * ordinary row recognised by its identifier. Initialize starts a name load that adds opponents
 * with random scores, while SetScore adds or changes the player's row; both end in SortList, which
 * renumbers the places. The queries rely on that order and return copies of rows, except GetExist,
 * which points into the list. Stored data goes through Mend and SetState, and a restored list with
 * rows in it keeps Initialize from generating anything.
 */
#include "services/score/ScoreService.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "framework/Counts.h"
#include "framework/tasks/TaskExtensions.h"

namespace Platform::Score {
namespace {

constexpr int MinimalScore = 1;
constexpr int MaximalScore = 10000;

}  // namespace

void ScoreService::Initialize() {
    Engine::MainThread::Expect();
    if (!mScoreList.empty()) {
        return;
    }
    GenerateScoreList();
    mPlayerId = GeneratePlayerId();
}

Engine::Tasks::Future<void> ScoreService::GenerateScoreList() {
    // Taken before the wait, as the service may be destroyed while the names load; after it, no
    // member may be touched until this has been checked.
    const std::weak_ptr<int> alive = mLifetime;
    const auto names =
        co_await Frame::Tasks::TaskExtensions::LoadResource<Engine::TextAsset>("PlayerNames");
    if (alive.expired()) {
        co_return;
    }
    if (names == nullptr) {
        co_return;  // the loader has reported what is missing
    }
    const std::string& text = names->Text();
    std::size_t start = 0;
    // Splits the text at line breaks and skips empty lines. For "A\n\nB" the ranges are 0 to 1, 2
    // to 2 and 3 to 4, which gives A and B. The last line needs no break, because a failed find is
    // cut to the text's size.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            const int score = Engine::Random::Range(MinimalScore, MaximalScore + 1);
            mScoreList.push_back(Record{0, GeneratePlayerId(), text.substr(start, end - start),
                                        static_cast<std::int64_t>(score)});
        }
        start = end + 1;
    }
    SortList();
}

std::string ScoreService::GeneratePlayerId() {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t bits = Engine::Random::NextBits();
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
    // Keeps the low bits and forces the high ones: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF
    // in the next step.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The dashes fall before bytes 4, 6, 8 and 10, giving groups of 8, 4, 4, 4 and 12 digits,
        // 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id += '-';
        }
        id += Hex[bytes[i] >> 4];
        id += Hex[bytes[i] & 0x0F];
    }
    return id;
}

void ScoreService::SetScore(std::int64_t score) {
    Engine::MainThread::Expect();
    if (Record* player = FindPlayer()) {
        player->Score = score;
    } else {
        mScoreList.push_back(Record{0, mPlayerId.value_or(""), mName, score});
    }
    // Sorting moves rows, so a pointer obtained from GetExist before this call may now refer to a
    // different row.
    SortList();
}

const Record* ScoreService::GetExist() const {
    return const_cast<ScoreService*>(this)->FindPlayer();
}

Record* ScoreService::FindPlayer() {
    if (!mPlayerId) {
        return nullptr;
    }
    const auto found = std::find_if(mScoreList.begin(), mScoreList.end(),
                                    [this](const Record& record) { return IsPlayer(record); });
    return found == mScoreList.end() ? nullptr : &*found;
}

void ScoreService::SortList() {
    // Stable, so rows with equal scores keep their order and sorting a sorted list again changes
    // nothing; Mend's order check depends on that.
    std::stable_sort(mScoreList.begin(), mScoreList.end(),
                     [](const Record& a, const Record& b) { return a.Score > b.Score; });
    for (std::size_t i = 0; i < mScoreList.size(); ++i) {
        mScoreList[i].Place = static_cast<std::int32_t>(i);
    }
}

void ScoreService::UpdateName(const std::string& name) {
    Engine::MainThread::Expect();
    Record* player = FindPlayer();
    assert(player != nullptr && "the name is entered on the player's own row only");
    if (player != nullptr) {
        // The order depends on scores alone, so a new name needs no sorting.
        player->Name = name;
    }
}

std::vector<Record> ScoreService::GeLeaders(std::size_t count) const {
    const std::size_t length = std::min(count, mScoreList.size());
    return {mScoreList.begin(), mScoreList.begin() + static_cast<std::ptrdiff_t>(length)};
}

std::vector<Record> ScoreService::GetNearestScope(std::size_t prevCount,
                                                  std::size_t postCount) const {
    const Record* player = GetExist();
    // Without a player row the index is -1 and the scope starts at the top of the list.
    const std::ptrdiff_t index = player == nullptr ? -1 : player - mScoreList.data();
    const std::ptrdiff_t start =
        std::max<std::ptrdiff_t>(0, index - static_cast<std::ptrdiff_t>(prevCount));
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(mScoreList.size());
    // The window is cut at the list's end but not refilled from above. With 2 before and 2 after
    // in 10 rows, index 5 gives rows 3 to 7 and index 9 gives 7 to 9; index 0 gives 0 to 4, as the
    // length stays 5.
    const std::ptrdiff_t length = std::min<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(prevCount + postCount + 1), count - start);
    if (length <= 0) {
        return {};
    }
    return {mScoreList.begin() + start, mScoreList.begin() + start + length};
}

bool ScoreService::Mend(State& state, std::vector<std::string>& damage) {
    std::vector<Record> kept;
    kept.reserve(state.Records.size());
    for (std::size_t i = 0; i < state.Records.size(); ++i) {
        Record& record = state.Records[i];
        const std::string row = "Value.Records[" + std::to_string(i) + "]";
        if (record.PlayerId.empty()) {
            damage.push_back(row + " has no PlayerId; left out");
            continue;
        }
        if (std::any_of(kept.begin(), kept.end(),
                        [&record](const Record& k) { return k.PlayerId == record.PlayerId; })) {
            damage.push_back(row + " repeats the PlayerId of an earlier row; left out");
            continue;
        }
        if (record.Score < 0 || record.Score > Frame::Counts::Max) {
            damage.push_back(row + ".Score " + std::to_string(record.Score) + " is outside 0 to " +
                             std::to_string(Frame::Counts::Max) + "; now 0");
            record.Score = 0;
        }
        kept.push_back(std::move(record));
    }
    state.Records = std::move(kept);
    // An empty state is no damage: it stays without an identifier, and Initialize makes one for an
    // empty list.
    if (state.PlayerId.empty() && !state.Records.empty()) {
        damage.push_back("Value.PlayerId is missing; the player gets a new one");
        state.PlayerId = GeneratePlayerId();
    }
    // A temporary service sorts a copy. Comparing identifiers and places catches both rows out of
    // order and stored places that do not match their position, including after a score was reset
    // to 0 above.
    ScoreService ordered;
    ordered.mScoreList = state.Records;
    ordered.SortList();
    const auto same = [](const Record& a, const Record& b) {
        return a.PlayerId == b.PlayerId && a.Place == b.Place;
    };
    if (!std::equal(ordered.mScoreList.begin(), ordered.mScoreList.end(), state.Records.begin(),
                    same)) {
        damage.push_back("Value.Records are not in order of score; put in order");
        state.Records = std::move(ordered.mScoreList);
    }
    return true;
}

void ScoreService::SetState(const State& state) {
    Engine::MainThread::Expect();
    mScoreList = state.Records;
    mPlayerId = state.PlayerId;
}

}  // namespace Platform::Score
