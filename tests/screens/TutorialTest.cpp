// The tutorial's steps played by its overlay: the flag around them, the phrases in order with
// their delays, a touch that moves on and fades the finger, and countdowns that are kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/signals/Parameter.h"
#include "screens/TutorialService.h"
#include "screens/UITutorial.h"
#include "tests/support/EngineTest.h"
#include "windows/animations/AnimatorSequencer.h"

namespace {

using Game::Services::TutorialService;

// Builds the overlay by hand under a canvas and drives it frame by frame. The tests watch two
// things from outside: the phrase on screen and mActive, the shared flag that is true while the
// tutorial runs.
class TutorialTest : public Support::EngineTest {
protected:
    static constexpr float Delta = 0.05f;

    TutorialTest() {
        SetFrameDelta(Delta);
        auto* root = Engine::GameObject::Create("UI.Game");
        root->AddComponent<Engine::Canvas>();
        auto* object = Engine::GameObject::Create("UI.Tutorial", root);
        Engine::EnsureRectTransform(*object);
        auto* panel = Engine::GameObject::Create("Panel", object);
        auto* text = Engine::GameObject::Create("Text", object);
        Engine::EnsureRectTransform(*text);
        mFinger = Engine::GameObject::Create("Finger", object);
        mFingerAlpha = mFinger->AddComponent<Engine::CanvasGroup>();

        // The object stays inactive while its components are added and wired, so that code run on
        // activation finds its references set. Activating it at the end still leaves it hidden, as
        // the first test expects.
        object->SetActive(false);
        mTutorial = object->AddComponent<Game::Menus::UITutorial>();
        mTutorial->OnShow = panel->AddComponent<Frame::Animations::AnimatorSequencer>();
        // One sequencer serves for both showing and hiding.
        mTutorial->OnHide = mTutorial->OnShow;
        mTutorial->OnText = text->AddComponent<Frame::Animations::AnimatorSequencer>();
        mTutorial->TextPhrase = text->AddComponent<Engine::Text>();
        mTutorial->Finger = mFinger;
        object->SetActive(true);
    }

    // Can be called again with the same service. The steps live in the service and keep their
    // state, which the last test depends on.
    void Start(const std::shared_ptr<TutorialService>& service) {
        mTutorial->Initialize(service, nullptr, mActive);
        mTutorial->Show();
    }
    std::string Phrase() const { return mTutorial->TextPhrase->GetText(); }
    // Steps until the phrase shows (at most limit seconds) and tells how long that took.
    float SecondsUntil(const std::string& phrase, float limit = 10.0f) {
        int frames = 0;
        // Returns 0 when the phrase is already up. On a timeout it returns about the limit without
        // failing, so callers check Phrase() or the returned time themselves.
        while (Phrase() != phrase && frames * Delta < limit) {
            Step(1);
            ++frames;
        }
        return static_cast<float>(frames) * Delta;
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Delta + 0.5f)); }

    // The flag starts false and is shared with the overlay, so tests must step some frames after
    // Start before they can expect true.
    std::shared_ptr<Frame::Signals::Parameter<bool>> mActive =
        std::make_shared<Frame::Signals::Parameter<bool>>(false);
    Game::Menus::UITutorial* mTutorial = nullptr;
    Engine::GameObject* mFinger = nullptr;
    Engine::CanvasGroup* mFingerAlpha = nullptr;
};

TEST_F(TutorialTest, TheOverlayAndItsFingerStartHidden) {
    EXPECT_FALSE(mTutorial->GetGameObject().ActiveSelf());
    EXPECT_FALSE(mFinger->ActiveSelf());
}

TEST_F(TutorialTest, TheGamePhrasesAreTheSevenOfTheTable) {
    struct Row {
        const char* phrase;
        float delay;
        bool finger;
    };
    const std::vector<Row> expected = {
        {"Greetings Explorer!", 1.0f, false},      {"Swipe to move Relics!", 6.75f, true},
        {"Equal Relics will merge!", 2.0f, false}, {"Find most valuable Artifact!", 1.5f, false},
        {"Achieve highest score!", 1.5f, false},   {"Get the best rewards!", 1.5f, false},
        {"Good luck my Friend!", 1.0f, false},
    };
    const auto phrases = TutorialService::GamePhrases();
    // The loop below indexes phrases by the length of the expected table, so a different length
    // has to stop the test here.
    ASSERT_EQ(phrases.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The list holds base Step pointers; the cast gives null for another kind of step, and the
        // next line stops before it is used.
        const auto* phrase = dynamic_cast<const TutorialService::Phrase*>(phrases[i].get());
        ASSERT_NE(phrase, nullptr);
        EXPECT_EQ(phrase->Text(), expected[i].phrase);
        EXPECT_FLOAT_EQ(phrase->Delay(), expected[i].delay);
        EXPECT_EQ(phrase->ShowsFinger(), expected[i].finger);
    }
    // Start and Show before the phrases, Hide and Finish after.
    EXPECT_EQ(TutorialService(TutorialService::GamePhrases()).Steps().size(), 11u);
}

TEST_F(TutorialTest, PhrasesFollowEachOtherByTheirDelaysUnderTheFlag) {
    Start(std::make_shared<TutorialService>(TutorialService::GamePhrases()));
    SecondsUntil("Greetings Explorer!", 1.0f);
    EXPECT_TRUE(mActive->Value());
    EXPECT_TRUE(mTutorial->GetGameObject().ActiveSelf());
    EXPECT_EQ(Phrase(), "Greetings Explorer!");
    EXPECT_FALSE(mFinger->ActiveSelf());
    // Each phrase stays for its delay, and each step of a phrase takes a frame of its own.
    const struct {
        const char* next;
        float after;
    } rows[] = {{"Swipe to move Relics!", 1.0f},        {"Equal Relics will merge!", 6.75f},
                {"Find most valuable Artifact!", 2.0f}, {"Achieve highest score!", 1.5f},
                {"Get the best rewards!", 1.5f},        {"Good luck my Friend!", 1.5f}};
    // The value in each row is the delay of the phrase before it, the one on screen while waiting.
    // "Equal Relics will merge!" thus carries 6.75, the delay of the swipe phrase.
    for (const auto& row : rows) {
        const float seconds = SecondsUntil(row.next);
        EXPECT_EQ(Phrase(), row.next);
        // Accepts from the delay itself up to half a second more, which is ten frames at 0.05 s
        // for the steps between two phrases.
        EXPECT_NEAR(seconds, row.after + 0.25f, 0.25f) << row.next;
        // Gives the finger three frames to be switched on or off after the text changes. These
        // 0.15 s fall outside the measurement, so the next wait comes out that much shorter.
        Step(3);
        EXPECT_EQ(mFinger->ActiveSelf(), std::string(row.next) == "Swipe to move Relics!");
    }
    EXPECT_TRUE(mActive->Value());
    // The last phrase stays 1 s, so two seconds leave about one for hiding the overlay and
    // clearing the flag.
    StepSeconds(2.0f);
    EXPECT_FALSE(mActive->Value());
}

TEST_F(TutorialTest, ATouchDuringTheSwipePhraseFadesTheFingerAndMovesOnAtOnce) {
    Start(std::make_shared<TutorialService>(TutorialService::GamePhrases()));
    SecondsUntil("Swipe to move Relics!");
    Step(2);
    ASSERT_EQ(Phrase(), "Swipe to move Relics!");
    ASSERT_FLOAT_EQ(mFingerAlpha->Alpha(), 1.0f);
    MouseDown({270.0f, 480.0f});
    // Five frames into the fade the alpha should be near the middle; the wide 0.3 to 0.7 band
    // allows for the frame in which the touch is noticed.
    StepSeconds(0.25f);
    EXPECT_GT(mFingerAlpha->Alpha(), 0.3f);
    EXPECT_LT(mFingerAlpha->Alpha(), 0.7f);
    // The next phrase comes after the frames of the steps in between, not after the delay.
    EXPECT_LT(SecondsUntil("Equal Relics will merge!"), 0.5f);
    // The fade goes on while the next phrase is already showing, and by now it must have reached
    // zero.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(mFingerAlpha->Alpha(), 0.0f);
}

TEST_F(TutorialTest, ATouchDuringAPhraseWithoutFingerMovesOnWithoutFading) {
    Start(std::make_shared<TutorialService>(TutorialService::GamePhrases()));
    SecondsUntil("Greetings Explorer!");
    Step(2);
    ASSERT_EQ(Phrase(), "Greetings Explorer!");
    MouseDown({270.0f, 480.0f});
    // Two frames of the 1 s delay have passed, so without the touch about 0.9 s would remain; a
    // wait under 0.5 s can only come from the touch.
    EXPECT_LT(SecondsUntil("Swipe to move Relics!"), 0.5f);
    EXPECT_FLOAT_EQ(mFingerAlpha->Alpha(), 1.0f);
}

TEST_F(TutorialTest, PlayingTheStepsAgainContinuesEachCountdown) {
    std::vector<std::shared_ptr<TutorialService::Step>> phrases = {
        std::make_shared<TutorialService::Phrase>("Long", 2.0f, false)};
    auto service = std::make_shared<TutorialService>(phrases);
    Start(service);
    int frames = 0;
    // The two steps before the first check let the flag rise. It is false until the tutorial
    // begins, so checking at once would end the loop with no frames counted.
    for (Step(2); mActive->Value(); Step(1)) {
        ++frames;
    }
    // Confirms that the 2 s delay was really waited out, as the second run is only meaningful with
    // a used-up countdown.
    ASSERT_GT(frames * Delta, 1.9f);

    // The phrase's delay ran out the first time: now it passes in its first frame, and the
    // whole run takes only the frames of its steps.
    Start(service);
    Step(2);
    ASSERT_TRUE(mActive->Value());
    frames = 0;
    // The cap of 100 frames ends the loop if the flag never falls. A repeated 2 s delay alone
    // would take 40 frames, so the bound of 25 below tells the two outcomes apart.
    for (; mActive->Value() && frames < 100; Step(1)) {
        ++frames;
    }
    EXPECT_LT(frames, 25);
}

}  // namespace
