/*
 * Fills the game screen's canvas and ties it to its window: the builders create the objects, and
 * the window receives pointers to the animations, texts and icons it drives. Parts whose place
 * depends on the screen's shape register a rule with the fitter, which calls it with a wide or
 * narrow flag, so both layouts are kept side by side in one lambda. Clicks travel from the button
 * to a handler of the window. The rules and listeners hold plain pointers, so the objects must
 * live as long as the fitter and the buttons use them.
 */
#include "prefabs/game/GameScreen.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/utils/UIOffsetPlatform.h"
#include "prefabs/game/ScreenFitter.h"
#include "prefabs/game/ScreenLayout.h"
#include "prefabs/ui/UIAtlas.h"
#include "prefabs/ui/UIKit.h"
#include "screens/UIGame.h"
#include "screens/UITutorial.h"
#include "windows/animations/AnimatorSequencerFade.h"

namespace Prefabs::Main {
namespace {

using Engine::GameObject;
namespace L = Layout;

// Seconds between the buttons of the row when they pop in and out together.
constexpr float BoosterStagger = 0.05f;
constexpr float TextFadeTime = 0.2f;
constexpr float FingerSwipeTime = 1.4f;

// What AddBooster hands back for binding. The count and play pointers stay null for a button built
// without a badge, so they may be used only where withBadge was true.
struct BoosterView {
    Frame::Animations::AnimatorSequencer* sequencer = nullptr;
    Engine::Button* button = nullptr;
    Engine::Animator* blink = nullptr;
    Engine::Text* count = nullptr;
    Engine::Image* play = nullptr;
};

// One round booster button: a slot that pops in and out, the face that blinks and takes the
// press, the icon and the badge with the count or the video mark. index is the button's place
// from the left in the row, from the top in the column.
BoosterView AddBooster(GameObject& parent, const char* name, const Engine::SpriteAtlas& atlas,
                       const char* face, const char* icon, int index, float stagger, bool withBadge,
                       ScreenFitter& fitter) {
    BoosterView view;
    auto* slot = UI::AddElement(parent, name, {L::CentreAnchor, {}, L::BoosterSize});
    auto* rect = &Engine::EnsureRectTransform(*slot);
    // The middle button, index 1, gets offset 0. Index 0 gets minus one spacing, which puts it
    // left in the row; in the column the offset is subtracted, so the same button moves up by one
    // spacing and the order reads from the top.
    const float offset = static_cast<float>(index - 1) * L::BoosterSpacing;
    // The slot is created at the origin and has no real place until the fitter runs this rule. The
    // rule sets the slot's position only, so the face, icon and badge move along with it.
    fitter.AddShapeRule([rect, offset](bool isWide) {
        rect->SetAnchoredPosition(isWide
                                      ? Engine::Vector2{L::BoosterColumnX, L::BoardCentreY - offset}
                                      : Engine::Vector2{offset, L::BoosterRowY});
    });
    // The pop belongs to the slot and the blink to the face inside it, so the two animations work
    // on different objects and can overlap without overwriting each other.
    view.sequencer = UI::AddPop(*slot, stagger);
    auto* faceImage =
        UI::AddImage(*slot, "Face", atlas, face, {L::CentreAnchor, {}, L::BoosterSize});
    view.button = UI::MakeButton(*faceImage);
    view.blink = UI::AddBlink(faceImage->GetGameObject());
    UI::AddImage(faceImage->GetGameObject(), "Icon", atlas, icon,
                 {L::CentreAnchor, {}, L::BoosterIconSize});
    if (withBadge) {
        // The count is drawn on the badge itself, so the video mark replaces both.
        auto* badge = UI::AddImage(faceImage->GetGameObject(), "Badge", atlas, "UI_Badge",
                                   {L::CentreAnchor, L::BadgePosition, L::BadgeSize});
        view.count = badge->GetGameObject().AddComponent<Engine::Text>();
        view.count->SetFont(UI::DisplayFont());
        view.count->SetFontSize(L::CountFontSize);
        view.count->SetColor(UI::Gold);
        view.count->SetAlignment(Engine::TextAnchor::MiddleCenter);
        view.count->SetRaycastTarget(false);
        view.play = UI::AddImage(faceImage->GetGameObject(), "Play", atlas, "UI_IconPlay",
                                 {L::CentreAnchor, L::BadgePosition, L::PlayMarkSize});
    }
    return view;
}

// The header; returns the medallion.
GameObject* BuildHeader(GameObject& root, Game::Menus::UIGame& window,
                        const Engine::SpriteAtlas& atlas) {
    // With zero height, the header's centre lies on its top line, so the children's negative y
    // values measure the distance down from there. The platform offset sits on the header too,
    // which moves the plaque, the medallion and the item on it together.
    auto* header = UI::AddElement(root, "Header", {L::TopAnchor, {}, {L::Reference.x, 0.0f}});
    auto* offset = header->AddComponent<Platform::Utils::UIOffsetPlatform>();
    offset->SetVerticalOffsetTarget(L::NotchedHeaderOffset);
    auto* plaque = UI::AddImage(*header, "ScoreHeader", atlas, "UI_ScoreHeader",
                                {L::CentreAnchor, L::ScoreHeaderPosition, L::ScoreHeaderSize});
    auto* scoreBox = UI::AddElement(plaque->GetGameObject(), "Score",
                                    {L::CentreAnchor, {0.0f, -1.0f}, L::ScoreTextSize});
    window.TextScore = UI::AddLabel(*scoreBox, "Text", "", L::ScoreFontSize, UI::Ivory);
    window.TextScore->SetWordWrap(false);
    window.ScoreBlink = UI::AddBlink(*scoreBox, 1.22f);
    return &UI::AddImage(*header, "Medallion", atlas, "UI_Medallion",
                         {L::CentreAnchor, {0.0f, -L::TopItemFromTop}, L::MedallionSize})
                ->GetGameObject();
}

// Builds the overlay as a nested canvas with a speech panel and a pointing finger. The panel pops
// as a whole, while the phrase has a fade of its own, so the text can change without the panel
// closing.
void BuildTutorial(GameObject& root, Game::Menus::UIGame& window, const Engine::SpriteAtlas& atlas,
                   ScreenFitter& fitter) {
    auto* object = GameObject::Create("UI.Tutorial", &root);
    Engine::EnsureRectTransform(*object).Stretch();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    // Without the override a nested canvas takes its parent's order, and the order set on the next
    // line would have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(L::WindowOrder + L::TutorialOrderAbove);
    auto* group = object->AddComponent<Engine::CanvasGroup>();

    auto* panel = UI::AddImage(*object, "SpeechPanel", atlas, "UI_SpeechPanel",
                               {L::CentreAnchor, L::SpeechPanelPosition, L::SpeechPanelSize});
    auto* panelRect = &panel->GetRectTransform();
    const auto wideSprite = atlas.GetSprite("UI_SpeechPanelTall");
    // Read back from the panel before any rule runs, while it still holds the sprite it was
    // created with; the rule then switches between the two sprites as the shape changes.
    const auto narrowSprite = panel->GetSprite();
    fitter.AddShapeRule([panel, panelRect, wideSprite, narrowSprite](bool isWide) {
        panel->SetSprite(isWide ? wideSprite : narrowSprite);
        panelRect->SetAnchoredPosition(isWide ? L::SpeechColumnPosition : L::SpeechPanelPosition);
        panelRect->SetSizeDelta(isWide ? L::SpeechColumnSize : L::SpeechPanelSize);
    });
    auto* panelSequencer = UI::AddPop(panel->GetGameObject());
    auto* phrase = GameObject::Create("Phrase", &panel->GetGameObject());
    auto* phraseGroup = phrase->AddComponent<Engine::CanvasGroup>();
    auto* fade = phrase->AddComponent<Frame::Animations::AnimatorSequencerFade>();
    fade->SetGroup(phraseGroup);
    fade->SetDuration(TextFadeTime);
    auto* textSequencer = phrase->AddComponent<Frame::Animations::AnimatorSequencer>();
    auto* text = UI::AddLabel(*phrase, "Text", "", L::PhraseFontSize, UI::Ink);
    // The phrase is stretched inside the panel by margins and not given a size, so it follows when
    // the panel's own rule changes the panel's size.
    auto* phraseRect = &Engine::EnsureRectTransform(*phrase);
    fitter.AddShapeRule([phraseRect, text](bool isWide) {
        // Clear of the tail: below it in the row, right of it in the column.
        if (isWide) {
            phraseRect->Stretch(30.0f, 16.0f, 12.0f, 16.0f);
            text->SetFontSize(L::PhraseColumnFontSize);
        } else {
            phraseRect->Stretch(24.0f, 10.0f, 24.0f, 22.0f);
            text->SetFontSize(L::PhraseFontSize);
        }
    });

    auto* finger =
        UI::AddElement(*object, "Finger", {L::CentreAnchor, L::FingerPosition, L::FingerSize});
    finger->AddComponent<Engine::CanvasGroup>();
    UI::AddImage(*finger, "Hand", atlas, "UI_Finger", {L::CentreAnchor, {}, L::FingerSize});
    auto* swipe = finger->AddComponent<Engine::Animator>();
    Engine::Animator::State state{"Swipe", FingerSwipeTime};
    state.loop = true;
    state.ambient = true;
    // The track finds its target by the child name Hand, so renaming that image would stop the
    // swipe. The hand goes right for 0.6 of the cycle, 1.4 * 0.6 = 0.84 seconds, and returns in
    // the other 0.56. The first and last keys are equal, so the loop closes without a jump.
    state.tracks = {{"Hand",
                     Engine::Animator::Property::Position,
                     {{0.0f, {-L::FingerSwipe, 0, 0}},
                      {FingerSwipeTime * 0.6f, {L::FingerSwipe, 0, 0}},
                      {FingerSwipeTime, {-L::FingerSwipe, 0, 0}}}}};
    swipe->AddState(state);
    swipe->Play("Swipe");

    // Created inactive so that the overlay's own start-up (hide itself and the finger) sees
    // its fields set.
    object->SetActive(false);
    auto* tutorial = object->AddComponent<Game::Menus::UITutorial>();
    tutorial->OnShow = panelSequencer;
    tutorial->OnHide = panelSequencer;
    tutorial->OnText = textSequencer;
    tutorial->TextPhrase = text;
    tutorial->Finger = finger;
    tutorial->Group = group;
    object->SetActive(true);
    window.UITutorial = tutorial;
}

}  // namespace

GameScreenButtons BuildGameScreen(Game::Menus::UIGame& window, const Engine::SpriteAtlas& atlas,
                                  ScreenFitter& fitter) {
    // The screen itself appears and goes in one step (the end of a game shows the home and win
    // screens in the same frame); its buttons pop in and out.
    GameObject& root = window.GetGameObject();

    GameObject* medallion = BuildHeader(root, window, atlas);

    // Has no offset and no height, so its children are placed from the centre of the screen. That
    // lets one parent serve both the row and the column.
    auto* row = UI::AddElement(root, "Boosters", {L::CentreAnchor, {}, {L::Reference.x, 0.0f}});
    const BoosterView undo =
        AddBooster(*row, "Undo", atlas, "UI_BoosterButton", "UI_IconUndo", 0, 0.0f, true, fitter);
    const BoosterView destroy = AddBooster(*row, "Destroy", atlas, "UI_BoosterButton",
                                           "UI_IconDestroy", 1, BoosterStagger, true, fitter);
    const BoosterView upgrade = AddBooster(*row, "Upgrade", atlas, "UI_BoosterButton",
                                           "UI_IconUpgrade", 2, 2 * BoosterStagger, true, fitter);
    // Shares index 1 with Destroy and so takes exactly the same place in both layouts; the two
    // would cover each other if shown together. It has no badge, and so there is no count or play
    // mark to bind for it below.
    const BoosterView cancel = AddBooster(*row, "Cancel", atlas, "UI_CancelButton", "UI_IconCancel",
                                          1, 0.0f, false, fitter);

    window.OnUndo = undo.sequencer;
    window.OnDestroy = destroy.sequencer;
    window.OnUpgrade = upgrade.sequencer;
    window.OnCancel = cancel.sequencer;
    window.ButtonUndoBlink = undo.blink;
    window.ButtonDestroyBlink = destroy.blink;
    window.ButtonUpgradeBlink = upgrade.blink;
    window.ButtonCancelBlink = cancel.blink;
    window.TextUndoCount = undo.count;
    window.TextDestroyCount = destroy.count;
    window.TextUpgradeCount = upgrade.count;
    window.IconUndoPlay = undo.play;
    window.IconDestroyPlay = destroy.play;
    window.IconUpgradePlay = upgrade.play;

    auto* screen = &window;
    undo.button->OnClick().AddListener([screen] { screen->ClickUndo(); });
    destroy.button->OnClick().AddListener([screen] { screen->ClickDestroy(); });
    upgrade.button->OnClick().AddListener([screen] { screen->ClickUpgrade(); });
    cancel.button->OnClick().AddListener([screen] { screen->ClickCancel(); });
    // Until the window binds them, the buttons are hidden.
    for (const BoosterView* view : {&undo, &destroy, &upgrade, &cancel}) {
        // Acts on the slots' pop animations, so the buttons stay active objects that a later show
        // can bring in.
        view->sequencer->Hidden();
    }

    BuildTutorial(root, window, atlas, fitter);
    // The same buttons the listeners were added to are returned, so a key press that clicks one of
    // them ends in the same handler as a tap.
    return {undo.button, destroy.button, upgrade.button, cancel.button, medallion};
}

}  // namespace Prefabs::Main
