// The reward window's panels: which booster rows and separators show, the artifact panel's
// clamping and natural sizes, the score panels' choice and the multiplier text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ItemsProvider.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIRewardPanels.h"
#include "tests/support/EngineTest.h"

namespace {

using Game::Menus::UIRewardButtonCollect;
using Game::Menus::UIRewardPanelArtifact;
using Game::Menus::UIRewardPanelReward;
using Game::Menus::UIRewardPanelScore;
using Game::Services::RewardData;
using Game::Services::RewardStates;
using Types = UIRewardPanelReward::RewardTypes;

Engine::Text* AddText(Engine::GameObject& parent, const char* name) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    return object->AddComponent<Engine::Text>();
}

// The 1 by 1 start size differs from every size the artifact test expects, the smallest being 10,
// so an image whose size was never set fails the check.
Engine::Image* AddImage(Engine::GameObject& parent, const char* name) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object).SetSizeDelta({1.0f, 1.0f});
    return object->AddComponent<Engine::Image>();
}

class RewardPanelsTest : public Support::EngineTest {
protected:
    // Rows in the scene's order: Undo, separator, Destroy, separator, Upgrade.
    UIRewardPanelReward& Rows() {
        // Each call builds a new panel, so cases do not inherit each other's active rows. Tests
        // address rows by position: 0 is Undo, 2 is Destroy, 4 is Upgrade, and the separators are
        // 1 and 3.
        auto* object = Engine::GameObject::Create("PanelReward");
        auto* panel = object->AddComponent<UIRewardPanelReward>();
        for (const Types type :
             {Types::Undo, Types::Separator, Types::Destroy, Types::Separator, Types::Upgrade}) {
            auto* item = Engine::GameObject::Create("Row", object);
            // A separator has no text, so its entry carries a null TextReward and the panel has to
            // cope with that.
            Engine::Text* text = type == Types::Separator ? nullptr : AddText(*item, "Text");
            panel->Rewards.push_back({type, item, text});
        }
        return *panel;
    }
    // Turns the active rows into a short string in scene order, for example "U|D" when Undo, one
    // separator and Destroy are active. A stray or doubled separator therefore shows up in a plain
    // string comparison.
    static std::string Shown(const UIRewardPanelReward& panel) {
        std::string shown;
        for (const auto& info : panel.Rewards) {
            if (info.Item->ActiveSelf()) {
                // The enum value is the index into "UPD", so this relies on Undo being 0, Upgrade
                // 1 and Destroy 2; renumbering RewardTypes changes the letters. Separators are
                // handled first and never reach the index.
                shown += info.Type == Types::Separator
                             ? "|"
                             : std::string(1, "UPD"[static_cast<int>(info.Type)]);
            }
        }
        return shown;
    }
};

TEST_F(RewardPanelsTest, OneSeparatorStandsBetweenEachPairOfShownRows) {
    struct Case {
        int undo, destroy, upgrade;
        const char* shown;
    };
    // The case with 1, 0, 1 is the delicate one: Destroy is hidden between two separators and just
    // one of them may stay. A lone row gets none, and a count of 2 still makes a single "P" row.
    for (const Case c : {Case{0, 0, 0, ""}, Case{1, 1, 0, "U|D"}, Case{1, 0, 1, "U|P"},
                         Case{0, 1, 1, "D|P"}, Case{0, 0, 2, "P"}, Case{1, 1, 1, "U|D|P"}}) {
        auto& panel = Rows();
        panel.Initialize(RewardData::CreateScore(100, 2, c.undo, c.destroy, c.upgrade));
        // The three counts are printed side by side on failure, so "101" names the case with Undo
        // and Upgrade.
        EXPECT_EQ(Shown(panel), c.shown) << c.undo << c.destroy << c.upgrade;
    }
}

TEST_F(RewardPanelsTest, ARowReadsItsCountThenItsBoosterInGreen) {
    auto& panel = Rows();
    // The last three arguments are the Undo, Destroy and Upgrade counts, here 2, 0 and 7. The
    // artifact level 3 and the multiplier 2 come first and must not leak into the rows.
    panel.Initialize(RewardData::CreateArtifact(3, 2, 2, 0, 7));
    EXPECT_EQ(panel.Rewards[0].TextReward->GetText(), "2 <color=#55B950>Undo");
    EXPECT_EQ(panel.Rewards[4].TextReward->GetText(), "7 <color=#55B950>Upgrade");
    // A second reward hides what the first one showed.
    panel.Initialize(RewardData::CreateArtifact(3, 2, 0, 1, 0));
    EXPECT_EQ(Shown(panel), "D");
    EXPECT_EQ(panel.Rewards[2].TextReward->GetText(), "1 <color=#55B950>Destroy");
}

TEST_F(RewardPanelsTest, TheArtifactPanelClampsTheLevelAndShowsTheSpritesAtTheirSize) {
    const Game::Providers::ItemsProvider items;
    std::vector<Engine::SpriteAtlas::Entry> entries;
    // Two entries are added per item, so item i gets a sprite of 10 + 2i and a glow of 110 + 2i.
    // Item 5, for instance, has sizes 20 and 120. The checks below rebuild the expected sizes from
    // this rule, so both must change together.
    for (const auto& item : items.Provide()) {
        // A different size per sprite, so that a wrong sprite shows in the size too.
        const float size = 10.0f + static_cast<float>(entries.size());
        entries.push_back({item.Sprite, {0, 0, size, size}});
        entries.push_back({item.Glow, {0, 0, size + 100.0f, size + 100.0f}});
    }
    // The side must hold the largest rectangle, which is 132 for the glow of item 11. The
    // rectangles all start at the same corner and overlap, which does no harm because sizes are
    // compared and pixels are not.
    constexpr int Side = 256;
    auto texture = std::make_shared<Engine::Texture>(
        Side, Side, std::vector<std::uint8_t>(Side * Side * 4, 255), "Items");
    const auto atlas = Engine::SpriteAtlas::Create("Items", texture, entries);

    auto* object = Engine::GameObject::Create("PanelArtifact");
    auto* panel = object->AddComponent<UIRewardPanelArtifact>();
    panel->TextName = AddText(*object, "Name");
    panel->ArtifactMain = AddImage(*object, "Main");
    panel->ArtifactLeft = AddImage(*object, "Left");
    panel->ArtifactRight = AddImage(*object, "Right");
    panel->ArtifactMainGlow = AddImage(*object, "MainGlow");
    panel->ArtifactLeftGlow = AddImage(*object, "LeftGlow");
    panel->ArtifactRightGlow = AddImage(*object, "RightGlow");
    panel->Particles = Engine::GameObject::Create("Particles", object);

    // Reading the width alone is enough, since every atlas entry is square.
    const auto size = [](const Engine::Image* image) {
        return Engine::EnsureRectTransform(image->GetGameObject()).SizeDelta().x;
    };
    struct Case {
        int level, main, side;
    };
    // The main artifact is the level clamped to 0 through 11, and the side ones are a level below
    // it but not under 0. Level 5 gives 5 and 4, level 40 gives 11 and 10, and both 0 and -3 give
    // 0 and 0.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{5, 5, 4}, Case{11, 11, 10},
                         Case{12, 11, 10}, Case{40, 11, 10}, Case{-3, 0, 0}}) {
        // The data is a named, non-const copy because Initialize writes the clamped level back
        // into it.
        RewardData data = RewardData::CreateArtifact(c.level, 2, 1, 0, 0);
        panel->Initialize(data, *atlas, items);
        EXPECT_EQ(data.ArtifactLevel, c.main) << "the clamped level is stored back";
        EXPECT_EQ(panel->TextName->GetText(), items.Provide()[c.main].Name);
        EXPECT_EQ(size(panel->ArtifactMain), 10.0f + 2 * c.main) << c.level;
        EXPECT_EQ(size(panel->ArtifactMainGlow), 110.0f + 2 * c.main) << c.level;
        for (const Engine::Image* side : {panel->ArtifactLeft, panel->ArtifactRight}) {
            EXPECT_EQ(size(side), 10.0f + 2 * c.side) << c.level;
        }
        for (const Engine::Image* glow : {panel->ArtifactLeftGlow, panel->ArtifactRightGlow}) {
            EXPECT_EQ(size(glow), 110.0f + 2 * c.side) << c.level;
        }
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_TRUE(panel->Particles->ActiveSelf());
    }
    // The loop left the panel and its particles active, so this shows that a reward of another
    // kind switches both off.
    RewardData score = RewardData::CreateScore(75, 2, 0, 0, 1);
    panel->Initialize(score, *atlas, items);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(panel->Particles->ActiveSelf());
}

TEST_F(RewardPanelsTest, EachScorePanelShowsOnlyItsOwnKind) {
    // State is what ties a panel to one kind of reward; it is set here, before any Initialize
    // compares it with the reward's own state.
    const auto make = [](RewardStates state) {
        auto* object = Engine::GameObject::Create("PanelScore");
        auto* panel = object->AddComponent<UIRewardPanelScore>();
        panel->State = state;
        panel->TextScore = AddText(*object, "Score");
        panel->Particles = Engine::GameObject::Create("Particles", object);
        return panel;
    };
    auto* score = make(RewardStates::Score);
    auto* record = make(RewardStates::Record);
    auto* artifact = make(RewardStates::Artifact);
    // A panel counts as shown when its object and its particles are both active.
    const auto shown = [](const UIRewardPanelScore* panel) {
        return panel->GetGameObject().ActiveSelf() && panel->Particles->ActiveSelf();
    };
    // All three panels get each reward in turn, so a panel shown by an earlier reward also has to
    // hide again for a later one. The panel set to Artifact must stay hidden even for the artifact
    // reward.
    for (const RewardData& data : {RewardData::CreateScore(1250, 4, 0, 1, 1),
                                   RewardData::CreateRecord(9000000000, 5, 1, 1, 1),
                                   RewardData::CreateArtifact(4, 2, 1, 1, 1)}) {
        for (auto* panel : {score, record, artifact}) {
            panel->Initialize(data);
        }
        EXPECT_EQ(shown(score), data.State == RewardStates::Score);
        EXPECT_EQ(shown(record), data.State == RewardStates::Record);
        EXPECT_FALSE(shown(artifact)) << "an artifact is not a score";
    }
    // These texts are read after all three rewards, so they also show that rewards of other kinds
    // did not overwrite them. 9000000000 does not fit in 32 bits, which makes the record case
    // catch a narrowed score.
    EXPECT_EQ(score->TextScore->GetText(), "1250");
    EXPECT_EQ(record->TextScore->GetText(), "9000000000");
}

TEST_F(RewardPanelsTest, TheCollectButtonShowsTheMultiplier) {
    auto* object = Engine::GameObject::Create("CollectX");
    auto* button = object->AddComponent<UIRewardButtonCollect>();
    button->TextMultiplier = AddText(*object, "Multiplier");
    // Level 9 and multiplier 4 differ on purpose of the check: "X4" can come from the multiplier
    // but not from the level.
    button->Initialize(RewardData::CreateArtifact(9, 4, 1, 1, 1));
    EXPECT_EQ(button->TextMultiplier->GetText(), "X4");
}

}  // namespace
