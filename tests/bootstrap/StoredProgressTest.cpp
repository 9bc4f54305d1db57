// The game started on a saved file of which one entry is damaged: that entry takes its default
// with one warning, a copy of the file is kept, and everything else the player had is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Era.h"
#include "framework/Storage.h"
#include "services/rewards/RewardService.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using Game::Services::RewardData;

// What the player keeps between runs, as the running game holds it.
struct Progress {
    std::int64_t scoreMax = 0, itemLevelMax = 0, undo = 0, destroy = 0, upgrade = 0;
    std::int64_t rewardScore = 0, rewardRecord = 0, rewardArtifact = 0;
    bool sound = true;
    // Place, id, name and score of each row.
    std::vector<std::tuple<std::int32_t, std::string, std::string, std::int64_t>> board;
    std::string playerId;
    std::vector<RewardData> pending;
    std::int64_t eraStart = 0;  // in ticks
    // Compares every member, so a field added here joins the test's single comparison and must be
    // filled in by both Saved and Loaded.
    bool operator==(const Progress&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints it when a comparison fails.
// Pending rewards appear only as a number, so two lists of equal size that differ inside print
// alike.
void PrintTo(const Progress& progress, std::ostream* out) {
    *out << "best " << progress.scoreMax << ", level " << progress.itemLevelMax << ", boosters "
         << progress.undo << "/" << progress.destroy << "/" << progress.upgrade << ", rewarded "
         << progress.rewardScore << "/" << progress.rewardRecord << "/" << progress.rewardArtifact
         << ", sound " << progress.sound << ", player " << progress.playerId << ", rows";
    for (const auto& [place, id, name, score] : progress.board) {
        *out << " [" << place << " " << id << " " << name << " " << score << "]";
    }
    *out << ", " << progress.pending.size() << " pending, era from " << progress.eraStart;
}

// Must stay equal to the reward Pending() writes as JSON: score 400, multiplier 3, no undo or
// destroy boosters, one upgrade booster.
const RewardData Pending400 = RewardData::CreateScore(400, 3, 0, 0, 1);
// The moment of this run, and the start of the limited offer an earlier run saved.
const Engine::DateTime Now = *Engine::DateTime::FromCivil(2026, 1, 2, 12);
// Lies days before Now, so an era start that was kept can be told from one that was reset to the
// current moment.
const std::int64_t SavedEraStart = Engine::DateTime::FromCivil(2025, 12, 30)->Ticks();

// Every value differs from the default in Progress, sound being false for that reason too, so an
// entry lost on loading cannot pass for one that was kept.
Progress Saved() {
    Progress saved;
    saved.scoreMax = 388;
    saved.itemLevelMax = 7;
    saved.undo = 3;
    saved.destroy = 4;
    saved.upgrade = 5;
    saved.rewardScore = 350;
    saved.rewardRecord = 200;
    saved.rewardArtifact = 7;
    saved.sound = false;
    saved.board = {{0, "a", "Ann", 900}, {1, "me", "Me", 388}, {2, "b", "Bob", 100}};
    saved.playerId = "me";
    saved.pending = {Pending400};
    saved.eraStart = SavedEraStart;
    return saved;
}

// Wraps a value as it is stored, such as {"Name":"ScoreMax","Value":388}. The value goes in
// unquoted and unescaped, so it must already be JSON; a text needs its own quotes.
std::string Entry(const std::string& key, const std::string& value) {
    return R"({"Name":")" + key + R"(","Value":)" + value + "}";
}

// bobScore is inserted as raw JSON, which lets a case pass -100 or a quoted "x" where a number
// belongs. With "100" the rows match the board in Saved().
std::string Leaders(const std::string& bobScore, const std::string& bobName = "Bob") {
    return R"({"Records":[{"Place":0,"PlayerId":"a","Name":"Ann","Score":900},)"
           R"({"Place":1,"PlayerId":"me","Name":"Me","Score":388},)"
           R"({"Place":2,"PlayerId":"b","Name":")" +
           bobName + R"(","Score":)" + bobScore + R"(}],"PlayerId":"me"})";
}

// The text in more follows the first reward directly, so it must begin with a comma.
std::string Pending(const std::string& more = "") {
    return R"([{"State":1,"ArtifactLevel":0,"Score":400,"UndoBoosterCount":0,)"
           R"("DestroyBoosterCount":0,"UpgradeBoosterCount":1,"RewardMultiplier":3})" +
           more + "]";
}

// Damage comes in one of two ways: key and stored replace a whole entry while the store is filled,
// or before and after edit the finished file. An empty key matches no entry, so the second kind
// leaves the entries themselves intact.
struct DamagedEntry {
    // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there, such as letters and digits.
    const char* name;
    const char* key;
    std::string stored;  // what the key holds instead of the saved value
    const char* warning;
    // Receives a copy of Saved() and changes only what the damage should cost; a case that loses
    // nothing leaves it untouched.
    std::function<void(Progress&)> expected;  // the saved progress, as the damage leaves it
    // Replaced in the file's text after it is written, for bytes a writer never writes.
    std::string before, after;
};

void PrintTo(const DamagedEntry& damaged, std::ostream* out) {
    *out << damaged.name;
}

class StoredProgressTest : public GameSupport::GameTest,
                           public ::testing::WithParamInterface<DamagedEntry> {
protected:
    StoredProgressTest() {
        // Set before the test body boots the game, so an era that starts afresh begins at exactly
        // Now and can be compared by ticks.
        Engine::LocalClock::SetSource([] { return Now; });
    }
    // The clock source is shared by the whole process and would otherwise stay fixed for later
    // tests.
    ~StoredProgressTest() override { Engine::LocalClock::ResetSource(); }

    fs::path File() const { return DataPath() / "prefs.json"; }

    // The saved progress with the case's damage, as the file of an earlier run.
    std::string WriteSaved(const DamagedEntry& damaged) {
        {
            // The inner block ends this store's life before the file is read back and edited as
            // text.
            Engine::PreferenceStore store(DataPath());
            const Progress saved = Saved();
            const std::vector<std::pair<std::string, std::string>> entries = {
                {"ScoreMax", std::to_string(saved.scoreMax)},
                {"ItemLevelMax", std::to_string(saved.itemLevelMax)},
                {"BoosterUndoCount", std::to_string(saved.undo)},
                {"BoosterDestroyCount", std::to_string(saved.destroy)},
                {"BoosterUpgradeCount", std::to_string(saved.upgrade)},
                {"LeaderBoardState", Leaders("100")},
                {"RewardScore", std::to_string(saved.rewardScore)},
                {"RewardRecord", std::to_string(saved.rewardRecord)},
                {"RewardArtifact", std::to_string(saved.rewardArtifact)},
                {"RewardQueue", Pending()},
                {"LimitedOfferEra", R"({"Start":{"value":)" + std::to_string(SavedEraStart) + "}}"},
            };
            for (const auto& [key, value] : entries) {
                // The damaged text replaces the wrapper as well as the value, so a case can also
                // spoil the inner name.
                store.SetString(key, key == damaged.key ? damaged.stored : Entry(key, value));
            }
            // Sound is a bare integer, not a Name/Value entry. The 0 stands for the saved false
            // and yields the text "IsSoundEnabled": 0 that two cases look for.
            store.SetInt("IsSoundEnabled", 0);
            EXPECT_TRUE(store.Flush());
        }
        std::ostringstream text;
        // Binary mode keeps the bytes unconverted, which the later comparison with the kept copy
        // relies on.
        text << std::ifstream(File(), std::ios::binary).rdbuf();
        std::string contents = text.str();
        if (!damaged.before.empty()) {
            // Only the first occurrence is replaced, so before must be in the file and first
            // appear at the intended place; at npos the replace would throw.
            const auto at = contents.find(damaged.before);
            EXPECT_NE(at, std::string::npos) << damaged.before;
            contents.replace(at, damaged.before.size(), damaged.after);
            // The temporary stream closes at the end of this statement, so the damaged text is
            // written before the game opens the file.
            std::ofstream(File(), std::ios::binary) << contents;
        }
        // The text with the damage in it, which the kept copy must match.
        return contents;
    }

    // Gathers the values from the booted game's container, not from the file, so it shows what the
    // game made of the entries. Call it after Boot.
    Progress Loaded() {
        Progress loaded;
        const auto value = [this](const char* name) {
            return Parameter<std::int64_t>(name)->Value();
        };
        loaded.scoreMax = value("ScoreMax");
        loaded.itemLevelMax = value("ItemLevelMax");
        loaded.undo = value("BoosterUndoCount");
        loaded.destroy = value("BoosterDestroyCount");
        loaded.upgrade = value("BoosterUpgradeCount");
        loaded.rewardScore = value("RewardScore");
        loaded.rewardRecord = value("RewardRecord");
        loaded.rewardArtifact = value("RewardArtifact");
        loaded.sound = Parameter<bool>("IsSoundEnabled")->Value();
        const auto scores = Container().Resolve<Platform::Score::ScoreService>();
        // Row order counts, since the board is compared as a vector.
        for (const auto& record : scores->ScoreList()) {
            loaded.board.emplace_back(record.Place, record.PlayerId, record.Name, record.Score);
        }
        loaded.playerId = scores->PlayerId().value_or("");
        loaded.pending = Container().Resolve<Game::Services::RewardService>()->Pending();
        loaded.eraStart =
            Container().Resolve<Frame::Era<bool>>("LimitedOfferEra")->GetState().Start.value;
        return loaded;
    }
};

TEST_P(StoredProgressTest, OneDamagedEntryTakesItsDefaultAndEverythingElseLoads) {
    const std::string written = WriteSaved(GetParam());
    std::vector<std::string> warnings;
    // Listens before the preferences are opened, because warnings may come from reading the file
    // as well as from loading single entries during Boot. The open prefix "[Storagable" matches
    // whatever follows it inside the brackets.
    const auto hook = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning &&
            (line.starts_with("[Storagable") || line.starts_with("[PlayerPrefs"))) {
            warnings.emplace_back(line);
        }
    });
    Engine::PlayerPrefs::Open(DataPath());
    Boot(true);
    // The listener holds a reference to the local warnings, so it must be gone before the test
    // ends.
    Engine::Log::RemoveListener(hook);

    Progress expected = Saved();
    // For ANegativeBestScore this turns scoreMax from 388 to 0 and leaves the rest, so the
    // comparison below checks the damaged entry and its neighbours together.
    GetParam().expected(expected);
    EXPECT_EQ(Loaded(), expected);
    // Has to be an ASSERT: the lines below index warnings[0].
    ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings.back());
    EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("prefs.json.damaged"), std::string::npos) << warnings[0];
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
    std::ostringstream copy;
    copy << std::ifstream(DataPath() / "prefs.json.damaged", std::ios::binary).rdbuf();
    // Equal bytes mean the copy holds the damage itself, not a repaired or rewritten form.
    EXPECT_EQ(copy.str(), written) << "the file as it was is kept";

    // What the game saves now loads without a word, under the same keys.
    Container().Resolve<Frame::Storage>()->Save();
    // Capturing starts after the save, so only lines logged while the file is read again are
    // counted.
    Engine::LogCapture log;
    const Engine::PreferenceStore next(DataPath());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    // Compares the raw stored text. In ABestScoreNamedOtherwise the inner name goes from "Other"
    // back to "ScoreMax" while the value stays 77.
    EXPECT_EQ(next.GetString("ScoreMax"), Entry("ScoreMax", std::to_string(expected.scoreMax)));
}

constexpr auto Int64Min = std::numeric_limits<std::int64_t>::min();

// The first three cases edit the file's text, the others replace an entry. Not every case costs a
// whole entry: a wrong inner name keeps its value, a bad score resets only that row's score, and
// an unknown reward is dropped while the first one stays. The large numbers sit at type limits:
// 1099511627776 is 2^40, whose low 32 bits are zero, so cutting it down would read as sound off
// instead of the default on; 9223372036854775806 still fits 64 bits and must fail on range.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredProgressTest,
    ::testing::Values(
        DamagedEntry{"SoundIsAFraction", "", "", "\"IsSoundEnabled\" is 1.5",
                     [](Progress& p) { p.sound = true; }, R"("IsSoundEnabled": 0)",
                     R"("IsSoundEnabled": 1.5)"},
        DamagedEntry{"SoundPast2To40", "", "", "expected a 32-bit integer",
                     [](Progress& p) { p.sound = true; }, R"("IsSoundEnabled": 0)",
                     R"("IsSoundEnabled": 1099511627776)"},
        DamagedEntry{"ANameThatIsNotText", "", "", "was not text",
                     [](Progress& p) {
                         // In UTF-8 the byte E9 announces two more bytes, but a plain b follows,
                         // so it is replaced by U+FFFD, written EF BF BD, and the rest of the name
                         // survives. The literals are split because a b straight after \xBD or
                         // \xE9 would be read as another hex digit.
                         std::get<2>(p.board[2]) =
                             "B\xEF\xBF\xBD"
                             "b";
                     },
                     "Bob",
                     "B\xE9"
                     "b"},
        DamagedEntry{"ABestScoreNamedOtherwise", "ScoreMax", R"({"Name":"Other","Value":77})",
                     "is named \"Other\" inside", [](Progress& p) { p.scoreMax = 77; }},
        DamagedEntry{"ANegativeBestScore", "ScoreMax", Entry("ScoreMax", "-5"),
                     "Value -5 is outside 0 to", [](Progress& p) { p.scoreMax = 0; }},
        DamagedEntry{"ACountNearThe64BitLimit", "BoosterUndoCount",
                     Entry("BoosterUndoCount", "9223372036854775806"), "is outside 0 to",
                     [](Progress& p) { p.undo = 0; }},
        DamagedEntry{"ARewardedLevelAtThe64BitMinimum", "RewardArtifact",
                     Entry("RewardArtifact", std::to_string(Int64Min)), "is outside 0 to 11",
                     [](Progress& p) { p.rewardArtifact = 0; }},
        DamagedEntry{"ARewardNoTableGrants", "RewardQueue",
                     Entry("RewardQueue",
                           Pending(R"(,{"State":1,"ArtifactLevel":0,"Score":25,)"
                                   R"("UndoBoosterCount":2147483647,"DestroyBoosterCount":0,)"
                                   R"("UpgradeBoosterCount":0,"RewardMultiplier":2147483647})")),
                     "Value[1] is no reward of the game's tables", [](Progress&) {}},
        DamagedEntry{"ARowWhoseScoreIsText", "LeaderBoardState",
                     Entry("LeaderBoardState", Leaders("\"x\"")), "Value.Records[2].Score",
                     [](Progress& p) { std::get<3>(p.board[2]) = 0; }},
        DamagedEntry{"AnEraStartPastTheCalendar", "LimitedOfferEra",
                     Entry("LimitedOfferEra", R"({"Start":{"value":6393449094203248197}})"),
                     "is outside 1 to", [](Progress& p) { p.eraStart = Now.Ticks(); }},
        DamagedEntry{"ARowWithANegativeScore", "LeaderBoardState",
                     Entry("LeaderBoardState", Leaders("-100")),
                     "Value.Records[2].Score -100 is outside",
                     [](Progress& p) { std::get<3>(p.board[2]) = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
