/*
 * Shows a text and closes after DisplayTime; the timer started in OnAppeared ends in ClickClose,
 * the same path a tap takes.
 */
#include "screens/UIMessage.h"

#include <string>

#include "engine/ui/Text.h"
#include "sequencer/Act.h"

namespace Game::Menus {

void UIMessage::OnInitialize(const std::any& value) {
    mIsAppeared = false;
    if (const auto* text = std::any_cast<std::string>(&value)) {
        Message->SetText(*text);
    }
}

void UIMessage::OnAppeared() {
    mIsAppeared = true;
    auto close = Frame::Act::Sequence();
    Frame::Act::Delay(close, DisplayTime);
    Frame::Act::Action(close, [this] { ClickClose(); });
    mCloseAct = Frame::Act::Run(close);
}

void UIMessage::ClickClose() {
    if (!mIsAppeared) {
        return;
    }
    // Drops the pending timer, which would otherwise close the window again after a tap.
    if (mCloseAct != nullptr) {
        mCloseAct->Dispose();
    }
    Close();
}

}  // namespace Game::Menus
