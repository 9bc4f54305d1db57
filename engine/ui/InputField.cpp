/*
 * Keeps a string that is edited at its end and mirrors it into a text component and a placeholder.
 * Update gathers the frame's typed bytes into a copy and hands it to SetText, which cuts, stores,
 * redraws and notifies. Focus is requested through EventSystem, and mFocused changes only in
 * OnSelect and OnDeselect. Refresh alone writes to the two shown components, so changes to text,
 * focus or caret phase end there.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first limit code points of the text.
std::string Truncate(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only bytes that start a code point count, so the cut never splits one: with limit 2, the
        // bytes 61 C3 A9 62 come back as 61 C3 A9.
        if (!IsContinuation(text[i]) && count++ == static_cast<std::size_t>(limit)) {
            return text.substr(0, i);
        }
    }
    return text;
}

void PopCodepoint(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    text = Truncate(text, mCharacterLimit);
    // Compared after the cut, so typing into a full field raises no event.
    if (text == mText) {
        return;
    }
    mText = std::move(text);
    Refresh();
    mOnValueChanged.Invoke(mText);
}

void InputField::SetTextWithoutNotify(std::string text) {
    mText = Truncate(text, mCharacterLimit);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    mCharacterLimit = limit < 0 ? 0 : limit;
    SetText(mText);
}

void InputField::SetTextComponent(Text* text) {
    mTextComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    mPlaceholder = placeholder;
    Refresh();
}

void InputField::ActivateInputField() {
    EventSystem::SetSelected(this);
}

void InputField::DeactivateInputField() {
    // Without this test, disabling an unfocused field would clear another element's selection.
    if (mFocused) {
        EventSystem::SetSelected(nullptr);
    }
}

void InputField::OnSelect() {
    // A repeated select must not overwrite mTextAtFocus, which Escape restores.
    if (mFocused || !IsInteractable()) {
        return;
    }
    mFocused = true;
    mTextAtFocus = mText;
    mCaretTime = 0.0f;
    Input::SetTextInputWanted(true);
    Refresh();
}

void InputField::OnDeselect() {
    if (!mFocused) {
        return;
    }
    mFocused = false;
    Input::SetTextInputWanted(false);
    Refresh();
    mOnEndEdit.Invoke(mText);
}

void InputField::Update() {
    Selectable::Update();
    if (!mFocused) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before focus is given up, so the end-edit event carries the old text.
        SetText(mTextAtFocus);
        EventSystem::SetSelected(nullptr);
        return;
    }
    std::string text = mText;
    for (const char c : Input::InputString()) {
        // Control characters never enter a one-line field.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            text.push_back(c);
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        PopCodepoint(text);
    }
    SetText(text);
    if (Input::GetKeyDown(KeyCode::Return)) {
        EventSystem::SetSelected(nullptr);
        return;
    }
    // The caret is on for the first half of each second. Redrawing only when the phase flips, as
    // from 0.49 to 0.51, spares a new layout every frame.
    const bool caretWasOn = std::fmod(mCaretTime, 1.0f) < 0.5f;
    mCaretTime += Time::UnscaledDeltaTime();
    if (caretWasOn != (std::fmod(mCaretTime, 1.0f) < 0.5f)) {
        Refresh();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Refresh() {
    if (mTextComponent != nullptr) {
        // Typed text is shown as typed: no tags.
        mTextComponent->SetRichText(false);
        const bool caret = mFocused && std::fmod(mCaretTime, 1.0f) < 0.5f;
        mTextComponent->SetText(caret ? mText + "|" : mText);
    }
    if (mPlaceholder != nullptr) {
        mPlaceholder->SetEnabled(mText.empty() && !mFocused);
    }
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    mTextComponent = map.Map(mTextComponent);
    mPlaceholder = map.Map(mPlaceholder);
}

}  // namespace Engine
