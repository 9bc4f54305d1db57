/*
 * Builds the windows' elements and animates those that pop in and out. AddElement makes the placed
 * rect beneath AddImage, while MakeButton, AddBlink and AddPop add behaviour to objects that
 * already exist. For a pop, PopStep supplies a PopModel, which turns show and hide requests into
 * tweens of a single extent, written as scale or, under reduced motion, as alpha. The model's acts
 * share a generation counter, which decides which of them may still write.
 */
#include "prefabs/ui/UIKit.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "prefabs/ui/UIAtlas.h"
#include "sequencer/Act.h"
#include "sequencer/Easings.h"

namespace Prefabs::UI {
namespace {

// The lowest alpha of the reduced-motion blink, reached at 35% of its length.
constexpr float BlinkStillAlpha = 0.55f;

}  // namespace

Engine::GameObject* AddElement(Engine::GameObject& parent, const char* name, const Place& place) {
    auto* object = Engine::GameObject::Create(name, &parent);
    // With both anchors at one point the size delta is the element's real size. Anchor {0.5, 1},
    // position {0, -52} and height 75 put the centre 52 below the parent's top and the upper edge
    // 14.5 below it.
    auto& rect = Engine::EnsureRectTransform(*object);
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
    return object;
}

Engine::Image* AddImage(Engine::GameObject& parent, const char* name,
                        const Engine::SpriteAtlas& atlas, const char* sprite, const Place& place) {
    auto* image = AddElement(parent, name, place)->AddComponent<Engine::Image>();
    image->SetSprite(atlas.GetSprite(sprite));
    // Otherwise decoration would take presses meant for the elements beneath it; MakeButton turns
    // this back on.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* AddLabel(Engine::GameObject& parent, const char* name, const std::string& text,
                       float fontSize, Engine::Color color, Engine::TextAnchor alignment) {
    auto* object = Engine::GameObject::Create(name, &parent);
    Engine::EnsureRectTransform(*object).Stretch();
    auto* label = object->AddComponent<Engine::Text>();
    label->SetFont(DisplayFont());
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

Engine::CanvasGroup& EnsureGroup(Engine::GameObject& object) {
    auto* group = object.GetComponent<Engine::CanvasGroup>();
    return group != nullptr ? *group : *object.AddComponent<Engine::CanvasGroup>();
}

Engine::Button* MakeButton(Engine::Image& image) {
    image.SetRaycastTarget(true);
    auto* button = image.GetGameObject().AddComponent<Engine::Button>();
    button->SetTargetGraphic(&image);
    return button;
}

Engine::Animator* AddBlink(Engine::GameObject& object, float scale, float length) {
    // The reduced-motion tracks drive alpha, so the object needs a group to carry it.
    EnsureGroup(object);
    auto* animator = object.AddComponent<Engine::Animator>();
    Engine::Animator::State play{"Play", length};
    // With the default scale and length the peak of 1.18 comes at 0.105 s and the return to 1 ends
    // at 0.3 s.
    play.tracks = {{"",
                    Engine::Animator::Property::Scale,
                    {{0.0f, {1, 1, 1}}, {length * 0.35f, {scale, scale, 1}}, {length, {1, 1, 1}}}}};
    // Under reduced motion a brief dip of its light instead of the bounce.
    play.still = {{"",
                   Engine::Animator::Property::Alpha,
                   {{0.0f, {1}}, {length * 0.35f, {BlinkStillAlpha}}, {length, {1}}}},
                  {"", Engine::Animator::Property::Scale, {{0.0f, {1, 1, 1}}}}};
    animator->AddState(play);
    return animator;
}

namespace {

// A show and a hide may overlap (a button wanted again while it still shrinks): the newer one
// takes over and the older one's remaining frames do nothing.
class PopModel final : public Frame::Animations::IStep {
public:
    PopModel(Engine::GameObject& object, Engine::CanvasGroup& group, float offset, float duration)
        : mObject(&object), mGroup(&group), mOffset(offset), mDuration(duration) {}

    std::shared_ptr<Frame::IAct> Show() override {
        auto act = Frame::Act::Sequence();
        Frame::Act::Factory(act, [this]() -> std::shared_ptr<Frame::IAct> {
            // EaseInBack swells past its starting value before it shrinks, so a hide that has just
            // begun can also read 1 or more; mIsHiding keeps it from passing for a shown object.
            if (mObject->ActiveSelf() && !mIsHiding && Extent() >= 1.0f) {
                ++mGeneration;
                return nullptr;
            }
            mIsHiding = false;
            // Picks up where an interrupted hide left off: at 0.4 it grows from 0.4, and a swollen
            // 1.05 is capped to 1. An inactive object starts from 0 whatever scale it carries.
            const float from = mObject->ActiveSelf() ? std::min(Extent(), 1.0f) : 0.0f;
            mObject->SetActive(true);
            return Tween(from, 1.0f, &Frame::Easings::EaseOutBack, ++mGeneration);
        });
        return act;
    }
    std::shared_ptr<Frame::IAct> Hide() override {
        auto act = Frame::Act::Sequence();
        Frame::Act::Factory(act, [this]() -> std::shared_ptr<Frame::IAct> {
            // Raised even when the object is inactive, so that an older act cannot write after
            // this request.
            const int generation = ++mGeneration;
            if (!mObject->ActiveSelf()) {
                return nullptr;
            }
            mIsHiding = true;
            auto hide = Frame::Act::Sequence();
            Frame::Act::Insert(hide,
                               Tween(Extent(), 0.0f, &Frame::Easings::EaseInBack, generation));
            // Deactivation waits for the tween to end. If this hide was generation 5 and a show
            // has since made it 6, the check fails and the object stays active.
            Frame::Act::Action(hide, [this, generation] {
                if (generation == mGeneration) {
                    Hidden();
                }
            });
            return hide;
        });
        return act;
    }
    void Shown() override {
        // Retires running tweens, which would otherwise overwrite the end state on their next
        // frame.
        ++mGeneration;
        mIsHiding = false;
        mObject->SetActive(true);
        SetExtent(1.0f);
    }
    void Hidden() override {
        ++mGeneration;
        mIsHiding = false;
        SetExtent(0.0f);
        mObject->SetActive(false);
    }
    float Offset() const override { return mOffset; }

private:
    // How far in the object is: its scale, or under reduced motion (which fades it instead of
    // popping it) its group's alpha.
    float Extent() const {
        return Engine::AmbientMotion::IsReduced() ? mGroup->Alpha()
                                                  : mObject->GetTransform().LocalScale().x;
    }
    void SetExtent(float extent) {
        // Writes both properties each time, so the one not in use returns to 1 if reduced motion
        // is switched during a pop.
        const bool still = Engine::AmbientMotion::IsReduced();
        const float scale = still ? 1.0f : extent;
        mObject->GetTransform().SetLocalScale({scale, scale, 1.0f});
        mGroup->SetAlpha(still ? std::clamp(extent, 0.0f, 1.0f) : 1.0f);
    }

    std::shared_ptr<Frame::IAct> Tween(float from, float to, Frame::Easings::Function ease,
                                       int generation) {
        auto act = Frame::Act::Sequence();
        Frame::Act::Animate(
            act, mDuration,
            [this, from, to, ease, generation](Frame::Act::AnimateStates, float progress) {
                if (generation == mGeneration) {
                    // Read on every frame, so a change of the setting takes effect mid-tween.
                    // Fades run linearly, without the overshoot of the back easings.
                    const bool still = Engine::AmbientMotion::IsReduced();
                    SetExtent(still ? Frame::Easings::Linear(from, to, progress)
                                    : ease(from, to, progress));
                }
            });
        return act;
    }

    Engine::GameObject* mObject;
    Engine::CanvasGroup* mGroup;
    float mOffset;
    float mDuration;
    int mGeneration = 0;
    bool mIsHiding = false;
};

}  // namespace

std::shared_ptr<Frame::Animations::IStep> PopStep::GetStep() {
    // Each call makes a separate model with its own generation counter, and copies the offset and
    // duration as they are now. The model holds plain pointers to the object and its group, so it
    // must not run after they are destroyed.
    return std::make_shared<PopModel>(GetGameObject(), EnsureGroup(GetGameObject()), Offset(),
                                      mDuration);
}

Frame::Animations::AnimatorSequencer* AddPop(Engine::GameObject& object, float offset) {
    auto* step = object.AddComponent<PopStep>();
    step->SetOffset(offset);
    return object.AddComponent<Frame::Animations::AnimatorSequencer>();
}

}  // namespace Prefabs::UI
