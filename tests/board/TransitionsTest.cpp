/*
 * Drives board transitions through a fake grid, a fake factory and an event recorder, with frames
 * stepped by hand. A swipe or booster is planned from Primary when the factory creates it; Apply
 * and Undo return acts that build the resulting board in Secondary, and the fixture then exchanges
 * the fields so the result becomes Primary. Tests compare boards as text, items by pointer, the
 * order of events, slide timing and factory counts. The last test mixes swipes and boosters at
 * random and rewinds them, checking each board against its snapshot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/Fields.h"
#include "board/ITransition.h"
#include "board/LevelTransitions.h"
#include "board/TransitionsFactory.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "sequencer/Act.h"
#include "tests/support/BoardFakes.h"
#include "tests/support/EngineTest.h"

namespace {

using Frame::Act;
using Game::Mechanics::Directions;
using Game::Mechanics::Field;
using Game::Mechanics::Fields;
using Game::Mechanics::IItem;
using Game::Mechanics::ITransition;
using Game::Mechanics::ITransitionEvents;
using Game::Mechanics::Position;
using Game::Mechanics::TransitionOperations;
using Game::Mechanics::TransitionsFactory;
using Support::Board::FakeItem;
using Support::Board::Fill;
using Support::Board::Levels;
using States = IItem::States;
using Ops = TransitionOperations;

constexpr Ops A = Ops::Apply;
constexpr Ops U = Ops::Undo;

// Every event, with its items, and the score as the level keeps it.
class RecordingEvents final : public ITransitionEvents {
public:
    struct Call {
        std::string name;
        Ops op;
        Items items;

        friend bool operator==(const Call&, const Call&) = default;
    };

    // Items are kept as raw pointers and Call compares them by address, so the expected lists
    // check which object took part, not just its level.
    std::vector<Call> Calls;
    long Score = 0;

    void OnTransitionStart(Ops op) override { Calls.push_back({"TransitionStart", op, {}}); }
    void OnAppearStart(Ops op, IItem* item) override { Add("AppearStart", op, item); }
    void OnAppearFinish(Ops op, IItem* item) override { Add("AppearFinish", op, item); }
    void OnMoveStart(Ops op, IItem* item) override { Add("MoveStart", op, item); }
    void OnMoveFinish(Ops op, IItem* item) override { Add("MoveFinish", op, item); }
    void OnMergeStart(Ops op, const Items& items) override {
        // A merge scores at its finish on apply and gives the score back at its start on undo, so
        // an apply and undo pair sums to zero. Entry 0 is the receiver in both events, and at()
        // throws if the list is empty.
        if (op == Ops::Undo) {
            Score -= items.at(0)->Score();
        }
        Calls.push_back({"MergeStart", op, items});
    }
    void OnMergeUnite(Ops op, const Items& items) override {
        Calls.push_back({"MergeUnite", op, items});
    }
    void OnMergeFinish(Ops op, const Items& items) override {
        if (op == Ops::Apply) {
            Score += items.at(0)->Score();
        }
        Calls.push_back({"MergeFinish", op, items});
    }
    void OnStaticStart(Ops op, IItem* item) override { Add("StaticStart", op, item); }
    void OnStaticFinish(Ops op, IItem* item) override { Add("StaticFinish", op, item); }
    void OnDestroyStart(Ops op, IItem* item) override { Add("DestroyStart", op, item); }
    void OnDestroyFinish(Ops op, IItem* item) override { Add("DestroyFinish", op, item); }
    void OnUpgradeStart(Ops op, IItem* item) override { Add("UpgradeStart", op, item); }
    void OnUpgradeFinish(Ops op, IItem* item) override { Add("UpgradeFinish", op, item); }
    void OnDisappearStart(Ops op, const Items& items) override {
        Calls.push_back({"DisappearStart", op, items});
    }
    void OnDisappearFinish(Ops op, const Items& items) override {
        Calls.push_back({"DisappearFinish", op, items});
    }
    void OnTransitionFinish(Ops op) override { Calls.push_back({"TransitionFinish", op, {}}); }

private:
    // A null item is still recorded, as a list of one nullptr, which differs from the empty list
    // of TransitionStart and TransitionFinish.
    void Add(const char* name, Ops op, IItem* item) { Calls.push_back({name, op, {item}}); }
};

// Prints a failing call as, for example, MergeUnite(Apply, L2, L1). The level is read when the
// message is printed, so it can differ from the level at the time of the event.
void PrintTo(const RecordingEvents::Call& call, std::ostream* out) {
    *out << call.name << (call.op == Ops::Apply ? "(Apply" : "(Undo");
    for (const IItem* item : call.items) {
        *out << ", "
             << (item == nullptr ? std::string("none") : "L" + std::to_string(item->Level()));
    }
    *out << ")";
}

class TransitionsTest : public Support::EngineTest {
protected:
    // A fixed frame makes durations countable: 0.6 s is 18 frames, and Settle's 30 frames are one
    // second.
    TransitionsTest() { SetFrameDelta(1.0f / 30.0f); }

    // The factory is a temporary at the call sites, so a transition must go on working after the
    // factory that made it is gone; it acts on mFields and reports to mEvents.
    TransitionsFactory Factory() { return TransitionsFactory(mFields, mEvents); }
    Field& Primary() { return mFields.Primary(); }
    Field& Secondary() { return mFields.Secondary(); }
    // The cast relies on the items on these boards coming from FakeFactory as FakeItems; an empty
    // cell stays a null pointer through it.
    FakeItem* At(int x, int y) { return static_cast<FakeItem*>(Primary().GetItem(x, y)); }

    // Runs the act on the act manager until it is done; the frames it took.
    int Run(const std::shared_ptr<Frame::IAct>& act) {
        Act::Run(act);
        int frames = 0;
        // 3000 frames are 100 seconds at 1/30 s, so an act that does not end fails the test
        // instead of hanging it.
        while (!act->IsDone() && frames < 3000) {
            Step();
            ++frames;
        }
        EXPECT_TRUE(act->IsDone()) << "the act never finished";
        return frames;
    }

    // As the level does it: the next board is built in a cleared Secondary, then the fields
    // are exchanged.
    void Apply(const std::shared_ptr<ITransition>& transition) {
        // Clear drops only references, so the items still on Primary stay live. Without it, cells
        // of the board from before the last exchange would remain and mix into the new one.
        Secondary().Clear();
        Run(transition->Apply());
        mFields.Exchange();
    }
    void Undo(const std::shared_ptr<ITransition>& transition) {
        // Undo builds its board in Secondary too, so it needs the same clear and exchange; the
        // board to take back must be in Primary when it starts.
        Secondary().Clear();
        Run(transition->Undo());
        mFields.Exchange();
    }
    // Lets acts started alongside (merge-out, appear animations) end.
    void Settle() { Step(30); }

    // Every item on the board is out of the pool, held once, and rests on its cell's place.
    void ExpectSoundBoard() {
        std::set<const IItem*> seen;
        for (const Position p : Primary().GetItemsPositions()) {
            const IItem* item = Primary().GetItem(p);
            EXPECT_TRUE(mFactory.IsLive(item))
                << "a pooled item on the board at " << p.x << "," << p.y;
            EXPECT_TRUE(seen.insert(item).second) << "an item held twice";
            const Engine::Vector3 place = Primary().GetCellPosition(p);
            EXPECT_NEAR(item->WorldPosition().x, place.x, 1e-4f);
            EXPECT_NEAR(item->WorldPosition().y, place.y, 1e-4f);
        }
        // A LiveCount above the number of distinct items on the board means one was taken off
        // without going back to the factory.
        EXPECT_EQ(mFactory.LiveCount(), seen.size()) << "items lost or leaked";
        EXPECT_EQ(mFactory.BadDeletes, 0);
    }

    Support::Board::FakeGrid mGrid;
    Support::Board::FakeFactory mFactory{mGrid};
    Fields mFields{mGrid, mFactory};
    RecordingEvents mEvents;
};

// ---- Swipes -----------------------------------------------------------------------------------

TEST_F(TransitionsTest, SwipeThatChangesNothingIsNotApplicable) {
    // Rows are packed to the left and columns to the bottom with no equal neighbours, so neither
    // swipe can slide or merge anything. Unknown is refused although a Right swipe is possible.
    Fill(Primary(), {"1...", "23..", "45..", "5671"});
    EXPECT_FALSE(Factory().CreateDirection(Directions::Left)->IsApplicable());
    EXPECT_FALSE(Factory().CreateDirection(Directions::Bottom)->IsApplicable());
    EXPECT_FALSE(Factory().CreateDirection(Directions::Unknown)->IsApplicable());
    EXPECT_TRUE(Factory().CreateDirection(Directions::Right)->IsApplicable());
}

TEST_F(TransitionsTest, MergeApplyThenUndo) {
    Fill(Primary(), {"....", ".1.1", "....", "2..."});
    // (1, 2) is nearer the left wall, so it receives; (3, 2) flies into it.
    FakeItem* receiver = At(1, 2);
    FakeItem* merged = At(3, 2);
    FakeItem* still = At(0, 0);
    const auto turn = Factory().CreateDirection(Directions::Left);
    ASSERT_TRUE(turn->IsApplicable());
    // The counts are known before Apply, since the plan is made on creation. Both level-1 items
    // belong to the merge and are not counted as moves as well.
    ASSERT_EQ(turn->Merges().size(), 1u);
    ASSERT_EQ(turn->Statics().size(), 1u);
    ASSERT_EQ(turn->Moves().size(), 0u);

    Apply(turn);
    Settle();
    // The receiver stands at the wall with the next level; the merged-in item went back to the
    // pool; one new level-0 item stands in a cell that is empty on the new board.
    EXPECT_EQ(Primary().GetItem(0, 2), receiver);
    EXPECT_EQ(receiver->Level(), 2);
    EXPECT_EQ(receiver->Played, (std::vector<States>{States::MergeIn, States::MergeOut}));
    EXPECT_EQ(Primary().GetItem(0, 0), still);
    const auto appear =
        std::static_pointer_cast<TransitionsFactory::TransitionAppear>(turn->Appears().at(0));
    ASSERT_TRUE(appear->Position().has_value());
    const Position fresh = *appear->Position();
    // Only the two occupied cells of the new board are ruled out: the draw is random, and cells
    // that were left, such as (1, 2), are free again.
    EXPECT_FALSE(fresh == Position(0, 2) || fresh == Position(0, 0));
    IItem* created = Primary().GetItem(fresh);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Level(), 0);
    EXPECT_EQ(Primary().GetItemsPositions().size(), 3u);
    EXPECT_EQ(mFactory.LiveCount(), 3u);
    EXPECT_EQ(mEvents.Score, 1);
    ExpectSoundBoard();

    using Call = RecordingEvents::Call;
    // The still item starts and finishes before the merge unites, and the appear begins only after
    // MergeFinish, once the new board is built and its free cells are known. AppearStart carries
    // nullptr because the item does not exist yet. MergeStart has both items, MergeFinish only the
    // receiver, as the other has been returned.
    EXPECT_EQ(mEvents.Calls, (std::vector<Call>{
                                 {"TransitionStart", A, {}},
                                 {"MergeStart", A, {receiver, merged}},
                                 {"StaticStart", A, {still}},
                                 {"StaticFinish", A, {still}},
                                 {"MergeUnite", A, {receiver, merged}},
                                 {"MergeFinish", A, {receiver}},
                                 {"AppearStart", A, {nullptr}},
                                 {"AppearFinish", A, {created}},
                                 {"TransitionFinish", A, {}},
                             }));

    mEvents.Calls.clear();
    const int createsBefore = mFactory.Creates;
    Undo(turn);
    Settle();
    EXPECT_EQ(Levels(Primary()), (std::vector<std::string>{"....", ".1.1", "....", "2..."}));
    EXPECT_EQ(Primary().GetItem(1, 2), receiver);
    EXPECT_EQ(receiver->Level(), 1);
    // The merged-in item is a new one from the factory, brought back from the merge cell.
    EXPECT_EQ(mFactory.Creates, createsBefore + 1);
    FakeItem* recreated = At(3, 2);
    ASSERT_NE(recreated, nullptr);
    EXPECT_NE(recreated, receiver);
    EXPECT_EQ(recreated->Played.at(0), States::UndoMergeIn);
    EXPECT_EQ(mEvents.Score, 0);
    ExpectSoundBoard();
    // Undo takes the appear back first and mirrors it: the item is there at AppearStart and gone
    // at AppearFinish. The merge is mirrored too, with the receiver alone at MergeStart and both
    // items from MergeUnite on.
    EXPECT_EQ(mEvents.Calls, (std::vector<Call>{
                                 {"TransitionStart", U, {}},
                                 {"AppearStart", U, {created}},
                                 {"AppearFinish", U, {nullptr}},
                                 {"MergeStart", U, {receiver}},
                                 {"StaticStart", U, {still}},
                                 {"StaticFinish", U, {still}},
                                 {"MergeUnite", U, {receiver, recreated}},
                                 {"MergeFinish", U, {receiver, recreated}},
                                 {"TransitionFinish", U, {}},
                             }));
}

TEST_F(TransitionsTest, MoveEventsInOrder) {
    Fill(Primary(), {"3...", "....", "....", ".1.2"});
    FakeItem* near = At(1, 0);
    FakeItem* far = At(3, 0);
    FakeItem* still = At(0, 3);
    const auto turn = Factory().CreateDirection(Directions::Left);
    ASSERT_EQ(turn->Moves().size(), 2u);
    Apply(turn);
    IItem* created = Primary().GetItem(
        *std::static_pointer_cast<TransitionsFactory::TransitionAppear>(turn->Appears().at(0))
             ->Position());
    using Call = RecordingEvents::Call;
    // near goes one cell to (0, 0) and far two cells to (1, 0). Both slides last the same time, so
    // far finishes right after near despite its longer way, and the new item waits for both.
    EXPECT_EQ(mEvents.Calls, (std::vector<Call>{
                                 {"TransitionStart", A, {}},
                                 {"MoveStart", A, {near}},
                                 {"MoveStart", A, {far}},
                                 {"StaticStart", A, {still}},
                                 {"StaticFinish", A, {still}},
                                 {"MoveFinish", A, {near}},
                                 {"MoveFinish", A, {far}},
                                 {"AppearStart", A, {nullptr}},
                                 {"AppearFinish", A, {created}},
                                 {"TransitionFinish", A, {}},
                             }));
    EXPECT_EQ(Primary().GetItem(0, 0), near);
    EXPECT_EQ(Primary().GetItem(1, 0), far);

    mEvents.Calls.clear();
    Undo(turn);
    // The moves keep their forward order on undo; only the appear changes place, from last to
    // first.
    EXPECT_EQ(mEvents.Calls, (std::vector<Call>{
                                 {"TransitionStart", U, {}},
                                 {"AppearStart", U, {created}},
                                 {"AppearFinish", U, {nullptr}},
                                 {"MoveStart", U, {near}},
                                 {"MoveStart", U, {far}},
                                 {"StaticStart", U, {still}},
                                 {"StaticFinish", U, {still}},
                                 {"MoveFinish", U, {near}},
                                 {"MoveFinish", U, {far}},
                                 {"TransitionFinish", U, {}},
                             }));
    EXPECT_EQ(Primary().GetItem(1, 0), near);
    EXPECT_EQ(Primary().GetItem(3, 0), far);
    ExpectSoundBoard();
}

TEST_F(TransitionsTest, MovesAndMergesSlideTogetherForTheirTime) {
    // Right sends 1 and 2 from column 0 to column 3 and unites the two 2s at (3, 1) into a 3; the
    // 3 at (3, 0) is static and does not slide.
    Fill(Primary(), {"1...", "2...", ".22.", "...3"});
    FakeItem* mover = At(0, 3);
    const auto turn = Factory().CreateDirection(Directions::Right);
    ASSERT_EQ(turn->Moves().size(), 2u);
    ASSERT_EQ(turn->Merges().size(), 1u);
    Apply(turn);
    Settle();

    ASSERT_EQ(mFactory.Slides.size(), 4u);  // two moves and both items of the merge
    for (const auto& slide : mFactory.Slides) {
        EXPECT_FLOAT_EQ(slide->time, 0.6f);
        EXPECT_EQ(slide->ease, Frame::Easings::Ease::EaseInCubic);
        EXPECT_EQ(slide->flow, Game::Mechanics::IItemFactory::Flows::Forward);
        // An equal first frame shows that the moves and the merge slide at the same time and not
        // one after another.
        EXPECT_EQ(slide->firstFrame, mFactory.Slides.front()->firstFrame);
        // 0.6 s at 30 frames a second.
        EXPECT_GE(slide->lastFrame - slide->firstFrame + 1, 18);
    }
    EXPECT_EQ(Primary().GetItem(3, 3), mover);
    EXPECT_EQ(At(3, 2)->Level(), 2);
    EXPECT_EQ(At(3, 1)->Level(), 3);
    EXPECT_EQ(At(3, 0)->Level(), 3);
    ExpectSoundBoard();

    mFactory.Slides.clear();
    Undo(turn);
    ASSERT_EQ(mFactory.Slides.size(), 4u);
    // The moves play forwards back to their cells, the merge's items fly back from its cell.
    int backward = 0;
    for (const auto& slide : mFactory.Slides) {
        backward += slide->flow == Game::Mechanics::IItemFactory::Flows::Backward;
    }
    EXPECT_EQ(backward, 2);
    EXPECT_EQ(Levels(Primary()), (std::vector<std::string>{"1...", "2...", ".22.", "...3"}));
    ExpectSoundBoard();
}

// ---- The new item -----------------------------------------------------------------------------

TEST_F(TransitionsTest, AppearOnAFullFieldPlacesNothing) {
    // An appear reads Secondary, the board being built, so the test fills that field directly and
    // calls Run, because the Apply helper would clear it first.
    Fill(Secondary(), {"0123", "4567", "89ab", "0123"});
    // Taken after Fill so that only what the appear itself creates would change the count.
    const int creates = mFactory.Creates;
    const auto appear = Factory().CreateAppear(0);
    Run(appear->Apply());
    Settle();
    EXPECT_EQ(mFactory.Creates, creates);
    EXPECT_FALSE(appear->Position().has_value());
    using Call = RecordingEvents::Call;
    EXPECT_EQ(mEvents.Calls,
              (std::vector<Call>{{"AppearStart", A, {nullptr}}, {"AppearFinish", A, {nullptr}}}));

    // Nothing to take back either.
    mEvents.Calls.clear();
    mFields.Exchange();
    Run(appear->Undo());
    EXPECT_TRUE(mEvents.Calls.empty());
    EXPECT_EQ(Primary().GetItemsPositions().size(), 16u);
}

TEST_F(TransitionsTest, AppearPlacesTheLevelAndUndoRemovesIt) {
    // One free cell, (2, 1), makes the random choice certain.
    Fill(Secondary(), {"1111", "1111", "11.1", "1111"});
    const auto appear = Factory().CreateAppear(3);
    Run(appear->Apply());
    EXPECT_EQ(appear->Position(), Position(2, 1));
    // The pointer is kept from here because after the undo no cell leads to the item; the checks
    // below still read it after its return to the factory.
    FakeItem* item = static_cast<FakeItem*>(Secondary().GetItem(2, 1));
    ASSERT_NE(item, nullptr);
    Settle();
    EXPECT_EQ(item->Level(), 3);
    EXPECT_EQ(item->Played, std::vector<States>{States::Appear});

    mFields.Exchange();
    Run(appear->Undo());
    EXPECT_FALSE(Primary().HasItem(2, 1));
    EXPECT_FALSE(mFactory.IsLive(item));
    EXPECT_EQ(item->Played.back(), States::Disappear);
}

// ---- The end of a game ----------------------------------------------------------------------

class DisappearTest : public TransitionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(DisappearTest, PlaysInWavesStepApart) {
    const int count = GetParam();
    int placed = 0;
    // Both loops test placed, so a count of 5 fills column 0 and then (1, 0). placed % 12 keeps
    // the levels in 0 to 11.
    for (int x = 0; x < 4 && placed < count; ++x) {
        for (int y = 0; y < 4 && placed < count; ++y, ++placed) {
            Primary().CreateItem({x, y})->SetLevel(placed % 12);
        }
    }
    const auto before = Levels(Primary());
    constexpr float step = 0.4f;
    // Run is called directly: the Apply helper would exchange the fields and leave the cleared
    // Secondary as Primary, while this transition builds no new board.
    Run(Factory().CreateDisappear(step)->Apply());

    std::vector<double> starts;
    for (const Position p : Primary().GetItemsPositions()) {
        const FakeItem* item = At(p.x, p.y);
        ASSERT_EQ(item->Played, std::vector<States>{States::Disappear});
        starts.push_back(item->PlayedAt.at(0));
    }
    // Which item falls into which wave is left open; only the sorted start times are checked.
    std::sort(starts.begin(), starts.end());
    // Sixteen items go in four waves of four at 0, 0.4, 0.8 and 1.2 s; five go one at a time, the
    // last at 1.6 s.
    const int waveSize = count == 16 ? 4 : 1;
    const double frame = 1.0 / 30.0;
    for (int k = 0; k < count; ++k) {
        const int wave = k / waveSize;
        // Waves step seconds apart, to within a frame; items of one wave start together.
        EXPECT_NEAR(starts[static_cast<std::size_t>(k)] - starts[0], wave * step, frame)
            << "item " << k;
        if (k % waveSize != 0) {
            // Exact comparison of doubles works here because items started in the same frame
            // record the same clock value.
            EXPECT_EQ(starts[static_cast<std::size_t>(k)], starts[static_cast<std::size_t>(k - 1)]);
        }
    }
    // The fields stay as they are: the level clears Primary itself.
    EXPECT_EQ(Levels(Primary()), before);
    EXPECT_EQ(mFactory.LiveCount(), static_cast<std::size_t>(count));

    ASSERT_EQ(mEvents.Calls.size(), 4u);
    EXPECT_EQ(mEvents.Calls[0].name, "TransitionStart");
    EXPECT_EQ(mEvents.Calls[1].name, "DisappearStart");
    EXPECT_EQ(mEvents.Calls[2].name, "DisappearFinish");
    EXPECT_EQ(mEvents.Calls[3].name, "TransitionFinish");
    const std::set<IItem*> items(mEvents.Calls[1].items.begin(), mEvents.Calls[1].items.end());
    EXPECT_EQ(items.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(mEvents.Calls[2].items, mEvents.Calls[1].items);

    mEvents.Calls.clear();
    Run(Factory().CreateDisappear(step)->Undo());
    EXPECT_TRUE(mEvents.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Boards, DisappearTest, ::testing::Values(16, 5));

// ---- Boosters ---------------------------------------------------------------------------------

TEST_F(TransitionsTest, DestroyRemovesOneAndUndoBringsItBack) {
    Fill(Primary(), {"1...", "..4.", ".2..", "3..5"});
    FakeItem* target = At(2, 2);
    // The other four items become statics, because the new board starts empty and an item not
    // carried over would be missing from it.
    const auto destroy = Factory().CreateDestroy({2, 2});
    ASSERT_EQ(destroy->Destroys().size(), 1u);
    ASSERT_EQ(destroy->Statics().size(), 4u);

    Apply(destroy);
    EXPECT_EQ(Levels(Primary()), (std::vector<std::string>{"1...", "....", ".2..", "3..5"}));
    EXPECT_FALSE(mFactory.IsLive(target));
    // The transition remembers the level, since undo has to set it on a newly created item.
    EXPECT_EQ(
        std::static_pointer_cast<TransitionsFactory::TransitionDestroyItem>(destroy->Destroys()[0])
            ->Level(),
        4);
    EXPECT_EQ(mEvents.Score, 0);
    ExpectSoundBoard();
    // TransitionStart, DestroyStart, a start and a finish for each of four statics, DestroyFinish
    // and TransitionFinish make 1 + 1 + 8 + 1 + 1 = 12, which puts DestroyFinish at index 10. The
    // item has gone back by then, so it is reported as nullptr.
    ASSERT_EQ(mEvents.Calls.size(), 12u);
    EXPECT_EQ(mEvents.Calls[1], (RecordingEvents::Call{"DestroyStart", A, {target}}));
    EXPECT_EQ(mEvents.Calls[10], (RecordingEvents::Call{"DestroyFinish", A, {nullptr}}));

    mEvents.Calls.clear();
    const int creates = mFactory.Creates;
    Undo(destroy);
    EXPECT_EQ(Levels(Primary()), (std::vector<std::string>{"1...", "..4.", ".2..", "3..5"}));
    EXPECT_EQ(mFactory.Creates, creates + 1);
    EXPECT_EQ(At(2, 2)->Played.at(0), States::Appear);
    ExpectSoundBoard();
    EXPECT_EQ(mEvents.Calls[1], (RecordingEvents::Call{"DestroyStart", U, {nullptr}}));
    EXPECT_EQ(mEvents.Calls[10], (RecordingEvents::Call{"DestroyFinish", U, {At(2, 2)}}));
}

TEST_F(TransitionsTest, BoosterOnAnEmptyCellCarriesTheBoardOver) {
    Fill(Primary(), {"1...", "....", ".2..", "3..5"});
    const auto destroy = Factory().CreateDestroy({3, 3});
    EXPECT_TRUE(destroy->Destroys().empty());
    EXPECT_EQ(destroy->Statics().size(), 4u);
    // An empty target still counts as applicable: the transition consists of statics alone, and
    // without them the exchange would leave an empty board.
    EXPECT_TRUE(destroy->IsApplicable());
    Apply(destroy);
    const auto upgrade = Factory().CreateUpgrade({3, 3});
    EXPECT_TRUE(upgrade->Upgrades().empty());
    Apply(upgrade);
    EXPECT_EQ(Levels(Primary()), (std::vector<std::string>{"1...", "....", ".2..", "3..5"}));
    ExpectSoundBoard();
}

TEST_F(TransitionsTest, UpgradeRaisesOneLevelAndUndoLowersIt) {
    Fill(Primary(), {"....", ".6..", "....", "1..b"});
    FakeItem* target = At(1, 2);
    const auto upgrade = Factory().CreateUpgrade({1, 2});
    ASSERT_EQ(upgrade->Upgrades().size(), 1u);
    ASSERT_EQ(upgrade->Statics().size(), 2u);
    Apply(upgrade);
    EXPECT_EQ(Primary().GetItem(1, 2), target);
    EXPECT_EQ(target->Level(), 7);
    // An upgrade keeps the object and plays the same two states as the receiver of a merge.
    EXPECT_EQ(target->Played, (std::vector<States>{States::MergeIn, States::MergeOut}));
    const auto item =
        std::static_pointer_cast<TransitionsFactory::TransitionUpgradeItem>(upgrade->Upgrades()[0]);
    EXPECT_EQ(item->LevelFrom(), 6);
    EXPECT_EQ(item->LevelTo(), 7);
    EXPECT_EQ(mEvents.Calls[1], (RecordingEvents::Call{"UpgradeStart", A, {target}}));
    EXPECT_EQ(mEvents.Calls.back(), (RecordingEvents::Call{"TransitionFinish", A, {}}));
    EXPECT_EQ(mEvents.Calls[mEvents.Calls.size() - 2],
              (RecordingEvents::Call{"UpgradeFinish", A, {target}}));

    mEvents.Calls.clear();
    Undo(upgrade);
    EXPECT_EQ(Primary().GetItem(1, 2), target);
    EXPECT_EQ(target->Level(), 6);
    EXPECT_EQ(target->Played.back(), States::UndoMergeIn);
    // Secondary's cell is still empty when the undo starts.
    EXPECT_EQ(mEvents.Calls[1], (RecordingEvents::Call{"UpgradeStart", U, {nullptr}}));
    EXPECT_EQ(mEvents.Calls[mEvents.Calls.size() - 2],
              (RecordingEvents::Call{"UpgradeFinish", U, {target}}));
    ExpectSoundBoard();

    // The top level stays the top level on screen.
    const auto top = Factory().CreateUpgrade({3, 0});
    Apply(top);
    EXPECT_EQ(At(3, 0)->Level(), 11);
    Undo(top);
    EXPECT_EQ(At(3, 0)->Level(), 11);
}

// ---- Random sequences -------------------------------------------------------------------------

TEST_F(TransitionsTest, RandomSequencesUndoBackCellByCell) {
    // There are two generators: this one picks operations and starting levels, while
    // Engine::Random, reseeded with 100 to 107, draws the cells. Both are fixed, so a failure
    // repeats.
    std::mt19937 random(99);
    int applied = 0;
    int undone = 0;
    for (int game = 0; game < 8; ++game) {
        Engine::Random::Seed(static_cast<std::uint32_t>(100 + game));
        // Returns the last game's items, so startLive counts just the five created below.
        mFields.Delete();
        for (int i = 0; i < 5; ++i) {
            Primary()
                .CreateItem(*Primary().GetPositionRandomEmpty())
                ->SetLevel(static_cast<int>(random() % 3));
        }
        const auto start = Levels(Primary());
        const std::size_t startLive = mFactory.LiveCount();
        mEvents.Score = 0;

        // Thirty operations cannot reach the capacity of 250, so nothing falls off and the stack
        // stays level with boards.
        Game::Mechanics::LevelTransitions stack(250);
        // Holds the board as it was before each transition still applied; the last entry belongs
        // to the top of the stack, so the two are pushed and popped together.
        std::vector<std::vector<std::string>> boards;
        for (int op = 0; op < 30; ++op) {
            // Rolls 0 to 2 undo, 3 to 7 swipe, 8 destroys and 9 upgrades. A low roll with an empty
            // stack and a booster roll on an empty board turn into a swipe.
            const int roll = static_cast<int>(random() % 10);
            if (roll < 3 && stack.Count() > 0) {
                Undo(stack.Pop());
                ++undone;
                EXPECT_EQ(Levels(Primary()), boards.back()) << "game " << game << " op " << op;
                boards.pop_back();
            } else {
                const auto positions = Primary().GetItemsPositions();
                std::shared_ptr<ITransition> transition;
                if (roll < 8 || positions.empty()) {
                    const auto direction = static_cast<Directions>(1 + random() % 4);
                    transition = Factory().CreateDirection(direction);
                    if (!transition->IsApplicable()) {
                        // A refused swipe uses up the operation without touching the stack or
                        // boards.
                        continue;
                    }
                } else {
                    const Position target = positions[random() % positions.size()];
                    transition = roll == 8
                                     ? std::shared_ptr<ITransition>(Factory().CreateDestroy(target))
                                     : Factory().CreateUpgrade(target);
                }
                boards.push_back(Levels(Primary()));
                Apply(transition);
                stack.Push(transition);
                ++applied;
            }
            ExpectSoundBoard();
            // Stops at the first failure, since later boards could differ merely as a result of
            // it.
            if (HasFailure()) {
                return;
            }
        }
        // Whatever is still applied is undone here, so the board, the live count and the score
        // must all come back to the start.
        while (stack.Count() > 0) {
            Undo(stack.Pop());
            ++undone;
            EXPECT_EQ(Levels(Primary()), boards.back());
            boards.pop_back();
            ExpectSoundBoard();
        }
        Settle();
        EXPECT_EQ(Levels(Primary()), start);
        EXPECT_EQ(mFactory.LiveCount(), startLive);
        EXPECT_EQ(mEvents.Score, 0);
    }
    // Fails a run in which too many swipes were refused to prove much; 8 games of 30 operations
    // give at most 240 applied.
    EXPECT_GT(applied, 150);
    EXPECT_GT(undone, 150);
}

}  // namespace
