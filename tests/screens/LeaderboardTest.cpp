// The leaderboard window over a real score service: the rows it builds, the crowns of the first
// places, the player's own row with the name field, and the two pairs of animators.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UILeaderboard.h"
#include "services/score/ScoreService.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"
#include "windows/animations/WindowAnimator.h"

namespace {

using Game::Menus::UILeaderboard;
using Game::Menus::UILeaderboardItem;
using Platform::Score::Record;
using Platform::Score::ScoreService;

// Returns the component, not its object, so a caller can store it straight in an item's field. No
// font is set here; the test that lays out glyphs sets one itself.
Engine::Text* AddText(Engine::GameObject& parent, const char* name) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    return object->AddComponent<Engine::Text>();
}

Engine::InputField* AddInput(Engine::GameObject& parent, const char* name) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    auto* input = object->AddComponent<Engine::InputField>();
    input->SetTextComponent(AddText(*object, "Text"));
    return input;
}

// The window is built by hand instead of loaded from a scene. A test fills mScores through
// SetList, calls OnInitialize, then compares Rows(), the data, with Views(), the objects shown for
// it. The order matters, since the list has to be in the service before the window is initialized
// from it.
class LeaderboardTest : public Support::EngineTest {
protected:
    // mWindow is assigned before Entry runs because Entry copies that pointer into a listener. The
    // root is activated last, once the service, animators and item templates are all in place.
    LeaderboardTest() {
        auto* root = Engine::GameObject::Create("UI.Leaderboard");
        root->AddComponent<Engine::Canvas>();
        mWindow = root->AddComponent<UILeaderboard>();
        mWindow->ScoreService = mScores;
        mWindow->Particles = Engine::GameObject::Create("Particles", root);
        auto& set = mWindow->AnimatorSet;
        // Walks the addresses of the four pointer fields so that each gets an animator of its own.
        // The animator test tells them apart by pointer alone, so sharing one object between two
        // fields would hide a mix-up.
        for (auto** animator : {&set.OnShowBlur, &set.OnHideBlur, &set.OnShowFog, &set.OnHideFog}) {
            *animator = Engine::GameObject::Create("Animator", root)
                            ->AddComponent<Frame::Animations::WindowAnimator>();
        }
        auto* rows = Engine::GameObject::Create("Rows", root);
        auto* title = Template(*rows, "Item.Title");
        auto* header = Template(*rows, "Item.Header");
        header->Header = AddText(header->GetGameObject(), "Header");
        // Four templates serve lists of any length. Their object names double as the row types,
        // which is how a test can match a view's name with its row's Type.
        mWindow->Items = {title, header, Entry(*rows, false), Entry(*rows, true)};
        root->SetActive(true);
    }

    static UILeaderboardItem* Template(Engine::GameObject& parent, const char* type) {
        auto* object = Engine::GameObject::Create(type, &parent);
        Engine::EnsureRectTransform(*object);
        return object->AddComponent<UILeaderboardItem>();
    }
    // Builds either kind of entry. The plain one has Name and no input fields, while the player's
    // one has both input fields and leaves Name unset, so code reading a view must know which kind
    // it holds.
    UILeaderboardItem* Entry(Engine::GameObject& parent, bool hasInput) {
        auto* item = Template(parent, hasInput ? "Item.Element.1" : "Item.Element.0");
        auto& row = item->GetGameObject();
        item->Place = AddText(row, "Place");
        item->Score = AddText(row, "Score");
        // The position in Crowns is the zero-based place the crown belongs to: Crowns[0] is for
        // the first place, Crowns[2] for the third.
        for (int i = 0; i < 3; ++i) {
            auto* crown = Engine::GameObject::Create("Crown", &row);
            Engine::EnsureRectTransform(*crown);
            item->Crowns.push_back(crown->AddComponent<Engine::Image>());
        }
        if (hasInput) {
            item->InputRich = AddInput(row, "InputRich");
            item->InputPlain = AddInput(row, "InputPlain");
            auto* window = mWindow;
            // The end of an edit is the moment the typed name reaches the window, and from there
            // the score service. The lambda holds the window pointer by value, so it doesn't
            // depend on the fixture's member.
            item->InputPlain->OnEndEdit().AddListener(
                [window](const std::string& name) { window->OnNameEntered(name); });
        } else {
            item->Name = AddText(row, "Name");
        }
        return item;
    }

    // count opponents scored count*10 down to 10, and the player at playerIndex (-1: none).
    void SetList(int count, int playerIndex, const std::string& playerName = "Player") {
        // Scores fall strictly with the index, so the list is already sorted and has no ties: with
        // a count of 30, index 0 scores 300 and index 29 scores 10.
        Platform::Score::State state;
        state.PlayerId = "me";
        for (int i = 0; i < count; ++i) {
            const bool isPlayer = i == playerIndex;
            // Places are stored from zero, while the views print them from one. With a playerIndex
            // of -1 no index matches, so PlayerId names somebody who has no record.
            state.Records.push_back({i, isPlayer ? "me" : "id" + std::to_string(i),
                                     isPlayer ? playerName : "Opponent " + std::to_string(i),
                                     static_cast<std::int64_t>((count - i) * 10)});
        }
        mScores->SetState(state);
    }

    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const auto& row : mWindow->Rows()) {
            types.push_back(row.Type);
        }
        return types;
    }
    // The places of the entry rows after the header "your position".
    std::vector<int> PositionPlaces() const {
        // The flag stays set once the second header is met. That header is not counted itself,
        // because its type does not start with "Item.Element".
        std::vector<int> places;
        bool after = false;
        for (const auto& row : mWindow->Rows()) {
            after = after || row.Header == "your position";
            if (after && row.Type.starts_with("Item.Element")) {
                places.push_back(row.Place);
            }
        }
        return places;
    }
    // at() throws for a row that doesn't exist, so a window with too few views fails the test
    // instead of reading past the end.
    const UILeaderboardItem& View(std::size_t row) const { return *mWindow->Views().at(row); }

    // Initialized before the constructor's body runs, which lets the body hand the service to the
    // window.
    std::shared_ptr<ScoreService> mScores = std::make_shared<ScoreService>();
    UILeaderboard* mWindow = nullptr;
};

// Index 10 is the first place outside the top ten, so the player shows up in the second block
// only, in the middle of places 8 to 12. The total is 1 title, 1 header, 10 leaders, 1 header and
// 5 neighbours, 18 rows, which puts the second header at index 12.
TEST_F(LeaderboardTest, TheRowsAreTitleTopTenAndFiveAroundThePlayer) {
    SetList(30, 10);
    mWindow->OnInitialize({});
    std::vector<std::string> expected = {"Item.Title", "Item.Header"};
    expected.insert(expected.end(), 10, "Item.Element.0");
    expected.push_back("Item.Header");
    expected.insert(expected.end(), {"Item.Element.0", "Item.Element.0", "Item.Element.1",
                                     "Item.Element.0", "Item.Element.0"});
    EXPECT_EQ(Types(), expected);
    EXPECT_EQ(mWindow->Rows()[1].Header, "top players");
    EXPECT_EQ(mWindow->Rows()[12].Header, "your position");
    EXPECT_EQ(PositionPlaces(), (std::vector<int>{8, 9, 10, 11, 12}));
    // Has to stop the test on a mismatch, since the loop below indexes the views by the expected
    // size.
    ASSERT_EQ(mWindow->Views().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(View(i).GetGameObject().Name(), expected[i]) << "one view per row, in order";
        EXPECT_TRUE(View(i).GetGameObject().ActiveSelf());
    }
}

TEST_F(LeaderboardTest, FewerThanTenPlayersGiveAsManyTopRows) {
    SetList(4, -1);
    mWindow->OnInitialize({});
    // Four leaders, and without a player record the window around the player is the top five
    // cut to the four there are.
    EXPECT_EQ(Types(), (std::vector<std::string>{
                           "Item.Title", "Item.Header", "Item.Element.0", "Item.Element.0",
                           "Item.Element.0", "Item.Element.0", "Item.Header", "Item.Element.0",
                           "Item.Element.0", "Item.Element.0", "Item.Element.0"}));
}

TEST_F(LeaderboardTest, TheFirstThreePlacesWearCrownsAndTheFourthReadsFour) {
    // The player is put last, at index 11, so the five views examined are all plain leader rows.
    SetList(12, 11);
    mWindow->OnInitialize({});
    for (int place = 0; place < 5; ++place) {
        // Views 0 and 1 are the title and the header, so place 0 is view 2.
        const auto& view = View(2 + static_cast<std::size_t>(place));
        for (int crown = 0; crown < 3; ++crown) {
            EXPECT_EQ(view.Crowns[crown]->GetGameObject().ActiveSelf(), crown == place)
                << "place " << place << " crown " << crown;
        }
        // The number is hidden behind a crown for the first three places, but its text is still
        // filled in: view 2 reads "1" while inactive.
        EXPECT_EQ(view.Place->GetGameObject().ActiveSelf(), place >= 3) << place;
        EXPECT_EQ(view.Place->GetText(), std::to_string(place + 1));
    }
}

TEST_F(LeaderboardTest, OnlyThePlayersRowHasTheNameFieldAndItTakesTheName) {
    // With eight records the player at index 5 is among the leaders too. Finding exactly one field
    // therefore also shows that it isn't repeated in both blocks.
    SetList(8, 5, "");
    mWindow->OnInitialize({});
    int fields = 0;
    for (const UILeaderboardItem* view : mWindow->Views()) {
        if (view->InputPlain != nullptr) {
            ++fields;
            EXPECT_EQ(view->InputPlain->GetText(), "") << "an empty name leaves the field empty";
            EXPECT_FALSE(view->InputRich->GetGameObject().ActiveSelf());
            EXPECT_EQ(view->Place->GetText(), "6");
        }
    }
    EXPECT_EQ(fields, 1);

    UILeaderboardItem* own = nullptr;
    for (UILeaderboardItem* view : mWindow->Views()) {
        own = view->InputPlain != nullptr ? view : own;
    }
    // Both pointers are dereferenced below, so the test must end here if either is missing.
    ASSERT_NE(own, nullptr);
    ASSERT_NE(mScores->GetExist(), nullptr);

    // Typed text and Return end the edit; the name goes to the list.
    own->InputPlain->ActivateInputField();
    Backend().Inject(Engine::TextInputEvent{"Ada"});
    Step();
    EXPECT_EQ(mScores->GetExist()->Name, "") << "nothing is taken while typing";
    Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Return, true});
    Step();
    EXPECT_EQ(mScores->GetExist()->Name, "Ada");

    // Leaving the field ends the edit as well.
    own->InputPlain->ActivateInputField();
    // The field still holds "Ada" when it is activated again, so the typed text is appended to it.
    // The leading space gives "Ada Lune".
    Backend().Inject(Engine::TextInputEvent{" Lune"});
    Step();
    // No Step follows: the name is expected in the service as soon as this call returns.
    own->InputPlain->DeactivateInputField();
    EXPECT_EQ(mScores->GetExist()->Name, "Ada Lune");
}

// Player names are free text, so markup and line breaks in them must not alter the row. No
// PlayerId is set, so these rows use the plain template, the one that has Name.
TEST_F(LeaderboardTest, ANameIsPlainTextOnOneLineCutToItsRowWithAnEllipsis) {
    std::string error;
    const auto font = Engine::Font::Load(
        (Support::AssetDirectory() / "fonts" / "DejaVuSans.ttf").string(), error);
    ASSERT_NE(font, nullptr) << error;
    const std::vector<std::string> names = {"<size=60>Big", "<color=#00000000>x", "two\nlines",
                                            std::string(40, 'W')};
    Platform::Score::State state;
    for (std::size_t i = 0; i < names.size(); ++i) {
        state.Records.push_back(
            {static_cast<int>(i), "id" + std::to_string(i), names[i], 100 - static_cast<int>(i)});
    }
    mScores->SetState(state);
    mWindow->OnInitialize({});
    constexpr float RowWidth = 480.0f;
    const Engine::Rect row{0.0f, 0.0f, RowWidth, 40.0f};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        Engine::Text& name = *View(2 + i).Name;
        // The templates carry no font, and the layout measured below depends on one.
        name.SetFont(font);
        const auto& glyphs = name.Layout(row);
        EXPECT_EQ(name.LineCount(), 1u);
        ASSERT_FALSE(glyphs.empty());
        // The half unit allows for rounding at the right edge. The alpha check catches the second
        // name, whose tag would make its text fully transparent if it were obeyed.
        for (const auto& glyph : glyphs) {
            EXPECT_LE(glyph.quad.XMax(), RowWidth + 0.5f);
            EXPECT_EQ(glyph.color.a, 1.0f) << "no tag takes effect";
        }
        // Just the first two names fit whole on one line. They are ASCII, so bytes equal
        // characters: "<size=60>Big" must give 12 glyphs, tag included.
        if (i < 2) {
            EXPECT_EQ(glyphs.size(), names[i].size()) << "every character is drawn";
        }
    }
    // View 5 is names[3], the 40 wide letters. The last glyph is recognized by its place in the
    // font's texture, as a glyph is compared here by uv and not by character.
    const auto& cut = View(5).Name->Layout(row);
    EXPECT_LT(cut.size(), names[3].size());
    EXPECT_EQ(cut.back().uv, font->Find(U'\u2026')->uv) << "it ends in an ellipsis";
}

// One window is initialized four times in a row, so each case also has to undo the one before:
// Blur after Fog must switch the particles back on. Empty data and data of another type, here the
// int 7, both fall back to Blur.
TEST_F(LeaderboardTest, TheDataChoosesTheAnimatorsAndTheParticles) {
    SetList(3, 0);
    const auto& set = mWindow->AnimatorSet;
    struct Case {
        std::any data;
        bool isBlur;
    };
    for (const Case& c : {Case{std::any{}, true}, Case{UILeaderboard::Animators::Fog, false},
                          Case{UILeaderboard::Animators::Blur, true}, Case{std::any{7}, true}}) {
        mWindow->OnInitialize(c.data);
        EXPECT_EQ(mWindow->Particles->ActiveSelf(), c.isBlur);
        EXPECT_EQ(mWindow->OnShow(), c.isBlur ? set.OnShowBlur : set.OnShowFog);
        EXPECT_EQ(mWindow->OnHide(), c.isBlur ? set.OnHideBlur : set.OnHideFog);
    }
}

}  // namespace
