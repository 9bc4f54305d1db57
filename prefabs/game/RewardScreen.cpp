/*
 * Builds the reward popup's object tree in code and wires it to the window component.
 * BuildRewardScreen is the entry: it adds the content layers and the backdrop, then the panel, and
 * calls the helpers to fill it with showcase panels, booster rows and buttons. The panel builders
 * return the component they made, and the window keeps it in a field to reach that part later.
 * Objects created later under the same parent draw over earlier ones, so the order of the calls is
 * part of the layout.
 */
#include <initializer_list>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "prefabs/game/PopupParts.h"
#include "prefabs/game/PopupScreens.h"
#include "prefabs/ui/UIKit.h"
#include "prefabs/ui/VerticalStack.h"
#include "screens/UIReward.h"
#include "screens/UIRewardPanels.h"

namespace Prefabs::Main {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Game::Menus::UIRewardPanelReward;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 PanelPosition{0.0f, 10.0f};
// Against the 540 × 960 reference this leaves 25 units free on each side. Most positions below are
// measured from this panel's centre, so its edges lie at ±245 and ±320.
constexpr Vector2 PanelSize{490.0f, 640.0f};
// The ribbon straddles the panel's top edge: it spans 276 to 360, so 40 of its 84 units stand
// above the edge at 320.
constexpr Vector2 RibbonPosition{0.0f, 318.0f};
constexpr Vector2 RibbonSize{400.0f, 84.0f};
constexpr Vector2 ClosePosition{214.0f, 292.0f};
constexpr Vector2 CloseSize{60.0f, 60.0f};
// The artifact, score and record panels share the upper half.
constexpr Vector2 ShowcasePosition{0.0f, 140.0f};
// Spans 15 to 265 above the panel's centre, between the ribbon's lower edge at 276 and the rows,
// which start at -20.
constexpr Vector2 ShowcaseSize{440.0f, 250.0f};
constexpr Vector2 RaysSize{320.0f, 320.0f};
constexpr float SideArtifactX = 128.0f;
constexpr float SideArtifactScale = 0.62f;
constexpr float MotesRadius = 120.0f;
// The booster rows, in the lower half.
constexpr Vector2 RowsPosition{0.0f, -20.0f};
constexpr float RowsWidth = 380.0f;
constexpr float RowHeight = 46.0f;
// Three rows and two separators take 3 × 46 + 2 × 14 = 166 units before any stack spacing, so they
// end at -186. The buttons' top edge is at -232 + 32 = -200, which leaves 14 units; taller rows or
// another booster need the buttons moved.
constexpr float SeparatorHeight = 14.0f;
constexpr Vector2 RowIconSize{42.0f, 42.0f};
constexpr float RowFontSize = 30.0f;
// The buttons under the rows.
constexpr float ButtonsY = -232.0f;
// Half the distance between the two button centres: 216 apart at 196 wide leaves a gap of 20.
constexpr float ButtonsX = 108.0f;
constexpr Vector2 ButtonSize{196.0f, 64.0f};
constexpr float ButtonFontSize = 26.0f;
constexpr float WindowFade = 0.25f;
constexpr float ButtonsDelay = 0.15f;
const Engine::Color MoteGold{1.0f, 0.86f, 0.45f, 0.85f};

// `y` counts from the parent's top edge, so a negative value moves the heading down into it. The
// box is 1.4 times the font size high, 42 units for a size of 30, to leave room around the glyphs.
Engine::Text* AddHeading(GameObject& parent, const char* text, float y, float size,
                         Engine::Color colour) {
    auto* box = UI::AddElement(parent, "Heading", {{0.5f, 1.0f}, {0.0f, y}, {420.0f, size * 1.4f}});
    return UI::AddLabel(*box, "Text", text, size, colour);
}

// An image that the panel gives its sprite, and with it its natural size.
Engine::Image* AddNatural(GameObject& parent, const char* name, Vector2 position) {
    auto* image = UI::AddElement(parent, name, {Centre, position, {128.0f, 128.0f}})
                      ->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// Creation order sets the depth: the rays lie at the back, then the two side artifacts, then the
// main one with its glow, with the texts after them. Each glow is made just before its artifact so
// that it shines from behind it.
Game::Menus::UIRewardPanelArtifact* BuildArtifactPanel(GameObject& parent,
                                                       const Engine::SpriteAtlas& ui) {
    auto* object =
        UI::AddElement(parent, "PanelArtifact", {Centre, ShowcasePosition, ShowcaseSize});
    auto* panel = object->AddComponent<Game::Menus::UIRewardPanelArtifact>();
    UI::AddImage(*object, "Rays", ui, "UI_Rays", {Centre, {0.0f, -6.0f}, RaysSize});
    // The sign does double duty: it mirrors the offset, giving x = -128 and x = 128, and picks
    // which pair of panel fields receives the images.
    for (const float side : {-1.0f, 1.0f}) {
        auto* holder = UI::AddElement(*object, side < 0 ? "Left" : "Right",
                                      {Centre, {side * SideArtifactX, -20.0f}, {128.0f, 128.0f}});
        // The scale goes on the holder, not on the images, because those change size when they get
        // their sprites. Whatever size they take, they still appear at 0.62 of it, together with
        // their glow.
        holder->GetTransform().SetLocalScale({SideArtifactScale, SideArtifactScale, 1.0f});
        auto* glow = AddNatural(*holder, "Glow", {});
        auto* artifact = AddNatural(*holder, "Artifact", {});
        (side < 0 ? panel->ArtifactLeftGlow : panel->ArtifactRightGlow) = glow;
        (side < 0 ? panel->ArtifactLeft : panel->ArtifactRight) = artifact;
    }
    panel->ArtifactMainGlow = AddNatural(*object, "MainGlow", {0.0f, -6.0f});
    panel->ArtifactMain = AddNatural(*object, "Main", {0.0f, -6.0f});
    AddHeading(*object, "New artifact", -18.0f, 24.0f, UI::Ivory);
    auto* name = UI::AddElement(*object, "Name", {{0.5f, 0.0f}, {0.0f, 8.0f}, {440.0f, 40.0f}});
    panel->TextName = UI::AddLabel(*name, "Text", "", 28.0f, UI::Gold);
    panel->Particles =
        &Popup::AddMotes(*object, "Particles", ui, MotesRadius, MoteGold)->GetGameObject();
    return panel;
}

// Serves both the score and the record panel, which differ only in object name, heading and the
// state stored in the panel.
Game::Menus::UIRewardPanelScore* BuildScorePanel(GameObject& parent, const Engine::SpriteAtlas& ui,
                                                 const char* name, const char* heading,
                                                 Game::Menus::UIReward::States state) {
    auto* object = UI::AddElement(parent, name, {Centre, ShowcasePosition, ShowcaseSize});
    auto* panel = object->AddComponent<Game::Menus::UIRewardPanelScore>();
    panel->State = state;
    UI::AddImage(*object, "Rays", ui, "UI_Rays", {Centre, {0.0f, -16.0f}, RaysSize});
    AddHeading(*object, heading, -16.0f, 30.0f, UI::Ivory);
    auto* score = UI::AddElement(*object, "Score", {Centre, {0.0f, -22.0f}, {420.0f, 110.0f}});
    panel->TextScore = UI::AddLabel(*score, "Text", "", 84.0f, UI::Gold);
    // Keeps a long score on one line instead of breaking the number in two.
    panel->TextScore->SetWordWrap(false);
    panel->Particles =
        &Popup::AddMotes(*object, "Particles", ui, MotesRadius, MoteGold)->GetGameObject();
    return panel;
}

// The order of the calls at the end fixes both the order on screen, top to bottom, and the order
// in `Rewards`. A booster added here needs a separator call beside it to keep the two alternating.
UIRewardPanelReward* BuildRewardRows(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* object = UI::AddElement(parent, "PanelReward", {Centre, RowsPosition, {RowsWidth, 0.0f}});
    auto* panel = object->AddComponent<UIRewardPanelReward>();
    auto* stack = UI::AddElement(*object, "Rows", {{0.5f, 1.0f}, {}, {RowsWidth, 0.0f}});
    // The outer object has no height, so the stack's top sits exactly at RowsPosition and the rows
    // extend downwards from there.
    Engine::EnsureRectTransform(*stack).SetPivot({0.5f, 1.0f});
    stack->AddComponent<UI::VerticalStack>();
    const auto row = [&](UIRewardPanelReward::RewardTypes type, const char* icon) {
        auto* item = UI::AddElement(*stack, icon, {Centre, {}, {RowsWidth, RowHeight}});
        // `icon` names both the row object and the sprite. The icon's right edge is at -96 + 21 =
        // -75 and the text box begins at 40 - 110 = -70, which leaves 5 units between them.
        UI::AddImage(*item, "Icon", ui, icon, {{0.5f, 0.5f}, {-96.0f, 0.0f}, RowIconSize});
        auto* box = UI::AddElement(*item, "Text", {Centre, {40.0f, 0.0f}, {220.0f, RowHeight}});
        auto* text =
            UI::AddLabel(*box, "Text", "", RowFontSize, UI::Ivory, Engine::TextAnchor::MiddleLeft);
        text->SetWordWrap(false);
        panel->Rewards.push_back({type, item, text});
    };
    const auto separator = [&] {
        auto* item =
            UI::AddElement(*stack, "Separator", {Centre, {}, {RowsWidth, SeparatorHeight}});
        UI::AddImage(*item, "Line", ui, "UI_Separator", {Centre, {}, {260.0f, 16.0f}});
        // Separators are listed with the rows so that they can be shown or hidden too. Their text
        // is null, so code walking `Rewards` must check it before writing, and this type occurs
        // twice, so a search by type finds more than one entry.
        panel->Rewards.push_back({UIRewardPanelReward::RewardTypes::Separator, item, nullptr});
    };
    row(UIRewardPanelReward::RewardTypes::Undo, "UI_IconUndo");
    separator();
    row(UIRewardPanelReward::RewardTypes::Destroy, "UI_IconDestroy");
    separator();
    row(UIRewardPanelReward::RewardTypes::Upgrade, "UI_IconUpgrade");
    return panel;
}

Engine::Button* AddWideButton(GameObject& parent, const Engine::SpriteAtlas& ui, const char* name,
                              const char* sprite, float x) {
    auto* face = UI::AddImage(parent, name, ui, sprite, {Centre, {x, 0.0f}, ButtonSize});
    return UI::MakeButton(*face);
}

}  // namespace

void BuildRewardScreen(Game::Menus::UIReward& window, const Engine::SpriteAtlas& ui) {
    GameObject& root = window.GetGameObject();
    const Popup::Content content = Popup::AddContent(root);
    // The backdrop goes on the screen layer so that it also covers the margins outside the safe
    // area, where the panel does not reach.
    Popup::AddBackdrop(*content.screen, ui, "UI_Backdrop");

    auto* panel =
        UI::AddImage(*content.safe, "Panel", ui, "UI_Panel", {Centre, PanelPosition, PanelSize});
    GameObject& body = panel->GetGameObject();
    auto* ribbon =
        UI::AddImage(body, "Ribbon", ui, "UI_Ribbon", {Centre, RibbonPosition, RibbonSize});
    auto* title =
        UI::AddElement(ribbon->GetGameObject(), "Title", {Centre, {0.0f, 4.0f}, {300.0f, 50.0f}});
    UI::AddLabel(*title, "Text", "Reward", 34.0f, UI::Ink);

    // The artifact, score and record panels occupy the same rectangle, so the window needs these
    // pointers to choose between them.
    window.PanelArtifact = BuildArtifactPanel(body, ui);
    window.PanelScore = BuildScorePanel(body, ui, "PanelScore", "Score reached",
                                        Game::Menus::UIReward::States::Score);
    window.PanelRecord = BuildScorePanel(body, ui, "PanelRecord", "New record",
                                         Game::Menus::UIReward::States::Record);
    window.PanelReward = BuildRewardRows(body, ui);

    auto* buttons =
        UI::AddElement(body, "Buttons", {Centre, {0.0f, ButtonsY}, {PanelSize.x, 80.0f}});
    auto* collect = AddWideButton(*buttons, ui, "Collect", "UI_ButtonSecondary", -ButtonsX);
    UI::AddLabel(collect->GetGameObject(), "Text", "Collect", ButtonFontSize, UI::Ink);
    auto* collectX = AddWideButton(*buttons, ui, "CollectX", "UI_ButtonPrimary", ButtonsX);
    UI::AddImage(collectX->GetGameObject(), "Play", ui, "UI_IconPlay",
                 {Centre, {-44.0f, 0.0f}, {34.0f, 34.0f}});
    auto* multiplierBox = UI::AddElement(collectX->GetGameObject(), "Multiplier",
                                         {Centre, {22.0f, 0.0f}, {110.0f, 50.0f}});
    // `ButtonCollect` belongs to the collect-X button, the one with the multiplier, and not to the
    // plain collect button beside it.
    window.ButtonCollect =
        collectX->GetGameObject().AddComponent<Game::Menus::UIRewardButtonCollect>();
    window.ButtonCollect->TextMultiplier =
        UI::AddLabel(*multiplierBox, "Text", "", ButtonFontSize + 4.0f, UI::Ivory);
    // The pop sits on the parent of both buttons, so they appear together.
    window.OnShowCollect = UI::AddPop(*buttons, ButtonsDelay);

    // Made after the ribbon because the two overlap: the button starts at x = 184, while the
    // ribbon reaches 200. Created earlier, its corner would be covered.
    auto* close =
        UI::AddImage(body, "Close", ui, "UI_ButtonClose", {Centre, ClosePosition, CloseSize});
    auto* closeButton = UI::MakeButton(*close);

    // The listeners copy this plain pointer, so the window has to stay alive as long as its
    // buttons can be pressed.
    auto* screen = &window;
    closeButton->OnClick().AddListener([screen] { screen->OnClickClose(); });
    collect->OnClick().AddListener([screen] { screen->OnClickCollect(); });
    collectX->OnClick().AddListener([screen] { screen->OnClickCollectX(); });

    // One sequencer serves both showing and hiding, so a change to it affects both.
    auto* fade = Popup::AddFade(root, WindowFade);
    window.SetOnShow(fade);
    window.SetOnHide(fade);
}

}  // namespace Prefabs::Main
