/*
 * Drives a single item through its levels and states and reads the result back from its renderers,
 * animators and particles. A level picks sprites, tints and score from a catalogue entry; a state
 * plays an animation and, for some states, a particle. State acts join the two and end when the
 * state has run its time. The fixture clones a template, activates the clone and initialises it
 * before a test touches it, and acts advance in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/ItemsProvider.h"
#include "engine/core/Log.h"
#include "framework/Extensions.h"
#include "framework/Instantiate.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestItem.h"

namespace {

using Frame::Act;
using Game::Mechanics::Item;
using States = Game::Mechanics::IItem::States;
using TestItem::Current;
using TestItem::SpriteName;

class ItemTest : public Support::EngineTest {
protected:
    ItemTest() {
        SetFrameDelta(0.02f);
        mItem = Make(TestItem::Atlas());
    }

    // Builds a template of its own for each call, so a test can pass an atlas that lacks sprites
    // without touching the fixture's item. The clone is activated and then given the catalogue,
    // which leaves it at level 0.
    Item* Make(std::shared_ptr<const Engine::SpriteAtlas> atlas) {
        Item* original = TestItem::Build(std::move(atlas));
        Item* item = Frame::InstantiateComponent(*original, nullptr);
        item->GetGameObject().SetActive(true);
        item->Initialize(mCatalogue);
        return item;
    }

    // Frames until the act is done.
    int Run(const std::shared_ptr<Frame::IAct>& act) {
        Act::Run(act);
        int frames = 0;
        // The cap of 1000 frames, 20 s of game time, turns an act that never ends into a failed
        // check instead of a hang.
        while (!act->IsDone() && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }

    Game::Providers::ItemsProvider mCatalogue;
    Item* mItem = nullptr;
};

// The catalogue's last index is 11, so 12 becomes 11 and -1 becomes 0. The previous glow is one
// level lower, 10 for level 11, but level 0 has none below it and uses its own glow 00.
TEST_F(ItemTest, LevelsAreClampedIntoTheCatalogue) {
    const auto& entries = mCatalogue.Provide();
    mItem->SetLevel(12);
    EXPECT_EQ(mItem->Level(), 11);
    EXPECT_EQ(mItem->Score(), entries[11].Score);
    EXPECT_EQ(SpriteName(mItem->SpriteItem), "Items_011");
    EXPECT_EQ(SpriteName(mItem->SpriteGlow), "Items_Glow_11");
    EXPECT_EQ(SpriteName(mItem->SpriteGlowPrev), "Items_Glow_10");

    mItem->SetLevel(-1);
    EXPECT_EQ(mItem->Level(), 0);
    EXPECT_EQ(SpriteName(mItem->SpriteItem), "Items_000");
    EXPECT_EQ(SpriteName(mItem->SpriteGlowPrev), "Items_Glow_00");
}

TEST_F(ItemTest, LevelSetsEverySpriteAndTint) {
    using Frame::Extensions::Normalize;
    // Expected tints are computed from the same catalogue entry the item reads, so a change of
    // colours in the catalogue does not break this test.
    const auto& entry = mCatalogue.Provide()[7];
    mItem->SetLevel(7);
    EXPECT_EQ(mItem->SpriteItem->GetColor(), (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(mItem->SpriteGlow->GetColor(), Normalize(entry.GlowColor, 0.5f));
    EXPECT_EQ(mItem->SpriteGlowPrev->GetColor(), Normalize(entry.GlowColorPrev, 0.5f));
    // Particles are tinted but hidden until an effect raises their alpha.
    Engine::Color particle = Normalize(entry.ParticleColor, 0.5f);
    particle.a = 0.0f;
    EXPECT_EQ(mItem->SpriteParticleGlow->GetColor(), particle);
    // The light and the star carry their tint in the material, the glow above in the renderer's
    // own colour, hence the two different getters.
    EXPECT_EQ(mItem->SpriteParticleLight->MaterialColor(), particle);
    EXPECT_EQ(mItem->SpriteParticleStar->MaterialColor(), particle);
    EXPECT_EQ(SpriteName(mItem->SpriteParticleLight), "Light_Circle_21");
    EXPECT_EQ(SpriteName(mItem->SpriteParticleVortex), "Vortex_3");
    EXPECT_EQ(SpriteName(mItem->SpriteParticleStar), "Big_Glow_9");
    EXPECT_EQ(SpriteName(mItem->SpritePulseItem), "Items_007");
    EXPECT_EQ(SpriteName(mItem->SpritePulseGlow), "Items_Glow_07");
    EXPECT_EQ(mItem->SpritePulseGlow->GetColor(), Normalize(entry.GlowColor, 0.5f));
}

// The atlas is built without two names. Items_005 is needed at level 5 and Items_Glow_06 at level
// 6, so switching between the two levels asks for each missing sprite again and again.
TEST_F(ItemTest, AMissingSpriteIsLoggedOnceByNameAndTheTintStillSet) {
    Item* item = Make(TestItem::Atlas({"Items_005", "Items_Glow_06"}));
    Engine::LogCapture log;
    item->SetLevel(5);
    EXPECT_EQ(item->SpriteItem->GetSprite(), nullptr);
    EXPECT_EQ(SpriteName(item->SpriteGlow), "Items_Glow_05");
    EXPECT_EQ(item->SpriteItem->GetColor(), (Engine::Color{1, 1, 1, 1}));
    // Level changes come with every turn and undo: the relic and its pulse, on and on.
    for (int turn = 0; turn < 50; ++turn) {
        // Even turns set level 5 and odd turns level 6, 25 times each. A report on every failed
        // lookup would give dozens of messages instead of one for each name.
        item->SetLevel(5 + turn % 2);
    }
    EXPECT_EQ(log.CountContaining("[Item] Item sprite not found 'Items_005'!"), 1u);
    EXPECT_EQ(log.CountContaining("[Item] Item sprite not found 'Items_Glow_06'!"), 1u);
    // The total rules out an error about anything other than the two missing names.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(ItemTest, StatesPlayTheirParticles) {
    struct Row {
        States state;
        const char* particle;  // "" when the state plays none
    };
    const Row rows[] = {{States::Appear, "Star"},      {States::Disappear, "Vortex"},
                        {States::MergeOut, "Light"},   {States::UndoMergeOut, "Dark"},
                        {States::MergeIn, ""},         {States::Idle, ""},
                        {States::UndoMergeInFade, ""}, {States::Disappeared, ""}};
    for (const Row& row : rows) {
        // Starting from Idle keeps the particle of the row before from passing for this one, and
        // shows that a state without a particle leaves the running one alone.
        mItem->Particle->Play("Idle");
        mItem->Play(row.state);
        EXPECT_EQ(Current(mItem->Animator), Item::StateName(row.state));
        EXPECT_EQ(Current(mItem->Particle), *row.particle ? row.particle : "Idle")
            << Item::StateName(row.state);
    }
    // A value outside the enumeration plays nothing.
    mItem->Play(States::MergeIn);
    mItem->Play(static_cast<States>(40));
    EXPECT_EQ(Current(mItem->Animator), "MergeIn");
}

// The turn has to be a whole number of degrees from 0 to 359; 360 is excluded because it is the
// same turn as 0. Several plays are checked since the angle may differ from one to the next.
TEST_F(ItemTest, ParticlesTurnToAWholeAngle) {
    for (int i = 0; i < 20; ++i) {
        mItem->PlayParticle("Star");
        const float angle = mItem->Particle->GetTransform().RotationZ();
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
        EXPECT_EQ(angle, std::floor(angle));
    }
    EXPECT_EQ(Current(mItem->Particle), "Star");
}

TEST_F(ItemTest, LevelChangesWhenTheActRunsNotWhenBuilt) {
    // Building the act must have no effect. Five frames pass with it unused and the level is still
    // 0; one frame after it is run, the level, animation and particle have all changed.
    const auto act = mItem->SetStateAct(5, States::MergeOut);
    Step(5);
    EXPECT_EQ(mItem->Level(), 0);
    Act::Run(act);
    Step();
    EXPECT_EQ(mItem->Level(), 5);
    EXPECT_EQ(Current(mItem->Animator), "MergeOut");
    EXPECT_EQ(Current(mItem->Particle), "Light");
}

TEST_F(ItemTest, StateActsWaitForTheState) {
    // Whole frames in one state's length; the cast drops a fraction, which keeps this a lower
    // bound.
    const int least = static_cast<int>(TestItem::StateLength / 0.02f);
    for (const States state : {States::MergeIn, States::MergeOut, States::Disappear, States::Idle,
                               States::UndoMergeInFast}) {
        const int frames = Run(mItem->SetStateAct(state));
        EXPECT_GE(frames, least) << Item::StateName(state);
        // Up to six extra frames are allowed for the act to start, notice the end of the state and
        // finish.
        EXPECT_LE(frames, least + 6) << Item::StateName(state);
        EXPECT_EQ(Current(mItem->Animator), Item::StateName(state));
    }
    // Disappeared is set at once.
    EXPECT_LE(Run(mItem->SetStateAct(States::Disappeared)), 2);
    EXPECT_EQ(Current(mItem->Animator), "Disappeared");
}

// Appear takes two frames to begin: the first sets the level while the item is hidden, the second
// starts the animation and its particle. The item is put in Idle beforehand so that the hidden
// step can be seen.
TEST_F(ItemTest, AppearStartsFromHidden) {
    mItem->Play(States::Idle);
    const auto act = mItem->SetStateAct(2, States::Appear);
    Act::Run(act);
    Step();
    EXPECT_EQ(mItem->Level(), 2);
    EXPECT_EQ(Current(mItem->Animator), "Disappeared");
    Step();
    EXPECT_EQ(Current(mItem->Animator), "Appear");
    EXPECT_EQ(Current(mItem->Particle), "Star");
    Run(act);
    // Run also returns when it reaches its frame cap, so the end of the act is checked separately.
    EXPECT_TRUE(act->IsDone());
}

// A trigger is only set by the call; the animator acts on it in the next frame. So the trigger is
// checked before the step and the state after it.
TEST_F(ItemTest, PulsingSetsTheTriggers) {
    mItem->Pulsing(true);
    EXPECT_TRUE(mItem->Pulse->IsTriggerSet("Show"));
    Step();
    EXPECT_EQ(Current(mItem->Pulse), "Pulsing");
    mItem->Pulsing(false);
    Step();
    EXPECT_EQ(Current(mItem->Pulse), "Hidden");
}

TEST_F(ItemTest, InitializeKeepsTheCatalogueAndResetsTheLevel) {
    mItem->SetLevel(9);
    EXPECT_TRUE(mItem->IsInitialized());
    // Another list is ignored once the item has one.
    class OneEntry final : public Game::Providers::IProviderList<Game::Providers::ItemModel> {
    public:
        OneEntry() {
            Game::Providers::ItemModel model;
            model.Sprite = "Items_004";
            model.Score = 9;
            mList.push_back(model);
        }
        const std::vector<Game::Providers::ItemModel>& Provide() const override { return mList; }

    private:
        std::vector<Game::Providers::ItemModel> mList;
    };
    // The temporary list is gone after this statement, so the item must not hold on to it. The
    // call still takes the level from 9 back to 0.
    mItem->Initialize(OneEntry());
    EXPECT_EQ(mItem->Level(), 0);
    // With the one-entry list, level 11 would be clamped to 0 and the score would be 9. Reaching
    // 11 with score 1 proves that the first catalogue is still in use.
    mItem->SetLevel(11);
    EXPECT_EQ(mItem->Level(), 11);
    EXPECT_EQ(mItem->Score(), 1);
}

}  // namespace
