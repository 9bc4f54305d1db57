// Wind, glints and the flickering light: the scenery that runs by itself.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Extensions.h"
#include "presentation/scenery/Glares.h"
#include "presentation/scenery/Light.h"
#include "presentation/scenery/Wind.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Animator;
using Engine::GameObject;
using Engine::Vector2;

// One frame is a hundredth of a second, so the frame counts below read as time: 100 frames are 1
// s.
constexpr float Delta = 0.01f;

// An animator whose "Play" lasts long enough to be seen, and a "Stop" rest pose. Play restarts a
// state, so a new play shows as the state time falling back.
Animator* MakeAnimator(GameObject& parent, Vector2 at) {
    auto* object = GameObject::Create("Animated", &parent);
    object->GetTransform().SetPosition({at.x, at.y, 0.0f});
    auto* animator = object->AddComponent<Animator>();
    animator->AddState({"Stop", 0.0f});
    // At 30 s the state outlasts the longest fixed run here, 2050 frames or 20.5 s, so a fall in
    // its time means a restart and not its end.
    animator->AddState({"Play", 30.0f});
    return animator;
}

// Glares over six glints in a row.
Game::Mechanics::Glares* MakeGlares() {
    auto* root = GameObject::Create("Glints");
    auto* glares = root->AddComponent<Game::Mechanics::Glares>();
    for (int i = 0; i < 6; ++i) {
        glares->Animators.push_back(MakeAnimator(*root, {static_cast<float>(i), 0.0f}));
    }
    return glares;
}

// Plays of "Play" seen frame by frame.
class PlayWatcher {
public:
    // The sizes come from the member and not from the parameter, which has been moved from by
    // then. This relies on mAnimators being declared before mLastTime.
    explicit PlayWatcher(std::vector<Animator*> animators)
        : mAnimators(std::move(animators)), mLastTime(mAnimators.size(), -1.0f) {}

    // Animators that started "Play" since the last look.
    std::vector<std::size_t> Look() {
        // An animator counts as started when it is in Play and either was not at the last look or
        // has a smaller state time than before. Times of 0.05, 0.06 and then 0.01 give one new
        // start at the third look. Call it once per frame: after a longer gap a restarted state
        // could already have passed its old time and go unseen.
        std::vector<std::size_t> started;
        for (std::size_t i = 0; i < mAnimators.size(); ++i) {
            const auto info = mAnimators[i]->GetCurrentAnimatorStateInfo(0);
            const float time = mAnimators[i]->StateTime();
            if (info.name == "Play" && (mLastTime[i] < 0.0f || time < mLastTime[i])) {
                started.push_back(i);
            }
            // State times are not negative, so -1 can stand for "not in Play" and makes the next
            // Play count as a start.
            mLastTime[i] = info.name == "Play" ? time : -1.0f;
        }
        return started;
    }

private:
    std::vector<Animator*> mAnimators;
    // Runs parallel to mAnimators: the same index is the same animator.
    std::vector<float> mLastTime;
};

class AmbientTest : public Support::EngineTest {
protected:
    AmbientTest() { SetFrameDelta(Delta); }
};

// A gust sets out from a point on a circle of radius 5 and travels at 2 units per second. The test
// does not know the point, so it records when each plant first plays and then searches for an
// origin that fits all the times.
TEST_F(AmbientTest, AGustReachesEachPlantAfterItsDistanceOverTheWindSpeed) {
    auto* root = GameObject::Create("Plants");
    auto* wind = root->AddComponent<Game::Mechanics::Wind>();
    wind->WindSpeed = 2.0f;
    wind->WorldRadius = 5.0f;
    const std::vector<Vector2> places{{-2.0f, 0.0f}, {0.0f, 0.0f}, {3.0f, 1.0f}, {0.5f, -4.0f}};
    for (const Vector2 at : places) {
        wind->Animators.push_back(MakeAnimator(*root, at));
    }
    PlayWatcher watcher(wind->Animators);
    Step();  // Start, and the first gust at once
    // The nearest plant to the circle is still almost a unit inside it, about half a second away,
    // so nothing can play in the first frame.
    EXPECT_EQ(wind->Animators[0]->GetCurrentAnimatorStateInfo().name, "Stop");

    std::vector<float> reached(places.size(), -1.0f);
    for (int frame = 1; frame <= 450; ++frame) {
        Step();
        for (const std::size_t i : watcher.Look()) {
            // Only the first arrival is kept, since a later gust may play the same plant again.
            if (reached[i] < 0.0f) {
                reached[i] = static_cast<float>(frame) * Delta;
            }
        }
    }
    for (const float t : reached) {
        ASSERT_GE(t, 0.0f);
    }
    // Some whole-degree point on the circle explains every arrival.
    bool explained = false;
    // Tries each whole degree as the origin. At 0 degrees it is (0, 5): the plant at (0, 0) is 5
    // away and due after 2.5 s, the one at (-2, 0) about 5.39 away and due after about 2.69 s. The
    // centre plant has the same time for every angle; the others tell the angles apart.
    for (int degrees = 0; degrees < 360 && !explained; ++degrees) {
        const Vector2 origin = Frame::Extensions::Rotate({0.0f, 5.0f}, static_cast<float>(degrees));
        explained = true;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const float expected = Vector2::Distance(places[i], origin) / 2.0f;
            // All plants must fit the same origin, each within two and a half frames, or 0.025 s.
            explained = explained && std::abs(reached[i] - expected) <= 2.5f * Delta;
        }
    }
    EXPECT_TRUE(explained);
}

TEST_F(AmbientTest, GustsComeEveryDelayBetweenGenerations) {
    auto* root = GameObject::Create("Plants");
    auto* wind = root->AddComponent<Game::Mechanics::Wind>();
    wind->DelayBetweenGenerations = 1.0f;
    wind->WindSpeed = 100.0f;  // the gust arrives within a frame or two
    wind->Animators.push_back(MakeAnimator(*root, {0.0f, 0.0f}));
    PlayWatcher watcher(wind->Animators);
    std::vector<int> plays;
    for (int frame = 1; frame <= 350; ++frame) {
        Step();
        if (!watcher.Look().empty()) {
            plays.push_back(frame);
        }
    }
    // Gusts at about 0, 1, 2 and 3 s fall within the 3.5 s that were run; the next would come at 4
    // s.
    ASSERT_EQ(plays.size(), 4u);
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_NEAR(plays[i] - plays[i - 1], 100, 2);
    }
}

TEST_F(AmbientTest, EachBurstAfterTheFirstPlaysOneToThreeDistinctGlintsATenthApart) {
    auto* glares = MakeGlares();
    glares->SimultaneousMax = 3;
    PlayWatcher watcher(glares->Animators);

    // Plays by frame; bursts are a second apart, glints within one 0.1 s apart.
    struct Play {
        int frame;
        std::size_t animator;
    };
    std::vector<Play> plays;
    // At one burst per second, 20.5 s leave room for the twenty or more bursts checked below.
    for (int frame = 1; frame <= 2050; ++frame) {
        if (frame % 500 == 0) {
            MouseMove({1.0f, 1.0f});  // someone is there: the scenery does not come to rest
        }
        Step();
        for (const std::size_t i : watcher.Look()) {
            plays.push_back({frame, i});
        }
    }
    std::vector<std::vector<Play>> bursts;
    for (const Play& play : plays) {
        // Glints of one burst are 10 to 13 frames apart, while the last glint of a burst is over
        // 70 frames before the next burst. A gap of more than 50 therefore marks a new burst. The
        // test for empty must come first, as back() needs an element.
        if (bursts.empty() || play.frame - bursts.back().back().frame > 50) {
            bursts.emplace_back();
        }
        bursts.back().push_back(play);
    }
    ASSERT_GE(bursts.size(), 20u);
    EXPECT_EQ(bursts.front().size(), 3u);  // the first burst has SimultaneousMax glints
    std::set<std::size_t> sizes;
    for (const auto& burst : bursts) {
        ASSERT_GE(burst.size(), 1u);
        ASSERT_LE(burst.size(), 3u);
        sizes.insert(burst.size());
        // A glint picked twice in one burst would leave the set smaller than the burst.
        std::set<std::size_t> distinct;
        for (std::size_t k = 0; k < burst.size(); ++k) {
            distinct.insert(burst[k].animator);
            if (k > 0) {
                // 0.1 s of delay, and a frame for each of the sequence's steps.
                EXPECT_GE(burst[k].frame - burst[k - 1].frame, 10);
                EXPECT_LE(burst[k].frame - burst[k - 1].frame, 13);
            }
        }
        EXPECT_EQ(distinct.size(), burst.size());
    }
    // Sizes were held between 1 and 3 above, so three different sizes mean that 1, 2 and 3 all
    // occurred.
    EXPECT_EQ(sizes.size(), 3u);  // over twenty bursts every count comes up
    for (std::size_t b = 1; b < bursts.size(); ++b) {
        // Measured from first glint to first glint: the number of glints in a burst must not shift
        // the rhythm of one second.
        EXPECT_NEAR(bursts[b].front().frame - bursts[b - 1].front().frame, 100, 2);
    }
}

TEST_F(AmbientTest, AtRestNoGlintStartsAndTheFirstInputBringsThemBack) {
    auto* glares = MakeGlares();
    glares->DelayBetweenGenerations = 1.0f;
    PlayWatcher watcher(glares->Animators);
    // Looks after every single frame, also while waiting for rest, so that plays from before do
    // not count as new ones later.
    const auto playsIn = [&](int frames) {
        std::size_t plays = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            plays += watcher.Look().size();
        }
        return plays;
    };
    // Runs with no input for the full waiting and slowing time. The extra frame makes up for the
    // fraction the cast may drop.
    playsIn(1 + static_cast<int>((Engine::AmbientMotion::RestAfterSeconds +
                                  Engine::AmbientMotion::SlowingSeconds) /
                                 Delta));
    ASSERT_TRUE(Engine::AmbientMotion::IsResting());
    // Three seconds at a delay of 1 s would normally bring about three bursts.
    EXPECT_EQ(playsIn(300), 0u);
    MouseMove({1.0f, 1.0f});
    EXPECT_GT(playsIn(200), 0u);
}

// Adds a flickering light with four renderers. Alpha stays within 0.3 to 0.8, its speed is drawn
// from 0.4 to 0.6 per second, and its direction turns at intervals of 0.2 to 0.4 s.
class LightTest : public AmbientTest {
protected:
    LightTest() {
        auto* root = GameObject::Create("Lights");
        mLight = root->AddComponent<Game::Mechanics::Light>();
        mLight->AlphaMax = 0.8f;
        mLight->AlphaMin = 0.3f;
        mLight->SpeedMin = 0.4f;
        mLight->SpeedMax = 0.6f;
        mLight->TimeMin = 0.2f;
        mLight->TimeMax = 0.4f;
        mLight->LightMain = Renderer(*root);
        mLight->LightCorner = Renderer(*root);
        mLight->LightRocks = {Renderer(*root), Renderer(*root)};
    }

    static Engine::SpriteRenderer* Renderer(GameObject& parent) {
        return GameObject::Create("Light", &parent)->AddComponent<Engine::SpriteRenderer>();
    }

    Game::Mechanics::Light* mLight = nullptr;
};

TEST_F(LightTest, TheAlphaDriftsAtOneSpeedBetweenTheBoundsAndLightsEveryRenderer) {
    Step();
    // Read after the first frame, once a speed has been chosen; the loop then requires the same
    // speed in every frame.
    const float speed = mLight->Speed();
    EXPECT_GE(speed, 0.4f);
    EXPECT_LE(speed, 0.6f);
    float previous = mLight->Alpha();
    int reversals = 0;
    bool wasIncrement = mLight->IsIncrement();
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        const float alpha = mLight->Alpha();
        EXPECT_GE(alpha, 0.3f);
        EXPECT_LE(alpha, 0.8f);
        // At a speed of 0.5 one frame may change alpha by 0.005 at most, so a jump shows up as a
        // failure. The small addend covers float rounding.
        EXPECT_LE(std::abs(alpha - previous), speed * Delta + 1e-5f);
        EXPECT_EQ(mLight->Speed(), speed);
        for (auto* renderer : {mLight->LightMain, mLight->LightCorner, mLight->LightRocks[0],
                               mLight->LightRocks[1]}) {
            EXPECT_FLOAT_EQ(renderer->GetColor().a, alpha);
        }
        reversals += mLight->IsIncrement() != wasIncrement ? 1 : 0;
        wasIncrement = mLight->IsIncrement();
        previous = alpha;
    }
    // Random turns every 0.2 – 0.4 s: many over six seconds.
    EXPECT_GE(reversals, 12);
}

TEST_F(LightTest, InTheGameStateTheRockLightsFadeInOnceAndThenKeepTheirAlpha) {
    Step(20);
    mLight->SetState(Game::Mechanics::Light::States::Game);
    // Read with no frame in between, so it is the alpha at the moment of the switch, which is
    // where the rock lights must end up.
    const float alphaAtCall = mLight->Alpha();
    Step(2);
    // Two frames in, the rock lights are still below that alpha; after twenty more, 0.22 s in all,
    // they have reached it.
    EXPECT_LT(mLight->LightRocks[0]->GetColor().a, alphaAtCall);
    Step(20);
    const float rocks = mLight->LightRocks[1]->GetColor().a;
    EXPECT_FLOAT_EQ(rocks, alphaAtCall);
    Step(100);
    EXPECT_FLOAT_EQ(mLight->LightRocks[0]->GetColor().a, rocks);
    EXPECT_FLOAT_EQ(mLight->LightMain->GetColor().a, mLight->Alpha());
    // The main light has drifted on, so the rock lights hold their alpha while the flicker still
    // runs.
    EXPECT_NE(mLight->LightMain->GetColor().a, rocks);
}

}  // namespace
