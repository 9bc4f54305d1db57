/*
 * Makes the parts that the ad overlays are put together from: a root canvas, and child elements
 * that carry an image, a text or a button. The helpers build on one another, so a button is an
 * element with an image that takes the presses and a text child on top. Callers position the
 * elements themselves afterwards.
 */
#include "sdk/overlay/detail/OverlayUi.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Sdk::Overlay::Ui {

Engine::GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    auto* object = Engine::GameObject::Create(name);
    // The root outlives scene changes, so an overlay built once can be shown again in a later
    // scene.
    Engine::GameObject::DontDestroyOnLoad(*object);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(Reference);
    canvas->SetMatchWidthOrHeight(MatchWidthOrHeight);
    object->SetActive(false);
    return object;
}

Engine::GameObject* CreateElement(const std::string& name, Engine::GameObject& parent) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    return object;
}

Engine::Image* AddImage(Engine::GameObject& object, Engine::Color color, bool raycastTarget) {
    auto* image = object.AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

// The text gets a child of its own, stretched over the parent, so the parent can carry an image as
// well. It ignores raycasts, which lets a press on the letters reach the graphic behind them.
Engine::Text* AddText(Engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size) {
    auto* object = CreateElement(name, parent);
    Engine::EnsureRectTransform(*object).Stretch();
    auto* label = object->AddComponent<Engine::Text>();
    label->SetFontSize(size);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

Engine::Button* AddButton(Engine::GameObject& parent, const std::string& name,
                          const std::string& label, Engine::Color color,
                          std::function<void()> onClick) {
    auto* object = CreateElement(name, parent);
    // This image must take raycasts: the label does not, so without it the button would have
    // nothing to press.
    auto* image = AddImage(*object, color, true);
    AddText(*object, "Label", label, 30.0f);
    auto* button = object->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->OnClick().AddListener(std::move(onClick));
    return button;
}

}  // namespace Sdk::Overlay::Ui
