#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace Engine {

class Text;
class Graphic;

// A one-line text entry. A press on it gives it focus; while focused it takes typed text up to
// the character limit, Backspace deletes, Return ends the edit and Escape ends it with the text
// as it was before. A press elsewhere also ends the edit. The placeholder shows while the text
// is empty and the field has no focus.
class InputField : public Selectable {
public:
    const std::string& GetText() const { return mText; }
    // Cut to the character limit; raises value-changed when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Characters (code points); 0 for no limit.
    int CharacterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int limit);
    bool IsFocused() const { return mFocused; }

    Text* TextComponent() const { return mTextComponent; }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return mPlaceholder; }
    void SetPlaceholder(Graphic* placeholder);

    UiEvent<const std::string&>& OnValueChanged() { return mOnValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() { return mOnEndEdit; }

    // Focus from code, as a press on the field would give it.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Refresh();

    std::string mText;
    std::string mTextAtFocus;
    int mCharacterLimit = 0;
    bool mFocused = false;
    float mCaretTime = 0.0f;
    Text* mTextComponent = nullptr;
    Graphic* mPlaceholder = nullptr;
    UiEvent<const std::string&> mOnValueChanged;
    UiEvent<const std::string&> mOnEndEdit;
};

}  // namespace Engine
