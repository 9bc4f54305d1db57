/*
 * Drives the reward service through shared parameters and checks what it queues, what it shows and
 * what survives a restart. A test writes a score or item level, then reads the pending list as
 * short text such as "S25 S50". Windows go through a fake router whose act ends once the test
 * marks the entry closed, and frames are stepped by hand so that pauses can be counted. Where
 * parameters drive the service, starting values are set first, then Initialize runs, then the
 * changes under test follow.
 */
#include "services/rewards/RewardService.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/signals/Parameter.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"

namespace {

using Game::Services::RewardData;
using Game::Services::RewardService;
using Game::Services::RewardStates;
using Long = Frame::Signals::Parameter<std::int64_t>;

// A popup router whose windows stay open until the test closes them.
class PopupsFake final : public Frame::Routing::IRouter {
public:
    // Held by both the vector and the act's lambdas, so a flag set by the test is what the waiting
    // act sees.
    struct Shown {
        RewardData data;
        bool closed = false;
    };
    std::vector<std::shared_ptr<Shown>> shown;

    // Needs at least one shown window, since back() on an empty vector is undefined.
    void CloseLast() { shown.back()->closed = true; }

protected:
    std::shared_ptr<Frame::Routing::IRouting> ShowWindow(WindowFilter,
                                                         std::shared_ptr<Frame::Routing::ISwitcher>,
                                                         std::any data) override {
        auto entry = std::make_shared<Shown>();
        // Throws std::bad_any_cast unless the service passes a plain RewardData, so the type of
        // the payload is checked too.
        entry->data = std::any_cast<RewardData>(data);
        shown.push_back(entry);
        return std::make_shared<Routing>(entry);
    }

private:
    class Routing final : public Frame::Routing::IRouting {
    public:
        explicit Routing(std::shared_ptr<Shown> entry) : mEntry(std::move(entry)) {}
        Engine::Tasks::Future<std::any> Closed() override {
            ADD_FAILURE() << "the pump waits with an act";
            return {};
        }
        std::shared_ptr<Frame::IActOf<std::any>> ClosedAct() override {
            auto set = Frame::Act::Sequence();
            // The lambda copies the shared pointer, so the flag outlives this Routing object if
            // the service drops it while the act still runs.
            return Frame::Act::Update<std::any>(
                set, [entry = mEntry] { return entry->closed; }, [] { return std::any{}; });
        }
        void Run() override { ADD_FAILURE() << "the pump waits for the window"; }

    private:
        std::shared_ptr<Shown> mEntry;
    };
};

class RewardServiceTest : public Support::EngineTest {
protected:
    RewardServiceTest() {
        // The frame counts in the window tests rest on this delta: 0.3 s is 6 frames and 20 frames
        // are one second.
        SetFrameDelta(0.05f);
        mService.Popups = mPopups;
        mService.Score = mScore;
        mService.ScoreMax = mScoreMax;
        mService.ItemLevel = mItemLevel;
        mService.RewardScore = mRewardScore;
        mService.RewardRecord = mRewardRecord;
        mService.RewardArtifact = mRewardArtifact;
    }

    // The scores of what waits to be applied, as "S25 R300 A3".
    std::string Pending() const {
        std::string text;
        for (const RewardData& reward : mService.Pending()) {
            const char kind = reward.State == RewardStates::Score    ? 'S'
                              : reward.State == RewardStates::Record ? 'R'
                                                                     : 'A';
            // An artifact keeps its number in ArtifactLevel and leaves Score at 0, so printing
            // Score would turn A4 into A0.
            const auto value =
                reward.State == RewardStates::Artifact ? reward.ArtifactLevel : reward.Score;
            // Wrapping kind in a string makes + concatenate; a bare char added to the literal
            // would move the pointer instead.
            text += (text.empty() ? "" : " ") + std::string(1, kind) + std::to_string(value);
        }
        return text;
    }

    std::shared_ptr<PopupsFake> mPopups = std::make_shared<PopupsFake>();
    std::shared_ptr<Long> mScore = std::make_shared<Long>(0);
    std::shared_ptr<Long> mScoreMax = std::make_shared<Long>(0);
    std::shared_ptr<Long> mItemLevel = std::make_shared<Long>(0);
    // The highest threshold already rewarded. It outlasts a drop in the score, which is how a
    // later game avoids repeating rewards.
    std::shared_ptr<Long> mRewardScore = std::make_shared<Long>(0);
    // The record value that was last rewarded as beaten.
    std::shared_ptr<Long> mRewardRecord = std::make_shared<Long>(0);
    // The highest item level already handled, compared with mItemLevel when that rises.
    std::shared_ptr<Long> mRewardArtifact = std::make_shared<Long>(0);
    RewardService mService;
};

TEST_F(RewardServiceTest, ScoreThresholdsAreRewardedOnceEachLowestFirst) {
    mService.Initialize();
    mScore->SetValue(130);
    EXPECT_EQ(Pending(), "S25 S50 S75 S100");
    EXPECT_EQ(mRewardScore->Value(), 100);

    mScore->SetValue(0);  // a later game
    mScore->SetValue(120);
    EXPECT_EQ(Pending(), "S25 S50 S75 S100");
    // With 100 already rewarded, 160 brings in the 150 entry alone.
    mScore->SetValue(160);
    EXPECT_EQ(Pending(), "S25 S50 S75 S100 S150");
}

// Calls the lookup directly, with no parameters bound and no Initialize. The score itself counts
// as reached: 25 gives S25 while 24 gives nothing. Entries sharing a threshold are returned
// separately, and a start beyond the last entry gives an empty list.
TEST_F(RewardServiceTest, ThresholdTableEdges) {
    struct Case {
        std::int64_t rewarded;
        std::int64_t score;
        std::string expected;
    } cases[] = {
        {0, 24, ""},
        {0, 25, "S25"},
        {600, 700, "S700 S700"},  // both 700 entries
        {600, 749, "S700 S700"},
        {6000, 7000, "S6500"},  // there is no 7000 entry
        {13000, 99999, ""},
    };
    for (const Case& c : cases) {
        RewardService service;
        auto rewardScore = std::make_shared<Long>(c.rewarded);
        std::vector<std::int64_t> scores;
        for (const RewardData& reward : service.FindClosestScoreRange(c.rewarded, c.score)) {
            scores.push_back(reward.Score);
        }
        std::string text;
        for (const auto score : scores) {
            text += (text.empty() ? "S" : " S") + std::to_string(score);
        }
        // The rows share this check, so the streamed pair tells which one failed.
        EXPECT_EQ(text, c.expected) << c.rewarded << " -> " << c.score;
    }
}

// ScoreMax is still 0, meaning there is no earlier record to beat. Thresholds are queued as usual,
// so just the absence of an R entry is checked.
TEST_F(RewardServiceTest, TheFirstGameNeverGivesARecordReward) {
    mService.Initialize();
    mScore->SetValue(20000);
    EXPECT_EQ(Pending().find('R'), std::string::npos);
}

TEST_F(RewardServiceTest, ABeatenRecordIsRewardedOncePerGameAfterTheThresholds) {
    // Starting from 250 leaves 300 as the one threshold that 301 reaches, which keeps the expected
    // queue short.
    mRewardScore->SetValue(250);
    mScoreMax->SetValue(300);
    mService.Initialize();
    mScore->SetValue(301);
    EXPECT_EQ(Pending(), "S300 R300");
    const RewardData& record = mService.Pending().back();
    EXPECT_EQ(record.RewardMultiplier, 5);
    // Checks the sum alone, so the split among the three booster kinds may vary.
    EXPECT_EQ(record.UndoBoosterCount + record.DestroyBoosterCount + record.UpgradeBoosterCount, 3);
    mScore->SetValue(340);
    EXPECT_EQ(Pending(), "S300 R300");
    // The mark holds the beaten record, 300, and not the new score of 301 or 340. That is why 340
    // adds no second R.
    EXPECT_EQ(mRewardRecord->Value(), 300);
}

TEST_F(RewardServiceTest, ArtifactLevelsPastTheTableOnlyLog) {
    Engine::LogCapture log;
    mService.Initialize();
    mItemLevel->SetValue(3);
    EXPECT_EQ(Pending(), "A1 A2 A3");
    mItemLevel->SetValue(11);
    EXPECT_EQ(mRewardArtifact->Value(), 11);
    const auto before = mService.Pending().size();
    // Level 12 has no reward, so the size measured after level 11 must not change.
    mItemLevel->SetValue(12);
    EXPECT_EQ(mService.Pending().size(), before);
    // Three level changes give three such lines, although the first change alone queues three
    // rewards.
    EXPECT_EQ(log.CountContaining("New Artifact"), 3);
    EXPECT_EQ(log.CountContaining("Artifact Found"), 2);
}

TEST_F(RewardServiceTest, WindowsOpenOneAtATimeAPauseAfterThePreviousCloses) {
    mService.Initialize();
    // Frames until the count of shown windows reaches `count`.
    const auto framesUntilShown = [this](std::size_t count) {
        int frames = 0;
        // The cap turns a window that never opens into a failed count instead of an endless loop.
        while (mPopups->shown.size() < count && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    };
    // Queues S25 and S50 together; the lower one is shown first.
    mScore->SetValue(50);
    const int first = framesUntilShown(1);
    // 0.3 s at 0.05 s a frame, plus the frames the pump and the sequence take to start.
    EXPECT_GE(first, 6);
    EXPECT_LE(first, 8);
    EXPECT_EQ(mPopups->shown[0]->data.Score, 25);

    mScore->SetValue(75);  // reached while a window is open
    // One second is far longer than the 0.3 s pause, so a second window would have appeared by now
    // if the service did not wait for the close.
    Step(20);
    EXPECT_EQ(mPopups->shown.size(), 1u);
    mPopups->CloseLast();
    const int second = framesUntilShown(2);
    // The close is seen, the pump takes the next reward, then the pause; each step of a
    // sequence starts in its own frame.
    EXPECT_GE(second, 6);
    EXPECT_LE(second, 12);
    EXPECT_EQ(mPopups->shown[1]->data.Score, 50);
    mPopups->CloseLast();
    // The third window goes through the same steps as the second, so the frame count must match
    // exactly even though the second is only held to a range.
    EXPECT_EQ(framesUntilShown(3), second);
    EXPECT_EQ(mPopups->shown[2]->data.Score, 75);
    EXPECT_EQ(mPopups->shown.size(), 3u);
}

TEST_F(RewardServiceTest, PendingRewardsStayUntilAppliedAndShowAgainAfterARestart) {
    mService.Initialize();
    mScore->SetValue(50);
    // Eight frames is the upper bound that the pacing test sets for the first window.
    Step(8);
    ASSERT_EQ(mPopups->shown.size(), 1u);
    // Takes S25 off the list; S50 has not been shown yet and must remain.
    mService.Applied(mPopups->shown[0]->data);
    EXPECT_EQ(Pending(), "S50");

    // The next run restores what was not applied and shows it first.
    RewardService next;
    auto popups = std::make_shared<PopupsFake>();
    next.Popups = popups;
    // Score and item level start again from 0, while the reward marks below are carried over.
    // Nothing new is earned, so a window can only come from the restored list.
    next.Score = std::make_shared<Long>(0);
    next.ScoreMax = mScoreMax;
    next.ItemLevel = std::make_shared<Long>(0);
    next.RewardScore = mRewardScore;
    next.RewardRecord = mRewardRecord;
    next.RewardArtifact = mRewardArtifact;
    // Restoring comes before Initialize, so the list is in place when the service starts.
    next.SetPending(mService.Pending());
    next.Initialize();
    Step(8);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0]->data.Score, 50);
}

TEST_F(RewardServiceTest, ThePendingListHasAStableJsonForm) {
    struct Entry {
        std::vector<RewardData> Value;
        static constexpr auto JsonMembers() {
            return std::make_tuple(Engine::Json::Member("Value", &Entry::Value));
        }
    };
    // The second argument is the multiplier: 2 and 5 come back as RewardMultiplier in the text
    // below.
    const Entry pending{
        {RewardData::CreateArtifact(4, 2, 1, 1, 1), RewardData::CreateRecord(300, 5, 1, 1, 1)}};
    const std::string json = Engine::Json::ToJson(pending);
    // Pins the key order and the numeric states, 0 for an artifact and 2 for a record. Renumbering
    // the enum or renaming a key would stop stored lists from reading back as the same rewards.
    EXPECT_EQ(json, R"({"Value":[{"State":0,"ArtifactLevel":4,"Score":0,"UndoBoosterCount":1,)"
                    R"("DestroyBoosterCount":1,"UpgradeBoosterCount":1,"RewardMultiplier":2},)"
                    R"({"State":2,"ArtifactLevel":0,"Score":300,"UndoBoosterCount":1,)"
                    R"("DestroyBoosterCount":1,"UpgradeBoosterCount":1,"RewardMultiplier":5}]})");
    Entry back;
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(json, back));
    EXPECT_EQ(back.Value, pending.Value);
}

}  // namespace
