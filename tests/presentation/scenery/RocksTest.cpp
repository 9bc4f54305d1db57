/*
 * Tests a wall of rocks that bursts, falls out of the scene and is put together again. A burst
 * turns resting kinematic bodies into moving ones and gives each an impulse; physics carries them
 * down while a watcher hides those that drop low enough. Restoring builds an act that returns the
 * rocks, keystone last, to the places and turns recorded at the start. Tests step the engine frame
 * by frame and read the bodies, their active flags and the watcher; a restore may follow the fall
 * or interrupt it.
 */
#include "presentation/scenery/Rocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/anim/AmbientMotion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::Rigidbody2D;
using Engine::Vector2;
using Engine::Vector3;
using Game::Mechanics::Rocks;

// A wall of four rocks: the keystone on top, three below it, spaced so they do not touch.
class RocksTest : public Support::EngineTest {
protected:
    // 50 frames make one second, so Step(5) is 0.1 s.
    static constexpr float Delta = 0.02f;

    RocksTest() {
        SetFrameDelta(Delta);
        auto* wall = GameObject::Create("Wall");
        mRocks = wall->AddComponent<Rocks>();
        // Index 0 is the keystone, and the same index means the same rock in mBodies, mSprites and
        // GetRocks(). With a radius of 0.4, neighbours 2 units apart have 1.2 free between them,
        // so contacts do not disturb the paths.
        const Vector3 places[] = {
            {0.0f, 3.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
        const float turns[] = {0.0f, 15.0f, -30.0f, 100.0f};
        for (int i = 0; i < 4; ++i) {
            auto* rock = GameObject::Create("Rock" + std::to_string(i), wall);
            rock->GetTransform().SetPosition(places[i]);
            rock->GetTransform().SetLocalRotationZ(turns[i]);
            rock->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.4f);
            mSprites.push_back(rock->AddComponent<Engine::SpriteRenderer>());
            mBodies.push_back(rock->AddComponent<Rigidbody2D>());
        }
        // The rocks are added after the wall's own component, so Start must not run before all of
        // them are in place with their turns set.
        Step();  // Start
    }

    bool AllInactive() const {
        return std::none_of(mBodies.begin(), mBodies.end(),
                            [](Rigidbody2D* body) { return body->GetGameObject().ActiveSelf(); });
    }

    // Waits for the watcher for at most 1000 frames, 20 s. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void ExplodeAndWaitForTheFall() {
        mRocks->ExplodeAnimated({0.0f, 1.0f}, 5.0f);
        for (int frame = 0; frame < 1000 && mRocks->IsWatching(); ++frame) {
            Step();
        }
        ASSERT_TRUE(AllInactive());
    }

    Rocks* mRocks = nullptr;
    std::vector<Rigidbody2D*> mBodies;
    std::vector<Engine::SpriteRenderer*> mSprites;
};

TEST_F(RocksTest, AtRestEveryRockIsKinematicAtItsRecordedPlace) {
    ASSERT_EQ(mRocks->GetRocks().size(), 4u);
    EXPECT_EQ(mRocks->GetRocks().front()->Body, mBodies.front());  // the keystone comes first
    for (std::size_t i = 0; i < mBodies.size(); ++i) {
        EXPECT_TRUE(mBodies[i]->IsKinematic());
        // Only x and y are compared: the record holds no depth, which reassembly sets anew.
        EXPECT_EQ(mRocks->GetRocks()[i]->StartPosition, mBodies[i]->GetTransform().Position().XY());
    }
    EXPECT_EQ(mRocks->GetRocks()[3]->StartRotation, 100.0f);
    // One second without a burst: a body that gravity could move would have dropped by now.
    Step(50);
    EXPECT_EQ(mBodies[1]->GetTransform().Position(), Vector3(-2.0f, 0.0f, 0.0f));
}

// The impulse is the offset from the burst to the rock times the force, cut to a length of 3. It
// therefore grows with distance until the limit.
TEST_F(RocksTest, TheImpulseOfTheBurstIsNeverLongerThanThree) {
    // From (0, 1) with force 5: the keystone is 2 away (10 → clamped to 3), the middle rock 1
    // away (5 → 3), and from (0, 0.5) the middle rock gets 0.5 × 5 = 2.5, unclamped.
    struct Case {
        Vector2 position;
        std::size_t rock;
        Vector2 impulse;
    };
    // In the last two cases the rock at (-2, 0) is 0.2 below the burst and gets 0.2 × 5 = 1
    // downwards, and the one at (2, 0) is 1 to the right and gets 5, cut to 3.
    const Case cases[] = {{{0.0f, 1.0f}, 0, {0.0f, 3.0f}},
                          {{0.0f, 1.0f}, 2, {0.0f, -3.0f}},
                          {{0.0f, 0.5f}, 2, {0.0f, -2.5f}},
                          {{-2.0f, 0.2f}, 1, {0.0f, -1.0f}},
                          {{1.0f, 0.0f}, 3, {3.0f, 0.0f}}};
    for (const Case& c : cases) {
        Rigidbody2D* body = mBodies[c.rock];
        body->SetIsKinematic(true);  // no velocity left from an earlier case
        mRocks->ExplodeAnimated(c.position, 5.0f);
        // The body starts without velocity and no frame has passed for gravity to act, so velocity
        // times mass is exactly the impulse it received.
        const Vector2 momentum = body->Velocity() * body->Mass();
        EXPECT_NEAR(momentum.x, c.impulse.x, 1e-4f) << c.rock;
        EXPECT_NEAR(momentum.y, c.impulse.y, 1e-4f) << c.rock;
        EXPECT_LE(momentum.Magnitude(), Rocks::ImpulseMax + 1e-4f);
        EXPECT_FALSE(body->IsKinematic());
    }
}

TEST_F(RocksTest, TheWatcherFinishesOnlyWhenTheLastRockHasFallenOut) {
    // The keystone is thrown upwards and falls last.
    mRocks->ExplodeAnimated({0.0f, 1.0f}, 5.0f);
    // Maps each rock to the first frame in which it was seen hidden.
    std::map<std::size_t, int> hiddenAt;
    int frame = 0;
    for (; frame < 1000 && mRocks->IsWatching(); ++frame) {
        Step();
        for (std::size_t i = 0; i < mBodies.size(); ++i) {
            const GameObject& rock = mBodies[i]->GetGameObject();
            if (rock.ActiveSelf()) {
                // A falling rock may be a little below the line before it is hidden. One unit of
                // margin in a frame of 0.02 s allows for speeds up to 50 units per second.
                EXPECT_GE(mBodies[i]->GetTransform().Position().y, Rocks::FallOutY - 1.0f);
            } else if (!hiddenAt.contains(i)) {
                hiddenAt[i] = frame;
                EXPECT_LT(mBodies[i]->GetTransform().Position().y, Rocks::FallOutY);
            }
        }
        if (!AllInactive()) {
            // While even one rock is active the watcher has to stay on.
            EXPECT_TRUE(mRocks->IsWatching()) << frame;
        }
    }
    ASSERT_EQ(hiddenAt.size(), 4u);
    EXPECT_TRUE(AllInactive());
    // The highest frame number in the map. The size check above must stay in front, because an
    // empty map would have no element to read.
    const int last =
        std::max_element(hiddenAt.begin(), hiddenAt.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->second;
    EXPECT_EQ(hiddenAt[0], last);
    // The middle rock lies below the burst and is thrown straight down, so it has to leave well
    // before the keystone, which first flies up.
    EXPECT_GT(last, hiddenAt[2]);
    // Hidden rocks are out of the world.
    EXPECT_EQ(Engine::Physics2D::BodyCount(), 0u);
}

// With 1 s per rock and a step of 0.2 s, the three others start at 0, 0.2 and 0.4 s, the keystone
// at 0.8 s, and its bounce follows at 1.8 s, when its own second is over.
TEST_F(RocksTest, ReassemblyStartsTheOthersStepApartThenTheKeystoneThenItsBounce) {
    ExplodeAndWaitForTheFall();
    auto act = mRocks->RestoreAnimated(1.0f, 0.2f);
    // Built, not run: the keystone is already enlarged, nothing has moved.
    EXPECT_EQ(mBodies[0]->GetTransform().LocalScale(), Vector3(1.4f, 1.4f, 1.4f));
    EXPECT_TRUE(AllInactive());

    auto handle = Frame::Act::Run(act);
    std::map<std::size_t, float> startedAt;
    float keystoneScaleStart = -1.0f;
    float time = 0.0f;
    for (int frame = 0; frame < 1000 && !handle->IsDone(); ++frame) {
        Step();
        for (std::size_t i = 0; i < mBodies.size(); ++i) {
            // A rock starts when it becomes active. It must be kinematic by then, or physics would
            // pull at it while the act moves it.
            if (!startedAt.contains(i) && mBodies[i]->GetGameObject().ActiveSelf()) {
                startedAt[i] = time;
                EXPECT_TRUE(mBodies[i]->IsKinematic());
            }
        }
        // The keystone waits at scale 1.4, so the first smaller value marks the start of the
        // bounce; -1 means it has not been seen yet.
        if (keystoneScaleStart < 0.0f && mBodies[0]->GetTransform().LocalScale().x < 1.4f) {
            keystoneScaleStart = time;
        }
        // Advanced after the checks, so the first frame counts as time 0.
        time += Delta;
    }
    ASSERT_TRUE(handle->IsDone());
    ASSERT_EQ(startedAt.size(), 4u);

    // Which of the three returns first is left open, so the times are sorted before they are
    // compared. The tolerance of 0.03 s is one and a half frames.
    std::vector<float> others{startedAt[1], startedAt[2], startedAt[3]};
    std::sort(others.begin(), others.end());
    EXPECT_NEAR(others[0], 0.0f, 0.03f);
    EXPECT_NEAR(others[1], 0.2f, 0.03f);
    EXPECT_NEAR(others[2], 0.4f, 0.03f);
    EXPECT_NEAR(startedAt[0], 0.8f, 0.03f);
    // The bounce starts once the keystone's own second has run, after the whole flow.
    EXPECT_GE(keystoneScaleStart, 1.8f);
    EXPECT_LT(keystoneScaleStart, 1.95f);

    for (std::size_t i = 0; i < mBodies.size(); ++i) {
        const auto& info = *mRocks->GetRocks()[i];
        EXPECT_NEAR(mBodies[i]->GetTransform().Position().x, info.StartPosition.x, 1e-4f);
        EXPECT_NEAR(mBodies[i]->GetTransform().Position().y, info.StartPosition.y, 1e-4f);
        EXPECT_NEAR(mBodies[i]->GetTransform().LocalRotationZ(), info.StartRotation, 1e-3f);
        EXPECT_TRUE(mBodies[i]->IsKinematic());
    }
    EXPECT_EQ(mBodies[0]->GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    // Depth by order of return: −0.1 for the first rock back, then −0.2 and −0.3.
    std::vector<std::pair<float, float>> byStart;
    for (std::size_t i = 1; i < mBodies.size(); ++i) {
        byStart.emplace_back(startedAt[i], mBodies[i]->GetTransform().Position().z);
    }
    // Pairs sort by start time first, which puts the depths in the order of return.
    std::sort(byStart.begin(), byStart.end());
    EXPECT_FLOAT_EQ(byStart[0].second, -0.1f);
    EXPECT_FLOAT_EQ(byStart[1].second, -0.2f);
    EXPECT_FLOAT_EQ(byStart[2].second, -0.3f);
    EXPECT_FLOAT_EQ(mBodies[0]->GetTransform().Position().z, 0.0f);

    // Reassembled, the wall stays put and can burst again.
    Step(30);
    // After 0.6 s the middle rock is still in place, so reassembly has not left it to gravity.
    EXPECT_NEAR(mBodies[2]->GetTransform().Position().y, 0.0f, 1e-4f);
    ExplodeAndWaitForTheFall();
}

// After 0.1 s the rocks are still in the air and being watched. Restoring must end the watch, or
// two owners would handle the same rocks.
TEST_F(RocksTest, ReassemblingDuringTheFallTakesTheRocksOverFromTheWatcher) {
    mRocks->ExplodeAnimated({0.0f, 1.0f}, 5.0f);
    Step(5);
    ASSERT_TRUE(mRocks->IsWatching());
    auto handle = Frame::Act::Run(mRocks->RestoreAnimated(0.5f, 0.1f));
    for (int frame = 0; frame < 500 && !handle->IsDone(); ++frame) {
        Step();
    }
    ASSERT_TRUE(handle->IsDone());
    EXPECT_FALSE(mRocks->IsWatching());
    // Two more seconds would reveal a rock that is dropped or hidden after the act is done.
    Step(100);
    for (Rigidbody2D* body : mBodies) {
        EXPECT_TRUE(body->GetGameObject().ActiveSelf());
        EXPECT_TRUE(body->IsKinematic());
    }
}

// With no rocks there is no keystone to pick either. Both calls must cope with that, and the act
// must end within three frames.
TEST_F(RocksTest, AWallWithoutRocksRestoresToNothing) {
    auto* empty = GameObject::Create("Empty")->AddComponent<Rocks>();
    Step();
    empty->ExplodeAnimated({0.0f, 0.0f}, 5.0f);
    auto handle = Frame::Act::Run(empty->RestoreAnimated(1.0f, 0.2f));
    Step(3);
    EXPECT_TRUE(handle->IsDone());
}

// Under reduced motion the wall breaks by fading out where it stands and comes back by fading
// in at its places: no rock flies, falls or bounces, and the burst and the return keep their
// times.
TEST_F(RocksTest, UnderReducedMotionTheWallFadesOutInPlaceAndFadesBackIn) {
    Engine::AmbientMotion::SetReduced(true);
    // Compares every rock, hidden or not, with its recorded place and turn and with a scale of 1,
    // so a flight, a fall or a bounce would fail here.
    const auto stayPut = [this] {
        for (std::size_t i = 0; i < mBodies.size(); ++i) {
            const auto& info = *mRocks->GetRocks()[i];
            EXPECT_NEAR(mBodies[i]->GetTransform().Position().x, info.StartPosition.x, 1e-4f);
            EXPECT_NEAR(mBodies[i]->GetTransform().Position().y, info.StartPosition.y, 1e-4f);
            EXPECT_FLOAT_EQ(mBodies[i]->GetTransform().LocalRotationZ(), info.StartRotation);
            EXPECT_EQ(mBodies[i]->GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
        }
    };
    mRocks->ExplodeAnimated({0.0f, 1.0f}, 5.0f);
    // Halfway through the fade alpha should be near 0.5; the window from 0.3 to 0.7 allows for a
    // few frames of delay.
    Step(static_cast<int>(Rocks::StillBreakTime / 2.0f / Delta));
    ASSERT_TRUE(mRocks->IsWatching());
    for (auto* sprite : mSprites) {
        EXPECT_GT(sprite->GetColor().a, 0.3f);
        EXPECT_LT(sprite->GetColor().a, 0.7f);
    }
    stayPut();
    int frames = 0;
    for (; frames < 100 && mRocks->IsWatching(); ++frames) {
        Step();
    }
    // Done within a few frames of its time (the act set's own hand-overs).
    EXPECT_LE(frames, static_cast<int>(Rocks::StillBreakTime / 2.0f / Delta) + 6);
    EXPECT_TRUE(AllInactive());
    stayPut();

    auto handle = Frame::Act::Run(mRocks->RestoreAnimated(0.5f, 0.1f));
    float lowestBackAlpha = 1.0f;
    for (int frame = 0; frame < 500 && !handle->IsDone(); ++frame) {
        Step();
        stayPut();
        // Only counted while the rock is active: a low alpha left from the fade-out on a hidden
        // rock would prove nothing. A rock that popped in would keep the minimum at 1.
        if (mBodies[1]->GetGameObject().ActiveSelf()) {
            lowestBackAlpha = std::min(lowestBackAlpha, mSprites[1]->GetColor().a);
        }
    }
    ASSERT_TRUE(handle->IsDone());
    EXPECT_LT(lowestBackAlpha, 0.2f);  // faded in, not popped in
    for (std::size_t i = 0; i < mBodies.size(); ++i) {
        EXPECT_TRUE(mBodies[i]->GetGameObject().ActiveSelf());
        EXPECT_TRUE(mBodies[i]->IsKinematic());
        EXPECT_EQ(mSprites[i]->GetColor().a, 1.0f);
    }
}

}  // namespace
