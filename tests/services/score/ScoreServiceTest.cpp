/*
 * Runs the score service on a test engine and checks the opponents it generates, the player's own
 * record, the parts cut from the list and the restoring of a saved state. The names come from a
 * file in a temporary resource root, so a test writes them with Names() before Initialize() and
 * then steps frames until the load is through. Tests of the ranking alone skip this and hand a
 * list built by Ranked() to SetState().
 */
#include "services/score/ScoreService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using Platform::Score::Record;
using Platform::Score::ScoreService;
using Platform::Score::State;

class ScoreServiceTest : public Support::EngineTest {
protected:
    // The old root is saved in the initializer list, before the body replaces it. The base
    // constructor has already seeded the generator, so this later seed is the one that counts.
    ScoreServiceTest() : mPrevious(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(mRoot.Path());
        Engine::Random::Seed(11);
    }
    // The body runs before the members are destroyed, so the root no longer points into mRoot when
    // that goes.
    ~ScoreServiceTest() override { Engine::Resources::SetRoot(mPrevious); }

    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // call returns. A second call replaces the first text.
    void Names(const std::string& text) { std::ofstream(mRoot.Path() / "PlayerNames.txt") << text; }

    // A list of `count` opponents with falling scores, and the player's record at `playerAt`.
    static State Ranked(int count, int playerAt) {
        State state;
        state.PlayerId = "me";
        for (int i = 0; i < count; ++i) {
            // Place and index agree and scores fall by one, so the list is already in order. With
            // playerAt -1 no index matches and the player has no record.
            state.Records.push_back(Record{i, i == playerAt ? "me" : "p" + std::to_string(i),
                                           "n" + std::to_string(i), 1000 - i});
        }
        return state;
    }

    static std::vector<int> Places(const std::vector<Record>& records) {
        std::vector<int> places;
        for (const Record& record : records) {
            places.push_back(record.Place);
        }
        return places;
    }

    Support::TempDirectory mRoot;
    std::filesystem::path mPrevious;
    ScoreService mService;
};

TEST_F(ScoreServiceTest, AFirstStartGeneratesOpponentsFromTheNamesSkippingEmptyLines) {
    Names("A\n\nB\n");
    mService.Initialize();
    ASSERT_TRUE(mService.PlayerId().has_value());  // before the names have loaded
    Step(3);
    const auto& list = mService.ScoreList();
    ASSERT_EQ(list.size(), 2u);
    // Compared as a set, since the random scores decide which name comes first.
    EXPECT_EQ((std::set<std::string>{list[0].Name, list[1].Name}),
              (std::set<std::string>{"A", "B"}));
    EXPECT_GE(list[0].Score, list[1].Score);
    EXPECT_EQ(Places(list), (std::vector<int>{0, 1}));
    for (const Record& record : list) {
        EXPECT_GE(record.Score, 1);
        EXPECT_LE(record.Score, 10000);
        EXPECT_FALSE(mService.IsPlayer(record));
    }
    EXPECT_EQ(mService.GetExist(), nullptr);
}

TEST_F(ScoreServiceTest, NamesThatArriveAfterTheServiceHasGoneTouchNothing) {
    Names("A\nB\n");
    auto service = std::make_unique<ScoreService>();
    service->Initialize();
    // No frame has run since Initialize(), so the generation is still waiting for its names here.
    service.reset();
    Step(3);  // the load finishes and resumes the generation: under ASan a use after free
    Names("C\n");
    mService.Initialize();
    Step(3);
    // Only the second text may show: a list with A or B would have come from the first load.
    ASSERT_EQ(mService.ScoreList().size(), 1u);
    EXPECT_EQ(mService.ScoreList()[0].Name, "C");
}

TEST_F(ScoreServiceTest, PlayerIdsAreVersionFourUuidsInLowerCase) {
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant bits 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = ScoreService::GeneratePlayerId();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(ScoreServiceTest, SetScoreAddsThePlayerOnceThenMovesTheSameRecord) {
    mService.SetState(Ranked(3, -1));  // 1000, 999, 998 and no player yet
    mService.SetScore(500);
    ASSERT_NE(mService.GetExist(), nullptr);
    EXPECT_EQ(mService.GetExist()->Name, "Player");
    // 500 is below 998, so the new record goes last, at place 3.
    EXPECT_EQ(mService.GetExist()->Place, 3);
    mService.SetScore(1200);
    EXPECT_EQ(mService.ScoreList().size(), 4u);
    // 1200 beats 1000: the record moves to the top, the others shift down by one and the count
    // stays at 4.
    EXPECT_EQ(mService.GetExist()->Place, 0);
    EXPECT_EQ(Places(mService.ScoreList()), (std::vector<int>{0, 1, 2, 3}));
    mService.UpdateName("Wren");
    EXPECT_EQ(mService.ScoreList()[0].Name, "Wren");
}

TEST_F(ScoreServiceTest, TheScopeAroundThePlayerKeepsItsStartAndIsCutAtTheEnd) {
    struct Case {
        int count;
        int playerAt;
        std::vector<int> places;
    } cases[] = {
        {30, 0, {0, 1, 2, 3, 4}},  {30, 29, {27, 28, 29}}, {30, 10, {8, 9, 10, 11, 12}},
        {30, -1, {0, 1, 2, 3, 4}},  // no record of the player: the first five
        {3, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        mService.SetState(Ranked(c.count, c.playerAt));
        // Two before and two after make five places. At place 0 the start stays at 0 and five
        // still follow; at 29 it is 27 and the list ends after three.
        EXPECT_EQ(Places(mService.GetNearestScope(2, 2)), c.places) << c.playerAt;
    }
}

TEST_F(ScoreServiceTest, LeadersAreTheFirstRecordsOrAllOfAShortList) {
    mService.SetState(Ranked(4, 2));
    EXPECT_EQ(Places(mService.GeLeaders(10)), (std::vector<int>{0, 1, 2, 3}));
    mService.SetState(Ranked(30, 2));
    EXPECT_EQ(mService.GeLeaders(10).size(), 10u);
}

TEST_F(ScoreServiceTest, ARestoredListIsKeptAndNothingIsGenerated) {
    Names("Someone\n");
    mService.SetState(Ranked(5, 3));
    // The names file is there, so a generation started by mistake would have a name to put in the
    // list within the frames below.
    mService.Initialize();
    Step(3);
    const State state = mService.GetState();
    EXPECT_EQ(state.PlayerId, "me");
    ASSERT_EQ(state.Records.size(), 5u);
    EXPECT_EQ(state.Records[3].PlayerId, "me");
    EXPECT_EQ(state.Records[4].Name, "n4");
}

}  // namespace
