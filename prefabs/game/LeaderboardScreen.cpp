/*
 * Builds the leaderboard window: two alternative backdrops, a panel with a scrolling viewport, and
 * four row objects handed to the window as templates. The backdrops and the panel sit in separate
 * canvas groups that start transparent, and two animators bring in the panel with one backdrop or
 * the other. The window receives the scroll area, the templates and the animators through its
 * fields. The close button and the name field report back to it through listeners that hold its
 * address.
 */
#include <initializer_list>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "prefabs/game/PopupParts.h"
#include "prefabs/game/PopupScreens.h"
#include "prefabs/ui/UIKit.h"
#include "prefabs/ui/VerticalStack.h"
#include "screens/UILeaderboard.h"
#include "screens/UILeaderboardItem.h"
#include "services/score/ScoreService.h"
#include "windows/animations/AnimatorSequencer.h"
#include "windows/animations/AnimatorSequencerFade.h"

namespace Prefabs::Main {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Game::Menus::UILeaderboardItem;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Top{0.5f, 1.0f};
// The panel takes the height of the safe part of the screen, so a tall phone shows every row
// at once, and the reference's width, less a margin, on every shape.
constexpr float PanelWidth = 500.0f;
constexpr float PanelTop = 110.0f;
constexpr float PanelBottom = 20.0f;
constexpr Vector2 RibbonPosition{0.0f, 6.0f};
constexpr Vector2 RibbonSize{420.0f, 88.0f};
constexpr Vector2 ClosePosition{-30.0f, -26.0f};
constexpr Vector2 CloseSize{60.0f, 60.0f};
// The rows scroll inside this part of the panel.
constexpr float ViewportSide = 19.0f;
constexpr float ViewportTop = 52.0f;
constexpr float ViewportBottom = 22.0f;
// The viewport is 500 - 2 * 19 = 462 wide, so a row leaves 6 units free on either side. A wider
// row would soon be cut by the viewport.
constexpr float RowWidth = 450.0f;
constexpr float RowSpacing = 4.0f;
constexpr float TitleHeight = 64.0f;
constexpr float HeaderHeight = 42.0f;
constexpr float EntryHeight = 50.0f;
constexpr float PlaceX = -186.0f;
constexpr Vector2 CrownSize{44.0f, 33.0f};
constexpr float NameX = -40.0f;
constexpr float NameWidth = 210.0f;
constexpr float ScoreX = 160.0f;
constexpr float ScoreWidth = 100.0f;
constexpr float EntryFontSize = 24.0f;
constexpr int NameLimit = 16;
constexpr float FadeTime = 0.3f;
constexpr float PanelDelay = 0.08f;
const Engine::Color MoteJade{0.62f, 1.0f, 0.8f, 0.7f};
const Engine::Color FogDim{1.0f, 1.0f, 1.0f, 0.45f};
// Gold, silver and bronze.
const Engine::Color CrownTints[] = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.78f, 0.84f, 0.9f, 1.0f}, {0.86f, 0.58f, 0.38f, 1.0f}};

// Creates an empty one-line text in a box of the given size and returns it for the row's field.
// The anchor sets only how the text lies in the box; position still means the box from the row's
// centre.
Engine::Text* AddText(GameObject& parent, const char* name, Vector2 position, float width,
                      float height, float size, Engine::Color colour, Engine::TextAnchor anchor) {
    auto* box = UI::AddElement(parent, name, {Centre, position, {width, height}});
    auto* text = UI::AddLabel(*box, "Text", "", size, colour, anchor);
    text->SetWordWrap(false);
    return text;
}

// Makes the bare row and its item component; the builders below add the visuals and fill in the
// fields they need. Rows are created without an offset, as the stack they go into arranges them.
UILeaderboardItem* AddTemplate(GameObject& parent, const char* type, float height) {
    auto* object = UI::AddElement(parent, type, {Centre, {}, {RowWidth, height}});
    return object->AddComponent<UILeaderboardItem>();
}

UILeaderboardItem* BuildTitle(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* item = AddTemplate(parent, "Item.Title", TitleHeight);
    GameObject& row = item->GetGameObject();
    UI::AddImage(row, "Crown", ui, "UI_Crown", {Centre, {0.0f, 12.0f}, {60.0f, 45.0f}});
    AddText(row, "Motto", {0.0f, -20.0f}, RowWidth, 28.0f, 20.0f, UI::Ivory,
            Engine::TextAnchor::MiddleCenter)
        ->SetText("The explorers of the temple");
    return item;
}

UILeaderboardItem* BuildHeader(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* item = AddTemplate(parent, "Item.Header", HeaderHeight);
    GameObject& row = item->GetGameObject();
    UI::AddImage(row, "Line", ui, "UI_Separator", {Centre, {0.0f, -16.0f}, {300.0f, 14.0f}});
    item->Header = AddText(row, "Header", {0.0f, 4.0f}, RowWidth, 34.0f, 26.0f, UI::Gold,
                           Engine::TextAnchor::MiddleCenter);
    return item;
}

// An entry row; the player's own (hasInput) is lit and carries the name field instead of the
// name.
UILeaderboardItem* BuildEntry(GameObject& parent, const Engine::SpriteAtlas& ui, bool hasInput,
                              Game::Menus::UILeaderboard& window) {
    auto* item = AddTemplate(parent, hasInput ? "Item.Element.1" : "Item.Element.0", EntryHeight);
    GameObject& row = item->GetGameObject();
    UI::AddImage(row, "Plate", ui, hasInput ? "UI_RowPlayer" : "UI_Row",
                 {Centre, {}, {RowWidth, EntryHeight - 4.0f}});
    item->Place = AddText(row, "Place", {PlaceX, 0.0f}, 56.0f, EntryHeight, EntryFontSize, UI::Gold,
                          Engine::TextAnchor::MiddleCenter);
    // Three crowns lie on top of one another at the place number's position, differing only in
    // tint, so index 0 is gold, 1 silver and 2 bronze. The user of the row has to show one of them
    // at most, and hide the number when it does.
    for (const Engine::Color tint : CrownTints) {
        auto* crown =
            UI::AddImage(row, "Crown", ui, "UI_Crown", {Centre, {PlaceX, 1.0f}, CrownSize});
        crown->SetColor(tint);
        item->Crowns.push_back(crown);
    }
    item->Score = AddText(row, "Score", {ScoreX, 0.0f}, ScoreWidth, EntryHeight, EntryFontSize,
                          UI::Ivory, Engine::TextAnchor::MiddleRight);
    // The two kinds of entry fill different fields: a plain row gets Name and no inputs, the
    // player's row gets inputs and leaves Name unassigned. Code that handles both has to check
    // before use.
    if (!hasInput) {
        item->Name = AddText(row, "Name", {NameX, 0.0f}, NameWidth, EntryHeight, EntryFontSize,
                             UI::Ivory, Engine::TextAnchor::MiddleLeft);
        return item;
    }
    // Makes one complete name field: a plate that takes the tap, the typed text and the hint shown
    // while it is empty. Text and hint have the same margins, so the writing does not shift when
    // the first letter replaces the hint. Both fields made with it cover the same rectangle and
    // are meant to be shown one at a time.
    const auto field = [&](const char* name) {
        auto* plate = UI::AddImage(row, name, ui, "UI_NameField",
                                   {Centre, {NameX, 0.0f}, {NameWidth + 14.0f, 38.0f}});
        // The plate is the input's target, so it has to receive taps for the field to get the
        // keyboard.
        plate->SetRaycastTarget(true);
        auto* input = plate->GetGameObject().AddComponent<Engine::InputField>();
        input->SetTargetGraphic(plate);
        input->SetCharacterLimit(NameLimit);
        auto* text = UI::AddLabel(plate->GetGameObject(), "Text", "", EntryFontSize - 2.0f, UI::Ink,
                                  Engine::TextAnchor::MiddleLeft);
        Engine::EnsureRectTransform(text->GetGameObject()).Stretch(10.0f, 0.0f, 10.0f, 0.0f);
        text->SetWordWrap(false);
        // Typed names appear as written; with rich text on, tags in a name would be taken as
        // formatting.
        text->SetRichText(false);
        input->SetTextComponent(text);
        auto* hint = UI::AddLabel(plate->GetGameObject(), "Placeholder",
                                  std::string(Platform::Score::ScoreService::DefaultName),
                                  EntryFontSize - 4.0f, {0.45f, 0.38f, 0.28f, 1.0f},
                                  Engine::TextAnchor::MiddleLeft);
        Engine::EnsureRectTransform(hint->GetGameObject()).Stretch(10.0f, 0.0f, 10.0f, 0.0f);
        input->SetPlaceholder(hint);
        return input;
    };
    item->InputRich = field("InputRich");
    item->InputPlain = field("InputPlain");
    auto* screen = &window;
    // The name is reported when editing ends and not on each letter. InputPlain alone has this
    // listener.
    item->InputPlain->OnEndEdit().AddListener(
        [screen](const std::string& name) { screen->OnNameEntered(name); });
    return item;
}

// A sequencer of its own object that fades the backdrop (and the motes) and then the panel.
Frame::Animations::AnimatorSequencer* AddAnimator(GameObject& parent, const char* name,
                                                  Engine::CanvasGroup* backdrop,
                                                  Engine::CanvasGroup* panel,
                                                  Engine::ParticleSystemRenderer* motes) {
    // With these times the backdrop fades from 0 to 0.3 seconds and the panel from 0.08 to 0.38,
    // so they overlap with the panel trailing. The two fades and the sequencer share this object,
    // which keeps them apart from the other animator's. It ends in the hidden state, matching the
    // groups' zero alpha.
    auto* object = GameObject::Create(name, &parent);
    auto* fadeBackdrop = object->AddComponent<Frame::Animations::AnimatorSequencerFade>();
    fadeBackdrop->SetGroup(backdrop);
    fadeBackdrop->SetParticle(motes);
    fadeBackdrop->SetDuration(FadeTime);
    auto* fadePanel = object->AddComponent<Frame::Animations::AnimatorSequencerFade>();
    fadePanel->SetGroup(panel);
    fadePanel->SetDuration(FadeTime);
    fadePanel->SetOffset(PanelDelay);
    auto* sequencer = object->AddComponent<Frame::Animations::AnimatorSequencer>();
    sequencer->Hidden();
    return sequencer;
}

// Adds a layer that fills its parent and starts fully transparent, so nothing flashes up before an
// animator fades it in.
Engine::CanvasGroup* AddGroup(GameObject& parent, const char* name) {
    auto* object = GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object).Stretch();
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    return group;
}

}  // namespace

void BuildLeaderboardScreen(Game::Menus::UILeaderboard& window, const Engine::SpriteAtlas& ui) {
    GameObject& root = window.GetGameObject();
    const Popup::Content content = Popup::AddContent(root);

    // From home the board is dimmed behind dark glass with drifting motes; from the win screen
    // fog rolls in over it.
    auto* blur = AddGroup(*content.screen, "Blur");
    Popup::AddBackdrop(blur->GetGameObject(), ui, "UI_Backdrop");
    auto* fog = AddGroup(*content.screen, "Fog");
    Popup::AddBackdrop(fog->GetGameObject(), ui, "UI_Backdrop")
        ->GetComponent<Engine::Image>()
        ->SetColor(FogDim);
    UI::AddImage(fog->GetGameObject(), "Low", ui, "UI_Fog",
                 {{0.5f, 0.0f}, {0.0f, 160.0f}, {1400.0f, 520.0f}});
    auto* high = UI::AddImage(fog->GetGameObject(), "High", ui, "UI_Fog",
                              {{0.5f, 1.0f}, {0.0f, -150.0f}, {1400.0f, 460.0f}});
    // The same fog sprite turned over in both axes, so the upper bank does not look like a copy of
    // the lower one.
    high->GetTransform().SetLocalScale({-1.0f, -1.0f, 1.0f});
    auto* motes = Popup::AddMotes(*content.screen, "Particles", ui, 260.0f, MoteJade);
    window.Particles = &motes->GetGameObject();

    auto* panelGroup = AddGroup(*content.safe, "Window");
    auto* panel =
        UI::AddImage(panelGroup->GetGameObject(), "Panel", ui, "UI_Panel", {Centre, {}, {}});
    GameObject& body = panel->GetGameObject();
    auto& panelRect = Engine::EnsureRectTransform(body);
    // Anchored to the bottom and top edges at mid-width, so the height follows the parent and the
    // width stays at 250 + 250 = 500. In a safe area 1000 units high the panel is 1000 - 20 - 110
    // = 870 high.
    panelRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    panelRect.SetOffsetMin({-PanelWidth * 0.5f, PanelBottom});
    panelRect.SetOffsetMax({PanelWidth * 0.5f, -PanelTop});
    auto* ribbon = UI::AddImage(body, "Ribbon", ui, "UI_Ribbon", {Top, RibbonPosition, RibbonSize});
    auto* title =
        UI::AddElement(ribbon->GetGameObject(), "Title", {Centre, {0.0f, 4.0f}, {320.0f, 50.0f}});
    UI::AddLabel(*title, "Text", "Leaderboard", 32.0f, UI::Ink);

    auto* viewport = UI::AddElement(body, "Viewport", {Centre, {}, {}});
    // The margins run left, bottom, right, top; the larger one at the top keeps the rows clear of
    // the ribbon.
    Engine::EnsureRectTransform(*viewport).Stretch(ViewportSide, ViewportBottom, ViewportSide,
                                                   ViewportTop);
    const auto [scroll, rows] = Popup::AddScrollingRows(*viewport, RowWidth, RowSpacing);
    window.List = scroll;

    // The order matters to whoever picks a template by index: title, header, ordinary entry, then
    // the player's entry.
    window.Items = {BuildTitle(*rows, ui), BuildHeader(*rows, ui),
                    BuildEntry(*rows, ui, false, window), BuildEntry(*rows, ui, true, window)};

    auto* close =
        UI::AddImage(body, "Close", ui, "UI_ButtonClose", {{1.0f, 1.0f}, ClosePosition, CloseSize});
    auto* screen = &window;
    UI::MakeButton(*close)->OnClick().AddListener([screen] { screen->OnClickClose(); });

    auto* animators = GameObject::Create("Animators", content.screen);
    // Both animators fade the same panel group with a different backdrop, so running them together
    // would have two fades drive one alpha. The motes belong to the blur; the fog passes none.
    auto* blurAnimator = AddAnimator(*animators, "Blur", blur, panelGroup, motes);
    auto* fogAnimator = AddAnimator(*animators, "Fog", fog, panelGroup, nullptr);
    // Entries 0 and 1 are the blur, 2 and 3 the fog, and one sequencer serves both showing and
    // hiding. Until another is chosen from the set, the window opens and closes with the blur.
    window.AnimatorSet = {blurAnimator, blurAnimator, fogAnimator, fogAnimator};
    window.SetOnShow(blurAnimator);
    window.SetOnHide(blurAnimator);
}

}  // namespace Prefabs::Main
