#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/detail/UiEvent.h"

namespace Engine {

class Graphic;

// What the event system tells the element a press landed on. Positions are screen pixels.
class PointerTarget : public Behaviour {
public:
    virtual void OnPointerDown(Vector2 position) { static_cast<void>(position); }
    virtual void OnPointerUp(Vector2 position) { static_cast<void>(position); }
    // Press and release on this element, without a drag in between.
    virtual void OnPointerClick() {}
    // Whether presses reach it at all; a target that refuses still keeps the press from
    // anything below.
    virtual bool IsInteractable() const { return true; }
    // Focus for keyboard input: given on a press on it, taken on a press elsewhere.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    PointerTarget() = default;
    PointerTarget(const PointerTarget&) = default;
};

// Receives drags that start on it or on anything below it (a scroll view's list), and the
// mouse wheel turned over it.
class DragTarget : public Behaviour {
public:
    virtual void OnBeginDrag(Vector2 position) = 0;
    virtual void OnDrag(Vector2 position) = 0;
    virtual void OnEndDrag(Vector2 position) = 0;
    // Notches of the wheel, positive when turned away from the player.
    virtual void OnScroll(float notches) { static_cast<void>(notches); }

protected:
    DragTarget() = default;
    DragTarget(const DragTarget&) = default;
};

// A widget that can be switched off: not interactable when its own flag is off or a canvas
// group above refuses interaction. Its target graphic shows the state: darker while pressed,
// grey and faded while not interactable.
class Selectable : public PointerTarget {
public:
    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const override;

    Graphic* TargetGraphic() const { return mTargetGraphic; }
    void SetTargetGraphic(Graphic* graphic) { mTargetGraphic = graphic; }
    bool IsPressed() const { return mPressed; }

    void OnPointerDown(Vector2 position) override;
    void OnPointerUp(Vector2 position) override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool mInteractable = true;
    bool mPressed = false;
    Graphic* mTargetGraphic = nullptr;
};

class Button : public Selectable {
public:
    UiEvent<>& OnClick() { return mOnClick; }
    void OnPointerClick() override;

private:
    UiEvent<> mOnClick;
};

// A switch; a click flips it. The graphic (a check mark) shows while it is on.
class Toggle : public Selectable {
public:
    bool IsOn() const { return mIsOn; }
    // Raises the value-changed event when the value changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    UiEvent<bool>& OnValueChanged() { return mOnValueChanged; }

    Graphic* GetGraphic() const { return mGraphic; }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick() override;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    void ShowGraphic();

    bool mIsOn = false;
    Graphic* mGraphic = nullptr;
    UiEvent<bool> mOnValueChanged;
};

}  // namespace Engine
