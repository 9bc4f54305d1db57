/*
 * Assembles popup pieces by creating child objects and attaching components, keeping no state
 * between calls. A window's builder gets two layers from AddContent, hangs a backdrop on the
 * screen layer and its panel on the safe one, and can add motes or a scrolling list inside.
 * AddFade puts a fade on an object and hands back the sequencer for the window to play. The
 * content canvas and the motes derive their sorting orders from the same sum, so the two must
 * change together.
 */
#include "prefabs/game/PopupParts.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "prefabs/game/ScreenLayout.h"
#include "prefabs/ui/UIKit.h"
#include "prefabs/ui/VerticalStack.h"
#include "sdk/overlay/BannerStrip.h"
#include "windows/animations/AnimatorSequencer.h"
#include "windows/animations/AnimatorSequencerFade.h"

namespace Prefabs::Main::Popup {

ScrollingRows AddScrollingRows(Engine::GameObject& viewport, float rowWidth, float spacing) {
    viewport.AddComponent<Engine::RectMask2D>();
    // An unseen surface under the rows: the rows' own images take no presses, and a drag that
    // starts on one must land on the scroll view rather than on the panel behind it.
    auto* surface = viewport.AddComponent<Engine::Image>();
    surface->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    surface->SetRaycastTarget(true);
    auto* scroll = viewport.AddComponent<Engine::ScrollRect>();
    auto* rows = UI::AddElement(viewport, "Rows", {{0.5f, 1.0f}, {}, {rowWidth, 0.0f}});
    auto& rowsRect = Engine::EnsureRectTransform(*rows);
    // Anchor and pivot both sit at the top centre, so the column starts on the viewport's top edge
    // and gains height downwards only. With a centred pivot, half of any added height would go
    // above that edge.
    rowsRect.SetPivot({0.5f, 1.0f});
    rows->AddComponent<UI::VerticalStack>()->Spacing = spacing;
    scroll->SetContent(&rowsRect);
    return {scroll, rows};
}

Content AddContent(Engine::GameObject& root) {
    auto* content = Engine::GameObject::Create("Content", &root);
    Engine::EnsureRectTransform(*content).Stretch();
    auto* canvas = content->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(Layout::WindowOrder + ContentOrderAbove);
    // The whole screen first, so that the backdrops draw under the panel.
    auto* screen = Engine::GameObject::Create("Screen", content);
    Engine::EnsureRectTransform(*screen).Stretch();
    auto* safe = Engine::GameObject::Create("Safe", content);
    auto* frame = safe->AddComponent<Engine::SafeFrame>();
    frame->SetMinimumSize(Layout::Reference);
    // Passed as a function, not a number, so the frame can ask for the strip's height after the
    // popup is built instead of keeping the value from build time.
    frame->SetReservedBottom([] { return Sdk::Overlay::BannerStrip::StripHeight(); });
    return {screen, safe};
}

Engine::GameObject* AddBackdrop(Engine::GameObject& parent, const Engine::SpriteAtlas& ui,
                                const char* sprite) {
    auto* object = Engine::GameObject::Create(sprite, &parent);
    // Wider and taller than any screen shape the canvas is fitted to.
    Engine::EnsureRectTransform(*object).Stretch(-600.0f, -600.0f, -600.0f, -600.0f);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(ui.GetSprite(sprite));
    image->SetRaycastTarget(true);
    return object;
}

Engine::ParticleSystemRenderer* AddMotes(Engine::GameObject& parent, const char* name,
                                         const Engine::SpriteAtlas& ui, float radius,
                                         Engine::Color colour) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object);
    auto& settings = object->AddComponent<Engine::ParticleSystem>()->Main();
    settings.duration = 4.0f;
    settings.looping = true;
    settings.ambient = true;
    settings.playOnAwake = true;
    // Room for the busiest moment: 12 a second living at most 3.2 seconds is about 39, and the
    // burst of 14 makes 53. The burst comes back with each 4 second loop, when the previous one
    // has already died out. Raise this along with the rate, the lifetime or the burst.
    settings.maxParticles = 60;
    settings.lifetimeMin = 1.6f;
    settings.lifetimeMax = 3.2f;
    settings.speedMin = 18.0f;
    settings.speedMax = 46.0f;
    settings.sizeMin = 6.0f;
    settings.sizeMax = 16.0f;
    settings.direction = 90.0f;
    settings.spread = 120.0f;
    settings.radius = radius;
    settings.rateOverTime = 12.0f;
    settings.bursts = {{0.0f, 14}};
    settings.startColor = colour;
    // The same colour at zero alpha, so a mote fades out without shifting in hue.
    settings.endColor = {colour.r, colour.g, colour.b, 0.0f};
    settings.endSizeMultiplier = 0.4f;
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSprite(ui.GetSprite("UI_Mote"));
    renderer->SetMaterialColor({1.0f, 1.0f, 1.0f, 1.0f});
    // One above the order AddContent gives its canvas; with a lower one the motes would go behind
    // the panel.
    renderer->SetSortingOrder(Layout::WindowOrder + ContentOrderAbove + 1);
    return renderer;
}

Frame::Animations::AnimatorSequencer* AddFade(Engine::GameObject& object, float duration,
                                              Engine::ParticleSystemRenderer* motes) {
    auto* group = object.GetComponent<Engine::CanvasGroup>();
    // A group already on the object is reused, while the fade and the sequencer are added anew on
    // each call.
    if (group == nullptr) {
        group = object.AddComponent<Engine::CanvasGroup>();
    }
    auto* fade = object.AddComponent<Frame::Animations::AnimatorSequencerFade>();
    fade->SetGroup(group);
    fade->SetDuration(duration);
    fade->SetParticle(motes);
    return object.AddComponent<Frame::Animations::AnimatorSequencer>();
}

}  // namespace Prefabs::Main::Popup
