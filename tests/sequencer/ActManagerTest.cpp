/*
 * Starts acts through Act::Run and watches how the manager behind it keeps and updates them, frame
 * by frame. Most checks read a shared log, mUpdates, in which an act leaves its name and frame
 * number, so the order within a pass shows as well as the count. An act enters with Run, is
 * updated once per Step in the order it was started, and leaves the manager in the pass that finds
 * it done. Run has to come before any look at the manager, because the first Run creates it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "sequencer/Act.h"
#include "sequencer/ActManager.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using SequencerSupport::Frames;

class ActManagerTest : public SequencerSupport::SequencerTest {
protected:
    // Looks through the scene's roots anew on each call, so the result stays right after
    // Scene::Clear. Null until the first Act::Run.
    static Frame::ActManager* Manager() {
        for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
            if (auto* manager = Engine::Scene::Root(i)->GetComponent<Frame::ActManager>()) {
                return manager;
            }
        }
        return nullptr;
    }

    // An act that notes its name on every update and is done in the given frame.
    std::shared_ptr<Frame::IAct> Named(const std::string& name, std::int64_t doneInFrame = -1) {
        // Frames count from 1, so the default doneInFrame of -1 never matches and the act goes on
        // without end. With doneInFrame 2, "a" logs a1 and a2; its sequence then ends in frame 3
        // without another entry.
        return Act::Update(Act::Sequence(), [this, name, doneInFrame] {
            mUpdates.push_back(name + std::to_string(Now()));
            return Now() == doneInFrame;
        });
    }

    std::vector<std::string> mUpdates;
};

using Updates = std::vector<std::string>;

// Seen by a scene behaviour made before the manager: the manager's root is persistent and so
// runs first in every frame.
class Watcher : public Engine::Behaviour {
public:
    explicit Watcher(const int& counter) : mCounter(counter) {}
    std::vector<int> seen;

protected:
    void Update() override { seen.push_back(mCounter); }

private:
    const int& mCounter;
};

TEST_F(ActManagerTest, FirstRunMakesOnePersistentManagerThatUpdatesBeforeTheScene) {
    int counter = 0;
    auto* watcher = Engine::GameObject::Create("Level")->AddComponent<Watcher>(counter);
    EXPECT_EQ(Manager(), nullptr);

    Act::Run(Act::Update(Act::Sequence(), Count(counter)));
    Act::Run(Act::Sequence());
    // Two roots after two runs: "Level" and a single manager, which holds both acts.
    ASSERT_EQ(Engine::Scene::RootCount(), 2u);
    EXPECT_EQ(Engine::Scene::Root(0)->Name(), "ActManager");
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->RunningCount(), 2u);

    Step(3);
    EXPECT_EQ(watcher->seen, (std::vector<int>{1, 2, 3}));
    // The empty sequence was done in its first update and dropped; the counting act never
    // finishes.
    EXPECT_EQ(Manager()->RunningCount(), 1u);
}

// Both steps return true in frame 2, and frame 3 finds both queues empty. Removing a and b in that
// pass must not make it skip c, hence the c3.
TEST_F(ActManagerTest, NeighboursFinishingTogetherAreBothRemovedAndTheNextStillUpdates) {
    Act::Run(Named("a", 2));
    Act::Run(Named("b", 2));
    Act::Run(Named("c"));
    Step(3);
    EXPECT_EQ(mUpdates, (Updates{"a1", "b1", "c1", "a2", "b2", "c2", "c3"}));
    EXPECT_EQ(Manager()->RunningCount(), 1u);
}

// A started act joins the end of the list being walked, so it follows c in frame 1. The pass must
// therefore tolerate the list growing under it.
TEST_F(ActManagerTest, ActsStartedDuringAPassAreUpdatedLaterInThatPass) {
    Act::Run(Act::Update(Act::Sequence(), [this] {
        mUpdates.push_back("a" + std::to_string(Now()));
        if (Now() == 1) {
            Act::Run(Named("started"));
        }
        return Now() == 1;
    }));
    Act::Run(Named("c"));
    Step(2);
    EXPECT_EQ(mUpdates, (Updates{"a1", "c1", "started1", "c2", "started2"}));
}

// Nothing is caught: a failing callback ends the frame's pass at its act. The pass after it
// finds every act still in its place.
TEST_F(ActManagerTest, AFailingCallbackStopsThePassAndTheNextPassRunsEveryAct) {
    Act::Run(Named("a"));
    Act::Run(Act::Update(Act::Sequence(), [this] {
        mUpdates.push_back("fails" + std::to_string(Now()));
        if (Now() == 1) {
            throw std::runtime_error("callback failed");
        }
        return false;
    }));
    Act::Run(Named("c"));
    EXPECT_THROW(Step(), std::runtime_error);
    Step();
    // There is no c1, because the exception left the pass before c's turn. Frame 2 logs all three,
    // and none was dropped for having failed.
    EXPECT_EQ(mUpdates, (Updates{"a1", "fails1", "a2", "fails2", "c2"}));
    EXPECT_EQ(Manager()->RunningCount(), 3u);
}

TEST_F(ActManagerTest, DisposedActGetsOneMoreUpdateThenNone) {
    int updates = 0;
    auto handle = Act::Run(Act::Update(Act::Sequence(), Count(updates)));
    Step(2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(handle->IsDone());

    handle->Dispose();
    EXPECT_TRUE(handle->IsDone());
    Step();
    // The disposed act already reports done, yet its callback runs a third time in the next pass,
    // so whatever a callback uses must outlive Dispose by one update.
    EXPECT_EQ(updates, 3);
    Step(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Manager()->RunningCount(), 0u);
    handle->Dispose();
    EXPECT_TRUE(handle->IsDone());
}

TEST_F(ActManagerTest, ManagerDropsFinishedActs) {
    // The scope ends the test's own reference, leaving the manager to keep the sequence alive. The
    // null action takes frame 1 and the empty queue is found in frame 2, where the last reference
    // goes.
    std::weak_ptr<Frame::IActSet> watch;
    {
        auto seq = Act::Action(Act::Sequence(), nullptr);
        watch = seq;
        Act::Run(seq);
    }
    Step();
    EXPECT_FALSE(watch.expired());
    Step();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ActManagerTest, TearingTheSceneDownReleasesTheActsAndTheNextRunMakesANewManager) {
    int before = 0;
    std::weak_ptr<Frame::IActSet> watch;
    {
        auto seq = Act::Update(Act::Sequence(), Count(before));
        watch = seq;
        Act::Run(seq);
    }
    Step();
    // Clear removes the manager too, although its root is persistent, and with it the acts it
    // owned.
    Engine::Scene::Clear();
    EXPECT_EQ(Engine::Scene::RootCount(), 0u);
    EXPECT_TRUE(watch.expired());

    int after = 0;
    Act::Run(Act::Update(Act::Sequence(), Count(after)));
    ASSERT_EQ(Engine::Scene::RootCount(), 1u);
    EXPECT_EQ(Engine::Scene::Root(0)->Name(), "ActManager");
    Step(2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 2);
}

}  // namespace
