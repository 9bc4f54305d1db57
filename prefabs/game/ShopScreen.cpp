#include <algorithm>
#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "prefabs/game/EndScreens.h"
#include "prefabs/game/PopupParts.h"
#include "prefabs/ui/UIAtlas.h"
#include "prefabs/ui/UIKit.h"
#include "prefabs/ui/VerticalStack.h"
#include "screens/UIShop.h"
#include "screens/UIShopItem.h"
#include "screens/UIShopItemTimer.h"

namespace Prefabs::Main {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Game::Menus::UIShopItem;
using Game::Menus::UIShopItemTimer;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Top{0.5f, 1.0f};
constexpr Vector2 PanelSize{490.0f, 700.0f};
// The close button sits on the panel's top right corner.
constexpr Vector2 ClosePosition{-31.0f, -32.0f};
constexpr Vector2 CloseSize{60.0f, 60.0f};
constexpr Vector2 ViewportPosition{0.0f, -10.0f};
constexpr Vector2 ViewportSize{450.0f, 620.0f};
// The panel's frame around the list.
constexpr float PanelChrome = PanelSize.y - ViewportSize.y;
constexpr float RowWidth = 440.0f;
constexpr float RowSpacing = 10.0f;
constexpr float WindowFade = 0.25f;
// The kit's pieces are drawn at twice the canvas units, and the rows size their images to the
// sprites' own pixels: the images sit in holders at half scale.
constexpr float ArtScale = 0.5f;

// Keeps the panel no taller than its rows need, up to its full height: a short shop is a short
// panel; a long one scrolls.
class PanelFit final : public Engine::Behaviour {
public:
    Engine::RectTransform* Panel = nullptr;
    Engine::RectTransform* Viewport = nullptr;
    Engine::RectTransform* Rows = nullptr;

    PanelFit() = default;
    PanelFit(const PanelFit&) = default;

protected:
    void Update() override {
        const float list = std::min(Rows->SizeDelta().y, ViewportSize.y);
        Viewport->SetSizeDelta({ViewportSize.x, list});
        Panel->SetSizeDelta({PanelSize.x, list + PanelChrome});
    }
};

// An image that a row gives its sprite, and with it its natural size, in a half-scale holder.
Engine::Image* AddSized(GameObject& parent, const char* name, Vector2 position) {
    auto* holder = UI::AddElement(parent, name, {Centre, position, {0.0f, 0.0f}});
    holder->GetTransform().SetLocalScale({ArtScale, ArtScale, 1.0f});
    auto* image =
        UI::AddElement(*holder, "Image", {Centre, {}, {0.0f, 0.0f}})->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* AddText(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                      float fontSize, Engine::Color colour,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    auto* box = UI::AddElement(parent, name, {Centre, position, size});
    auto* text = UI::AddLabel(*box, "Text", "", fontSize, colour, alignment);
    text->SetRichText(true);
    return text;
}

UIShopItem* AddRow(GameObject& parent, const Engine::SpriteAtlas& ui, const char* name,
                   float height, const char* plate) {
    auto* row = UI::AddElement(parent, name, {Centre, {}, {RowWidth, height}});
    if (plate != nullptr) {
        UI::AddImage(*row, "Plate", ui, plate, {Centre, {}, {RowWidth, height}});
    }
    auto* item = row->AddComponent<UIShopItem>();
    item->Atlas = UI::Atlas().get();
    return item;
}

// A row's button: it forwards the press to its own row, also in the copies the list makes of
// the row's template (a listener added to the template would reach the template's row).
class RowButton final : public Engine::Button {
public:
    UIShopItem* Row = nullptr;

    RowButton() = default;
    RowButton(const RowButton&) = default;

    void OnPointerClick() override {
        Engine::Button::OnPointerClick();
        if (Row != nullptr) {
            Row->OnClick();
        }
    }

protected:
    void OnCloned(const Engine::CloneMap& map) override {
        Engine::Button::OnCloned(map);
        Row = map.Map(Row);
    }
};

// The row's buttons: both forward the press to the row, whose offer decides.
void AddButtons(UIShopItem& item, Vector2 position, float fontSize) {
    GameObject& row = item.GetGameObject();
    item.ButtonEnabled = AddSized(row, "ButtonEnabled", position);
    item.ButtonDisabled = AddSized(row, "ButtonDisabled", position);
    for (Engine::Image* face : {item.ButtonEnabled, item.ButtonDisabled}) {
        face->SetRaycastTarget(true);
        auto* button = face->GetGameObject().AddComponent<RowButton>();
        button->SetTargetGraphic(face);
        button->Row = &item;
    }
    item.TextPriceEnabled =
        AddText(row, "PriceEnabled", position, {110.0f, 60.0f}, fontSize, UI::Ink);
    item.TextPriceDisabled = AddText(row, "PriceDisabled", position, {110.0f, 60.0f}, fontSize,
                                     {0.2f, 0.22f, 0.23f, 1.0f});
}

UIShopItem* BuildTitle(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* item = AddRow(parent, ui, "Item.Title", 64.0f, nullptr);
    item->Title = AddSized(item->GetGameObject(), "Title", {});
    return item;
}

// The continue shop's countdown: its seconds and a bar.
UIShopItem* BuildTimer(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* item = AddRow(parent, ui, "Item.Timer", 96.0f, "UI_PanelDark");
    GameObject& row = item->GetGameObject();
    auto* timer = row.AddComponent<UIShopItemTimer>();
    AddText(row, "Caption", {-110.0f, 18.0f}, {200.0f, 30.0f}, 20.0f, UI::Gold)
        ->SetText("Time left");
    timer->TextSeconds = AddText(row, "Seconds", {120.0f, 2.0f}, {120.0f, 60.0f}, 50.0f, UI::Ivory);
    UI::AddImage(row, "Track", ui, "UI_TimerTrack", {Centre, {-60.0f, -18.0f}, {260.0f, 24.0f}});
    auto* fill =
        UI::AddImage(row, "Fill", ui, "UI_TimerFill", {Centre, {-60.0f, -18.0f}, {250.0f, 15.0f}});
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    timer->Progress = fill;
    item->Timer = timer;
    return item;
}

// The offer's end in days, hours, minutes and seconds, with blinking separators.
UIShopItemTimer* AddClock(GameObject& row, Vector2 position) {
    auto* clock = UI::AddElement(row, "Clock", {Centre, position, {260.0f, 28.0f}});
    auto* timer = clock->AddComponent<UIShopItemTimer>();
    AddText(*clock, "Caption", {-80.0f, 0.0f}, {120.0f, 28.0f}, 17.0f, UI::Gold,
            Engine::TextAnchor::MiddleRight)
        ->SetText("ends in");
    const float fieldsX[] = {-2.0f, 36.0f, 74.0f, 112.0f};
    Engine::Text** fields[] = {&timer->TextDays, &timer->TextHours, &timer->TextMinutes,
                               &timer->TextSeconds};
    for (int i = 0; i < 4; ++i) {
        *fields[i] = AddText(*clock, "Field", {fieldsX[i], 0.0f}, {34.0f, 28.0f}, 19.0f, UI::Ivory);
        if (i > 0) {
            auto* dot = AddText(*clock, "Dots", {fieldsX[i] - 19.0f, 1.0f}, {8.0f, 28.0f}, 19.0f,
                                UI::Ivory);
            dot->SetText(":");
            timer->Dots.push_back(dot->GetGameObject().Parent());
        }
    }
    return timer;
}

// A video offer: the "free offer" title over the plate, the booster's picture, its texts, the
// time it still runs and the watch button.
UIShopItem* BuildHeader(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* item = AddRow(parent, ui, "Item.Header", 200.0f, "UI_PanelDark");
    GameObject& row = item->GetGameObject();
    item->Title = AddSized(row, "Title", {0.0f, 78.0f});
    item->Icon = AddSized(row, "Icon", {-158.0f, -6.0f});
    item->TextTitle = AddText(row, "TextTitle", {40.0f, 38.0f}, {300.0f, 40.0f}, 34.0f, UI::Ivory,
                              Engine::TextAnchor::MiddleLeft);
    item->TextDescription = AddText(row, "TextDescription", {40.0f, 0.0f}, {300.0f, 40.0f}, 17.0f,
                                    UI::Gold, Engine::TextAnchor::MiddleLeft);
    item->TextDescription->SetWordWrap(true);
    item->Timer = AddClock(row, {30.0f, -32.0f});
    AddButtons(*item, {70.0f, -66.0f}, 22.0f);
    return item;
}

// An exchange offer: the picture, the texts and the small button with its caption.
UIShopItem* BuildRegular(GameObject& parent, const Engine::SpriteAtlas& ui) {
    auto* item = AddRow(parent, ui, "Item.Regular", 150.0f, "UI_PanelDark");
    GameObject& row = item->GetGameObject();
    item->Icon = AddSized(row, "Icon", {-158.0f, 0.0f});
    item->TextTitle = AddText(row, "TextTitle", {-10.0f, 26.0f}, {200.0f, 40.0f}, 30.0f, UI::Ivory,
                              Engine::TextAnchor::MiddleLeft);
    item->TextDescription = AddText(row, "TextDescription", {-10.0f, -20.0f}, {200.0f, 50.0f},
                                    17.0f, UI::Gold, Engine::TextAnchor::MiddleLeft);
    item->TextDescription->SetWordWrap(true);
    AddButtons(*item, {150.0f, 0.0f}, 24.0f);
    return item;
}

}  // namespace

void BuildShopScreen(Game::Menus::UIShop& window, const Engine::SpriteAtlas& ui) {
    GameObject& root = window.GetGameObject();
    const Popup::Content content = Popup::AddContent(root);
    auto* backdrop = Popup::AddBackdrop(*content.screen, ui, "UI_Backdrop");
    auto* screen = &window;
    // A press beside the panel is the second close control; it does not tint the backdrop.
    backdrop->AddComponent<Engine::Button>()->OnClick().AddListener(
        [screen] { screen->ClickCloseBack(); });

    auto* panel = UI::AddImage(*content.safe, "Panel", ui, "UI_Panel", {Centre, {}, PanelSize});
    panel->SetRaycastTarget(true);
    GameObject& body = panel->GetGameObject();

    auto* viewport = UI::AddElement(body, "Viewport", {Centre, ViewportPosition, ViewportSize});
    const auto [scroll, rows] = Popup::AddScrollingRows(*viewport, RowWidth, RowSpacing);
    window.List = scroll;
    auto* fit = body.AddComponent<PanelFit>();
    fit->Panel = &panel->GetRectTransform();
    fit->Viewport = &Engine::EnsureRectTransform(*viewport);
    fit->Rows = &Engine::EnsureRectTransform(*rows);
    window.Items = {BuildTitle(*rows, ui), BuildTimer(*rows, ui), BuildHeader(*rows, ui),
                    BuildRegular(*rows, ui)};

    auto* close =
        UI::AddImage(body, "Close", ui, "UI_ButtonClose", {{1.0f, 1.0f}, ClosePosition, CloseSize});
    window.ButtonCloseBlink = UI::AddBlink(close->GetGameObject());
    UI::MakeButton(*close)->OnClick().AddListener([screen] { screen->ClickClose(); });

    auto* fade = Popup::AddFade(root, WindowFade);
    window.SetOnShow(fade);
    window.SetOnHide(fade);
}

}  // namespace Prefabs::Main
