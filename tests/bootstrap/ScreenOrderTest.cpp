// Every screen in its place, in the real game driven through its buttons: a popup and its
// backdrop are drawn above the whole game screen and above the window that opened it, take
// every press while shown, and leave the screen below as it was when they close.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIGame.h"
#include "screens/UILeaderboard.h"
#include "screens/UIReward.h"
#include "screens/UITutorial.h"
#include "tests/bootstrap/ScreensFixture.h"

namespace {

using Game::Menus::UIContinue;
using Game::Menus::UIGame;
using Game::Menus::UIHome;
using Game::Menus::UILeaderboard;
using Game::Menus::UIReward;
using Game::Menus::UIShop;
using Game::Menus::UIWin;
using GameSupport::ScreensTest;

// Climbs the parents from the object up. The root counts as being under itself.
bool IsUnder(const Engine::GameObject& object, const Engine::GameObject& root) {
    for (const Engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

// Searches depth first and returns the first match: a child is compared before its own children,
// and those before its next sibling. The root's own name is not compared; null means nothing was
// found.
const Engine::GameObject* FindObject(const Engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const Engine::GameObject& child = *root.Child(i);
        if (child.Name() == name) {
            return &child;
        }
        if (const auto* found = FindObject(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Answers two questions about the real screens: which window a press reaches, and which of two
// windows is drawn on top. The tests ask both, because drawing order and press order could
// disagree.
class ScreenOrderTest : public ScreensTest {
protected:
    // In these tests Board() is the leaderboard window, not the playing field.
    UILeaderboard& Board() { return Window<UILeaderboard>(); }

    // The window a press at the centre of the named graphic of `window` reaches.
    const Frame::Routing::Window* PressedAt(const Frame::Routing::Window& window,
                                            std::string_view name) {
        const Engine::Graphic* graphic = Find(window.GetGameObject(), name);
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT; the
        // null check below keeps the test going.
        EXPECT_NE(graphic, nullptr) << name;
        return graphic != nullptr ? PressedAt(*graphic, name) : nullptr;
    }
    const Frame::Routing::Window* PressedAt(const Engine::Graphic& graphic, std::string_view name) {
        // Has no value when the graphic is not on screen; that is reported as a failure, and no
        // raycast is made.
        const auto at = Engine::EventSystem::ScreenCentre(graphic);
        EXPECT_TRUE(at.has_value()) << name << " is not drawn";
        const Engine::Graphic* hit = at ? Engine::EventSystem::Raycast(*at) : nullptr;
        // The hit is usually a small part deep in a window, so the search climbs to the nearest
        // object that carries a Window, starting with the hit itself.
        for (const Engine::GameObject* object = hit != nullptr ? &hit->GetGameObject() : nullptr;
             object != nullptr; object = object->Parent()) {
            if (const auto* owner = object->GetComponent<Frame::Routing::Window>()) {
                return owner;
            }
        }
        // Null when nothing was hit or the hit lies outside a window, so a comparison with an
        // expected window fails.
        return nullptr;
    }

    // Whether everything drawn of `lower` is drawn before anything of `upper`.
    ::testing::AssertionResult DrawnBelow(const Engine::GameObject& lower,
                                          const Engine::GameObject& upper) {
        Engine::DrawList draw;
        // Built afresh on each call, so it shows the scene as it is at this moment.
        draw.Build(Engine::Screen::Width(), Engine::Screen::Height());
        std::size_t lastLower = 0;
        std::string lastName;
        // The size of the list means nothing of `upper` found yet, as no index can reach it.
        std::size_t firstUpper = draw.Items().size();
        for (std::size_t i = 0; i < draw.Items().size(); ++i) {
            const Engine::GameObject& object = draw.Items()[i].renderable->GetGameObject();
            // Only the first item of `upper` is taken here. Its later ones fall to the second
            // test, which they fail as long as neither object lies inside the other.
            if (IsUnder(object, upper) && firstUpper == draw.Items().size()) {
                firstUpper = i;
            } else if (IsUnder(object, lower)) {
                lastLower = i;
                lastName = object.Name();
            }
        }
        // Without this check an `upper` that is not drawn would pass, since no index of `lower`
        // can exceed the list's size.
        if (firstUpper == draw.Items().size()) {
            return ::testing::AssertionFailure() << upper.Name() << " draws nothing";
        }
        // It is enough to compare the last of `lower` with the first of `upper`: 40 and 41 pass,
        // while a single item of `lower` at 45 fails and is named. A `lower` that draws nothing
        // passes.
        if (lastLower > firstUpper) {
            return ::testing::AssertionFailure()
                   << lower.Name() << "'s " << lastName << " is drawn over " << upper.Name();
        }
        return ::testing::AssertionSuccess();
    }

    // A lost game, the offer declined: the win screen over home.
    void ReachTheWinScreen() {
        StartGame();
        LoseTheGame();
        Click(Window<UIContinue>(), "Close");
        ASSERT_TRUE(StepUntil([this] { return Window<UIWin>().IsAppeared(); }, Frames(12.0f)));
    }
    // The win screen and home both have a graphic named "Crown", so one helper serves either as
    // the opener.
    void OpenTheLeaderboardWith(const Frame::Routing::Window& opener) {
        Click(opener, "Crown");
        Step(Frames(1.0f));
        ASSERT_TRUE(Board().GetGameObject().ActiveSelf());
    }
    void CloseTheLeaderboard() {
        Click(Board(), "Close");
        ASSERT_TRUE(StepUntil([this] { return !Board().GetGameObject().ActiveSelf(); }, 60));
    }
};

TEST_F(ScreenOrderTest, TheLeaderboardFromTheWinScreenIsAboveItAndClosesBackToIt) {
    BootScripted();
    ReachTheWinScreen();
    auto& win = Window<UIWin>();
    OpenTheLeaderboardWith(win);
    EXPECT_TRUE(DrawnBelow(win.GetGameObject(), Board().GetGameObject()));
    EXPECT_TRUE(DrawnBelow(Window<UIHome>().GetGameObject(), Board().GetGameObject()));
    // The presses are aimed at the win screen's own parts, yet each must land on the leaderboard
    // that covers them.
    for (const char* part : {"Replay", "Crown", "Panel"}) {
        EXPECT_EQ(PressedAt(win, part), &Board()) << part;
    }
    EXPECT_EQ(PressedAt(Board(), "Close"), &Board());
    CloseTheLeaderboard();
    EXPECT_TRUE(win.GetGameObject().ActiveSelf());
    EXPECT_TRUE(win.IsAppeared());
    // The same spot answers for the win screen again, so nothing unseen stays behind to catch
    // presses.
    EXPECT_EQ(PressedAt(win, "Replay"), &win);
    // Opened a second time it is still above.
    OpenTheLeaderboardWith(win);
    EXPECT_TRUE(DrawnBelow(win.GetGameObject(), Board().GetGameObject()));
    CloseTheLeaderboard();
}

TEST_F(ScreenOrderTest, TheLeaderboardFromHomeAfterAGameIsAboveItAndPlayWaitsUnderIt) {
    BootScripted();
    ReachTheWinScreen();
    auto& win = Window<UIWin>();
    Click(win, "Replay");
    ASSERT_TRUE(StepUntil([&win] { return !win.GetGameObject().ActiveSelf(); }));
    // Lets the way back to home finish; Replay on the win screen leads there and does not start a
    // game by itself.
    Step(Frames(3.0f));
    ASSERT_FALSE(Level().IsPlaying());
    auto& home = Window<UIHome>();
    OpenTheLeaderboardWith(home);
    EXPECT_TRUE(DrawnBelow(home.GetGameObject(), Board().GetGameObject()));
    for (const char* part : {"Play", "Crown", "Best"}) {
        EXPECT_EQ(PressedAt(home, part), &Board()) << part;
    }
    // Pressed while covered: the game must not start, and the leaderboard must not close either.
    Click(home, "Play");
    Step(Frames(1.0f));
    EXPECT_FALSE(Level().IsPlaying());
    EXPECT_TRUE(Board().GetGameObject().ActiveSelf());
    CloseTheLeaderboard();
    EXPECT_EQ(PressedAt(home, "Play"), &home);
    // The very click that did nothing above now starts the game, so it was the leaderboard that
    // held it back.
    Click(home, "Play");
    EXPECT_TRUE(Level().IsPlaying());
}

// Each popup over a returning player's game with its boosters on screen, and over the first
// game with its tutorial.
struct PopupCase {
    // Selects the popup in OpenPopup and also forms the name of the test.
    const char* name;
    bool firstGame;
};

class PopupAboveTheGameTest : public ScreenOrderTest,
                              public ::testing::WithParamInterface<PopupCase> {
protected:
    // Opens the popup for the current case and returns it. The continue offer is reached by losing
    // a game, the others are shown through the router.
    const Frame::Routing::Window& OpenPopup() {
        const std::string name = GetParam().name;
        if (name == "continue") {
            LoseTheGame();
            return Window<UIContinue>();
        }
        if (name == "shop") {
            Popups().Show<UIShop>(std::any{})->Run();
            Step(Frames(1.0f));
            return Window<UIShop>();
        }
        // Reached by "reward", and by a name that matches neither test above.
        Popups().Show<UIReward>(UIReward::Data::CreateScore(50, 2, 1, 1, 0))->Run();
        Step(Frames(1.0f));
        return Window<UIReward>();
    }
};

TEST_P(PopupAboveTheGameTest, ThePopupAndItsBackdropCoverTheWholeGameScreen) {
    BootScripted(GetParam().firstGame);
    for (const char* count : {"BoosterUndoCount", "BoosterDestroyCount", "BoosterUpgradeCount"}) {
        // Gives the player some of each booster, so that their buttons are not held back by a
        // count of 0.
        Parameter<std::int64_t>(count)->SetValue(5);
    }
    if (GetParam().firstGame) {
        // The first game is started through the level itself, with a point for the animation to
        // start from, and then needs two seconds to play in.
        Level().PlayAnimated(Engine::Vector2{270.0f, 480.0f});
        Step(Frames(2.0f));
    } else {
        StartGame();
        // A turn, so that the best relic's medallion holds a relic.
        SetBoard({"....", "....", "..00", "...1"});
        Swipe(Game::Mechanics::Directions::Left);
        ASSERT_TRUE(Settle());
        Step(Frames(1.0f));
    }
    auto& game = Window<UIGame>();
    const auto& popup = OpenPopup();
    ASSERT_TRUE(popup.GetGameObject().ActiveSelf());
    EXPECT_TRUE(DrawnBelow(game.GetGameObject(), popup.GetGameObject()));
    if (!GetParam().firstGame) {
        // The booster buttons look pressable only if a press reaches them.
        for (const char* part : {"Undo", "Destroy", "Upgrade"}) {
            // The slot is looked up as a plain object, and the press is aimed at the graphic on
            // its "Face" child.
            const auto* slot = FindObject(game.GetGameObject(), part);
            ASSERT_NE(slot, nullptr) << part;
            const auto* face = slot->FindChild("Face");
            ASSERT_NE(face, nullptr) << part;
            EXPECT_EQ(PressedAt(*face->GetComponent<Engine::Graphic>(), part), &popup) << part;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupAboveTheGameTest,
                         ::testing::Values(PopupCase{"reward", false}, PopupCase{"reward", true},
                                           PopupCase{"continue", false}, PopupCase{"shop", false},
                                           PopupCase{"shop", true}),
                         [](const auto& info) {
                             // Names within a suite must differ and may hold only letters, digits
                             // and underscores, so the first-game cases get a suffix, as in
                             // "reward_first_game".
                             return std::string(info.param.name) +
                                    (info.param.firstGame ? "_first_game" : "");
                         });

TEST_F(ScreenOrderTest, TheTutorialWaitsHiddenWhileAPopupIsOpen) {
    BootScripted(true);
    Level().PlayAnimated(Engine::Vector2{270.0f, 480.0f});
    auto& game = Window<UIGame>();
    auto& tutorial = *game.UITutorial;
    const auto* phrase = tutorial.TextPhrase;
    // The popup has to open while this phrase is up, so the test waits for its text and not for a
    // fixed time.
    ASSERT_TRUE(StepUntil([phrase] { return phrase->GetText() == "Swipe to move Relics!"; }));
    Step(Frames(1.0f));
    Popups().Show<UIReward>(UIReward::Data::CreateScore(25, 2, 1, 0, 0))->Run();
    Step(Frames(1.0f));
    auto& reward = Window<UIReward>();
    ASSERT_TRUE(reward.GetGameObject().ActiveSelf());
    // Far longer than the phrase lasts: it is still the phrase when the popup goes.
    Step(Frames(10.0f));
    EXPECT_EQ(phrase->GetText(), "Swipe to move Relics!");
    EXPECT_TRUE(DrawnBelow(tutorial.GetGameObject(), reward.GetGameObject()));
    Engine::DrawList draw;
    draw.Build(Engine::Screen::Width(), Engine::Screen::Height());
    // The tutorial may stay in the draw list, but whatever is listed must have an alpha of 0 once
    // its parents' fading is counted in.
    for (const auto& item : draw.Items()) {
        if (IsUnder(item.renderable->GetGameObject(), tutorial.GetGameObject())) {
            EXPECT_EQ(item.context.alpha, 0.0f) << item.renderable->GetGameObject().Name();
        }
    }
    // Calls the handler directly, because this test is about the tutorial and not about which
    // window a press reaches.
    reward.OnClickCollect();
    ASSERT_TRUE(StepUntil([&reward] { return !reward.GetGameObject().ActiveSelf(); }));
    Step(2);
    EXPECT_EQ(phrase->GetText(), "Swipe to move Relics!");
    EXPECT_TRUE(tutorial.Finger->ActiveInHierarchy());
    // The phrase has to move on within 8 seconds of the popup's going, so it was only held and is
    // not stuck.
    ASSERT_TRUE(
        StepUntil([phrase] { return phrase->GetText() != "Swipe to move Relics!"; }, Frames(8.0f)));
}

// The continue offer's sentence leaves no word alone on a line.
TEST_F(ScreenOrderTest, TheContinueOffersTextHasNoLoneWordOnALine) {
    BootScripted();
    StartGame();
    LoseTheGame();
    Engine::Text* text = nullptr;
    // The label is recognised by its parent's name, since the window holds other texts such as
    // those on its buttons.
    for (auto* label :
         Window<UIContinue>().GetGameObject().GetComponentsInChildren<Engine::Text>()) {
        if (label->GetGameObject().Parent()->Name() == "Offer") {
            text = label;
        }
    }
    ASSERT_NE(text, nullptr);
    const std::string sentence = text->GetText();
    const auto& glyphs = text->Layout(Engine::EnsureRectTransform(text->GetGameObject()).GetRect());
    // The visible characters are the text without its spaces and line breaks, in order.
    std::vector<int> wordOf;
    // Gives each visible character the number of its word: "No way" becomes 0, 0, 1, 1, 1.
    int word = 0;
    bool inWord = false;
    for (const char c : sentence) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) {
            wordOf.push_back(word);
        } else if (inWord) {
            // The number rises only at the first blank after a word, so several blanks in a row,
            // or one at the start, do not skip a number.
            ++word;
        }
        inWord = !blank;
    }
    // One entry per line: the height of its first glyph, and the numbers of the words on it.
    std::vector<std::pair<float, std::vector<int>>> lines;
    for (const auto& glyph : glyphs) {
        // Keeps the lookup within bounds if the layout holds more glyphs than the sentence has
        // visible characters.
        if (glyph.index >= wordOf.size()) {
            continue;
        }
        // Glyphs of one line sit within half a line of each other.
        if (lines.empty() || std::abs(lines.back().first - glyph.quad.y) > text->FontSize() / 2) {
            lines.push_back({glyph.quad.y, {}});
        }
        auto& words = lines.back().second;
        // Glyphs come in reading order, so comparing with the last number is enough to list a word
        // once per line: 0, 0, 1, 1, 1 gives two words.
        if (words.empty() || words.back() != wordOf[glyph.index]) {
            words.push_back(wordOf[glyph.index]);
        }
    }
    // Without a line the loop below would check nothing and the test would pass.
    ASSERT_FALSE(lines.empty());
    for (const auto& [y, words] : lines) {
        EXPECT_GE(words.size(), 2u) << "a line of one word in \"" << sentence << "\"";
    }
}

}  // namespace
