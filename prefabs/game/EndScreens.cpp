/*
 * Builds the contents of three windows in code: images, labels and buttons are hung below the
 * window passed in, the parts that change during play are written into its public fields, and
 * clicks are routed back to its handlers. Small helpers make the repeated parts. The win and
 * continue screens follow one path of backdrop, panel, ribbon, contents, buttons and fade, while
 * the home screen has neither panel nor fade. Score texts and artifact pictures start empty and
 * are reached later through the window's fields.
 */
#include "prefabs/game/EndScreens.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "prefabs/game/PopupParts.h"
#include "prefabs/ui/UIKit.h"
#include "screens/UIContinue.h"
#include "screens/UIHome.h"
#include "screens/UIShopItemTimer.h"
#include "screens/UIWin.h"

namespace Prefabs::Main {
namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Top{0.5f, 1.0f};
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr float WindowFade = 0.25f;

// ---- home ----
constexpr Vector2 LogoPosition{0.0f, -150.0f};
constexpr Vector2 LogoSize{450.0f, 100.0f};
constexpr Vector2 BestPosition{0.0f, -250.0f};
constexpr Vector2 BestSize{300.0f, 80.0f};
constexpr Vector2 HomeMedallionPosition{0.0f, 30.0f};
constexpr Vector2 HomeMedallionSize{220.0f, 220.0f};
constexpr Vector2 HomeArtifactSize{150.0f, 150.0f};
constexpr Vector2 PlayPosition{0.0f, -300.0f};
constexpr Vector2 PlaySize{280.0f, 90.0f};
constexpr Vector2 CrownPosition{48.0f, -48.0f};
constexpr Vector2 CrownButtonSize{66.0f, 66.0f};
constexpr Vector2 CrownSize{44.0f, 33.0f};

// ---- win ----
constexpr Vector2 WinPanelSize{480.0f, 600.0f};
// The panel is 600 high, so its top edge is at 300; the ribbon's centre lies 8 units below that
// and, being 84 high, the ribbon stands 34 units above the panel. A change of panel height has to
// move this too.
constexpr Vector2 WinRibbonPosition{0.0f, 292.0f};
constexpr Vector2 RibbonSize{400.0f, 84.0f};
constexpr Vector2 WinMedallionPosition{0.0f, 110.0f};
constexpr Vector2 WinMedallionSize{190.0f, 190.0f};
constexpr Vector2 WinArtifactSize{130.0f, 130.0f};
constexpr Vector2 WinCrownPosition{-196.0f, 252.0f};

// ---- continue ----
constexpr Vector2 ContinuePanelSize{470.0f, 560.0f};
constexpr Vector2 ContinueRibbonPosition{0.0f, 270.0f};
constexpr Vector2 RingPosition{0.0f, 80.0f};
constexpr Vector2 RingSize{200.0f, 200.0f};
constexpr Vector2 BarPosition{0.0f, -50.0f};
constexpr Vector2 BarSize{300.0f, 30.0f};
// Smaller than BarSize by 11 units both ways, which leaves 5.5 units of the track showing around a
// full bar.
constexpr Vector2 FillSize{289.0f, 19.0f};
constexpr Vector2 ClosePosition{206.0f, 246.0f};
constexpr Vector2 CloseSize{60.0f, 60.0f};

// Puts a one-line text in a box placed from the parent's centre and returns the label, so the
// caller can keep or adjust it. With wrapping off, a long score overruns the box instead of
// breaking in two.
Engine::Text* AddBox(GameObject& parent, const char* name, const char* text, Vector2 position,
                     Vector2 size, float fontSize, Engine::Color colour) {
    auto* box = UI::AddElement(parent, name, {Centre, position, size});
    auto* label = UI::AddLabel(*box, "Text", text, fontSize, colour);
    label->SetWordWrap(false);
    return label;
}

// A wide button with a caption; returns the button.
Engine::Button* AddButton(GameObject& parent, const Engine::SpriteAtlas& ui, const char* name,
                          const char* sprite, const char* caption, Vector2 position, Vector2 size,
                          float fontSize) {
    auto* face = UI::AddImage(parent, name, ui, sprite, {Centre, position, size});
    UI::AddLabel(face->GetGameObject(), "Text", caption, fontSize, UI::Ivory);
    return UI::MakeButton(*face);
}

// The round crown button that opens the leaderboard.
Engine::Button* AddCrown(GameObject& parent, const Engine::SpriteAtlas& ui, Vector2 anchor,
                         Vector2 position) {
    auto* base =
        UI::AddImage(parent, "Crown", ui, "UI_BoosterButton", {anchor, position, CrownButtonSize});
    UI::AddImage(base->GetGameObject(), "Icon", ui, "UI_Crown", {Centre, {0.0f, 2.0f}, CrownSize});
    return UI::MakeButton(*base);
}

// Makes a medallion with an empty picture on it and returns the picture; no sprite is set here, so
// that is left to whoever holds the window's field. The picture is a child of the plate and keeps
// its centre wherever the plate goes.
Engine::Image* AddArtifact(GameObject& parent, const Engine::SpriteAtlas& ui, Vector2 position,
                           Vector2 medallion, Vector2 artifact) {
    auto* plate =
        UI::AddImage(parent, "Medallion", ui, "UI_Medallion", {Centre, position, medallion});
    auto* image = UI::AddElement(plate->GetGameObject(), "Artifact", {Centre, {}, artifact})
                      ->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// One fade component serves both directions, so showing and hiding take the same time and share
// the same state.
void FadeWindow(Frame::Routing::Window& window) {
    auto* fade = Popup::AddFade(window.GetGameObject(), WindowFade);
    window.SetOnShow(fade);
    window.SetOnHide(fade);
}

}  // namespace

// The logo and the plaque hang from the top edge while the medallion and the play button are
// placed from the centre, so a taller screen widens the gap between the two groups.
void BuildHomeScreen(Game::Menus::UIHome& window, const Engine::SpriteAtlas& ui) {
    // Over the wall of rocks that stands between games.
    GameObject& root = *Popup::AddContent(window.GetGameObject()).safe;
    UI::AddImage(root, "Logo", ui, "UI_Logo", {Top, LogoPosition, LogoSize});

    auto* best = UI::AddImage(root, "Best", ui, "UI_ScoreHeader", {Top, BestPosition, BestSize});
    auto* caption =
        UI::AddElement(best->GetGameObject(), "Caption", {Top, {0.0f, 8.0f}, {200.0f, 30.0f}});
    UI::AddLabel(*caption, "Text", "BEST", 22.0f, UI::Gold);
    auto* score =
        UI::AddElement(best->GetGameObject(), "Score", {Centre, {0.0f, -4.0f}, {220.0f, 44.0f}});
    window.TextScore = UI::AddLabel(*score, "Text", "", 36.0f, UI::Ivory);
    window.TextScore->SetWordWrap(false);
    // Added to the plaque and not to the score, so the caption and the digits pop together with
    // it.
    window.OnScore = UI::AddPop(best->GetGameObject());

    window.ImageArtifact =
        AddArtifact(root, ui, HomeMedallionPosition, HomeMedallionSize, HomeArtifactSize);

    // The listeners run long after this call has returned, so they hold a copy of the window's
    // address; the window must live as long as its buttons can be clicked.
    auto* screen = &window;
    AddCrown(root, ui, TopLeft, CrownPosition)->OnClick().AddListener([screen] {
        screen->ClickCrown();
    });
    auto* play =
        AddButton(root, ui, "Play", "UI_ButtonPrimary", "PLAY", PlayPosition, PlaySize, 40.0f);
    play->OnClick().AddListener([screen] { screen->ClickPlay(); });
    // The home screen comes and goes at once: the game screen follows it without a pause.
}

void BuildWinScreen(Game::Menus::UIWin& window, const Engine::SpriteAtlas& ui) {
    const Popup::Content content = Popup::AddContent(window.GetGameObject());
    // The backdrop goes on the screen part, so that the dimming reaches the display's edges, while
    // the panel goes on the safe part, where its controls stay reachable.
    Popup::AddBackdrop(*content.screen, ui, "UI_Backdrop");
    auto* panel = UI::AddImage(*content.safe, "Panel", ui, "UI_Panel", {Centre, {}, WinPanelSize});
    GameObject& body = panel->GetGameObject();
    auto* ribbon =
        UI::AddImage(body, "Ribbon", ui, "UI_Ribbon", {Centre, WinRibbonPosition, RibbonSize});
    AddBox(ribbon->GetGameObject(), "Title", "Well played", {0.0f, 4.0f}, {300.0f, 50.0f}, 34.0f,
           UI::Ink);

    UI::AddImage(body, "Rays", ui, "UI_Rays", {Centre, WinMedallionPosition, {300.0f, 300.0f}});
    window.ImageArtifact =
        AddArtifact(body, ui, WinMedallionPosition, WinMedallionSize, WinArtifactSize);
    // The texts are stacked without overlap: the caption spans -11 to -45, the score -45 to -115,
    // the best -117 to -147, and the replay button starts at -158. Enlarging one box means
    // shifting those below it.
    AddBox(body, "Caption", "SCORE", {0.0f, -28.0f}, {300.0f, 34.0f}, 26.0f, UI::Gold);
    window.TextScore = AddBox(body, "Score", "", {0.0f, -80.0f}, {420.0f, 70.0f}, 60.0f, UI::Ivory);
    window.TextBest = AddBox(body, "Best", "", {0.0f, -132.0f}, {420.0f, 30.0f}, 24.0f, UI::Gold);

    auto* screen = &window;
    AddCrown(body, ui, Centre, WinCrownPosition)->OnClick().AddListener([screen] {
        screen->ClickCrown();
    });
    auto* replay = AddButton(body, ui, "Replay", "UI_ButtonPrimary", "PLAY AGAIN", {0.0f, -200.0f},
                             {260.0f, 84.0f}, 32.0f);
    replay->OnClick().AddListener([screen] { screen->ClickReplay(); });
    FadeWindow(window);
}

void BuildContinueScreen(Game::Menus::UIContinue& window, const Engine::SpriteAtlas& ui) {
    const Popup::Content content = Popup::AddContent(window.GetGameObject());
    Popup::AddBackdrop(*content.screen, ui, "UI_Backdrop");
    auto* panel =
        UI::AddImage(*content.safe, "Panel", ui, "UI_Panel", {Centre, {}, ContinuePanelSize});
    GameObject& body = panel->GetGameObject();
    auto* ribbon =
        UI::AddImage(body, "Ribbon", ui, "UI_Ribbon", {Centre, ContinueRibbonPosition, RibbonSize});
    AddBox(ribbon->GetGameObject(), "Title", "Continue?", {0.0f, 4.0f}, {300.0f, 50.0f}, 34.0f,
           UI::Ink);

    // Centred on the panel without an offset, so the positions of its children are panel positions
    // as well. The countdown component sits on this box and gets pointers to the digits and the
    // fill made below.
    auto* timerObject = UI::AddElement(body, "Timer", {Centre, {}, {ContinuePanelSize.x, 300.0f}});
    auto* timer = timerObject->AddComponent<Game::Menus::UIShopItemTimer>();
    UI::AddImage(*timerObject, "Ring", ui, "UI_TimerRing", {Centre, RingPosition, RingSize});
    timer->TextSeconds =
        AddBox(*timerObject, "Seconds", "9", RingPosition, {160.0f, 110.0f}, 96.0f, UI::Gold);
    UI::AddImage(*timerObject, "Track", ui, "UI_TimerTrack", {Centre, BarPosition, BarSize});
    auto* fill =
        UI::AddImage(*timerObject, "Fill", ui, "UI_TimerFill", {Centre, BarPosition, FillSize});
    // A filled image is cut off at its fill amount while its rectangle keeps its size, so the bar
    // shortens without squeezing the sprite.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    timer->Progress = fill;
    window.Timer = timer;

    // AddBox turns wrapping off, so it is turned on again for this longer text; a line wider than
    // 420 units then breaks in addition to the break written in the string.
    auto* line = AddBox(body, "Offer", "Watch a video to take back\nyour last move",
                        {0.0f, -110.0f}, {420.0f, 40.0f}, 21.0f, UI::Ivory);
    line->SetWordWrap(true);

    auto* screen = &window;
    // Built by hand because AddButton centres its caption, and here an icon needs room on the
    // left. The icon ends at -96 + 20 = -76 and the caption's box begins at 22 - 95 = -73, so they
    // miss each other by 3 units.
    auto* watch = UI::AddImage(body, "Continue", ui, "UI_ButtonPrimary",
                               {Centre, {0.0f, -195.0f}, {290.0f, 88.0f}});
    UI::AddImage(watch->GetGameObject(), "Play", ui, "UI_IconPlay",
                 {Centre, {-96.0f, 0.0f}, {40.0f, 40.0f}});
    AddBox(watch->GetGameObject(), "Caption", "CONTINUE", {22.0f, 0.0f}, {190.0f, 50.0f}, 32.0f,
           UI::Ivory);
    UI::MakeButton(*watch)->OnClick().AddListener([screen] { screen->OnClickContinue(); });

    auto* close =
        UI::AddImage(body, "Close", ui, "UI_ButtonClose", {Centre, ClosePosition, CloseSize});
    UI::MakeButton(*close)->OnClick().AddListener([screen] { screen->OnClickClose(); });
    FadeWindow(window);
}

}  // namespace Prefabs::Main
