/*
 * Builds two screens, each on its own camera-space canvas: the base screen with its sound and
 * motion switches, and the message bubble. Both builders create the object, add the window
 * component, then fill in its fields and route the controls' events to its Click methods. The
 * returned window sits on the new root object, and the handlers capture it as a plain pointer, so
 * they rely on it living as long as its controls.
 */
#include "prefabs/game/BaseScreens.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/utils/UIOffsetPlatform.h"
#include "prefabs/game/ScreenLayout.h"
#include "prefabs/ui/UIKit.h"
#include "screens/UIBase.h"
#include "screens/UIMessage.h"

namespace Prefabs::Main {
namespace {

namespace L = Layout;

// Inset of the message's text: clear of the mark on the left.
constexpr float MessageTextLeft = 96.0f;
constexpr float MessageTextRight = 28.0f;

// The camera may be null, as it is for the message screen.
Engine::Canvas* AddCanvas(Engine::GameObject& object, Engine::Camera* camera, int order) {
    auto* canvas = object.AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(order);
    return canvas;
}

// A round switch at the top right, on at first. The off look is always drawn; the on look covers
// it while the switch is on.
Engine::Toggle* AddSwitch(Engine::GameObject& parent, const Engine::SpriteAtlas& atlas,
                          const char* name, const char* offSprite, const char* onSprite,
                          Engine::Vector2 position) {
    auto* off = UI::AddImage(parent, name, atlas, offSprite,
                             {L::TopRightAnchor, position, L::SoundToggleSize});
    // The off look carries the Toggle, so it is the image that has to catch the presses. The on
    // look is its child and moves with it when the offset is applied.
    off->SetRaycastTarget(true);
    // Down with the header on the notched phones.
    off->GetGameObject().AddComponent<Platform::Utils::UIOffsetPlatform>()->SetVerticalOffsetTarget(
        static_cast<int>(position.y) + L::NotchedHeaderOffset);
    auto* on = UI::AddImage(off->GetGameObject(), "On", atlas, onSprite,
                            {L::CentreAnchor, {}, L::SoundToggleSize});
    auto* toggle = off->GetGameObject().AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(off);
    toggle->SetGraphic(on);
    // Sets the first state without raising the change event, so building a switch doesn't count as
    // a click.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}

}  // namespace

Game::Menus::UIBase* BuildBaseScreen(Engine::Camera* camera, const Engine::SpriteAtlas& atlas) {
    auto* object = Engine::GameObject::Create("UI.Base");
    AddCanvas(*object, camera, L::BaseOrder);
    auto* window = object->AddComponent<Game::Menus::UIBase>();
    window->SoundsTogle = AddSwitch(*object, atlas, "SoundToggle", "UI_SoundOff", "UI_SoundOn",
                                    L::SoundTogglePosition);
    // The value is the switch's new state, true for on.
    window->SoundsTogle->OnValueChanged().AddListener(
        [window](bool value) { window->ClickToggleSound(value); });
    window->MotionToggle = AddSwitch(*object, atlas, "MotionToggle", "UI_MotionOff", "UI_MotionOn",
                                     L::MotionTogglePosition);
    window->MotionToggle->OnValueChanged().AddListener(
        [window](bool value) { window->ClickToggleMotion(value); });
    return window;
}

Game::Menus::UIMessage* BuildMessageScreen(const Engine::SpriteAtlas& atlas) {
    auto* object = Engine::GameObject::Create("UI.Message");
    // Its router has no camera: the message is drawn over everything.
    AddCanvas(*object, nullptr, L::WindowOrder);
    auto* window = object->AddComponent<Game::Menus::UIMessage>();

    auto* bubble = UI::AddImage(*object, "Bubble", atlas, "UI_MessageBubble",
                                {L::CentreAnchor, {}, L::MessageSize});
    // The whole bubble is the button, so a press anywhere on it closes the message.
    auto* button = UI::MakeButton(*bubble);
    button->OnClick().AddListener([window] { window->ClickClose(); });
    auto* sequencer = UI::AddPop(bubble->GetGameObject());
    // One sequencer serves both directions, so a change to the pop affects showing and hiding
    // alike.
    window->SetOnShow(sequencer);
    window->SetOnHide(sequencer);
    auto* text = UI::AddLabel(bubble->GetGameObject(), "Text", "", L::MessageFontSize, UI::Ivory);
    // The insets count from the bubble, whose child the text is: it is 96 + 28 = 124 narrower than
    // the bubble and pops along with it.
    Engine::EnsureRectTransform(text->GetGameObject())
        .Stretch(MessageTextLeft, 14.0f, MessageTextRight, 14.0f);
    window->Message = text;
    return window;
}

}  // namespace Prefabs::Main
