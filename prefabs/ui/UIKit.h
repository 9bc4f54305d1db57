#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "windows/animations/AnimatorSequencer.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SpriteAtlas;
}  // namespace Engine

// Building blocks of the windows, in canvas units of the 540 × 960 reference. Every window
// builds its elements from these, so all of them share one look.
namespace Prefabs::UI {

// Text colours of the kit.
inline constexpr Engine::Color Ivory{0.98f, 0.95f, 0.86f, 1.0f};
inline constexpr Engine::Color Gold{0.96f, 0.82f, 0.48f, 1.0f};
inline constexpr Engine::Color Ink{0.23f, 0.16f, 0.08f, 1.0f};

// Where an element sits in its parent: anchors and pivot at one normalised point, the pivot
// offset by position.
struct Place {
    Engine::Vector2 anchor{0.5f, 0.5f};
    Engine::Vector2 position{};
    Engine::Vector2 size{100.0f, 100.0f};
};

Engine::GameObject* AddElement(Engine::GameObject& parent, const char* name, const Place& place);
// An image of one sprite of the atlas; it does not catch the pointer unless made a button.
Engine::Image* AddImage(Engine::GameObject& parent, const char* name,
                        const Engine::SpriteAtlas& atlas, const char* sprite, const Place& place);
// A label in the display face, filling its parent unless a place is given.
Engine::Text* AddLabel(Engine::GameObject& parent, const char* name, const std::string& text,
                       float fontSize, Engine::Color color,
                       Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// The object's canvas group, added if it has none.
Engine::CanvasGroup& EnsureGroup(Engine::GameObject& object);
// Makes the image a button whose press darkens it.
Engine::Button* MakeButton(Engine::Image& image);

// The state "Play" on a new animator of the object: a short bounce of its scale (a flash of
// the button or the score); under reduced motion a dip of its canvas group's alpha.
Engine::Animator* AddBlink(Engine::GameObject& object, float scale = 1.18f, float length = 0.3f);

// A sequencer step that pops its object in (scale from 0 with an overshoot) and out again,
// from whatever scale it has, so that showing a shown object or hiding a hidden one changes
// nothing; under reduced motion it fades the object's canvas group in and out at full size.
// Hidden objects are inactive.
class PopStep final : public Frame::Animations::AnimatorSequencerStep {
public:
    PopStep() = default;
    PopStep(const PopStep&) = delete;

    float Duration() const { return mDuration; }
    void SetDuration(float seconds) { mDuration = seconds; }

    std::shared_ptr<Frame::Animations::IStep> GetStep() override;

private:
    float mDuration = 0.25f;
};

// An animator sequencer on the object with one pop step.
Frame::Animations::AnimatorSequencer* AddPop(Engine::GameObject& object, float offset = 0.0f);

}  // namespace Prefabs::UI
