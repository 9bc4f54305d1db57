#pragma once

#include <any>
#include <memory>

#include "framework/TypeName.h"
#include "windows/routing/Window.h"

namespace Engine {
class Text;
}
namespace Frame {
class IActDisposable;
}

namespace Game::Menus {

// A short text that pops up (a video that is not available, for example) and closes by itself
// after DisplayTime seconds, or at once when tapped. Shown through RoutingMessageAdapter.
class UIMessage final : public Frame::Routing::Window {
public:
    static constexpr Frame::TypeName<UIMessage> ShortName{"UIMessage"};

    // ---- set in the scene ---------------------------------------------------------------------
    Engine::Text* Message = nullptr;

    // Set by the adapter.
    float DisplayTime = 0.0f;

    UIMessage() = default;
    UIMessage(const UIMessage&) = delete;

    // A text value replaces the message; any other value keeps the previous one.
    void OnInitialize(const std::any& value) override;
    // Starts the automatic close.
    void OnAppeared() override;
    // Bound to a tap on the message. Ignored while the message is still animating in; otherwise
    // cancels the automatic close and closes the window.
    void ClickClose();

    bool IsAppeared() const { return mIsAppeared; }

private:
    std::shared_ptr<Frame::IActDisposable> mCloseAct;
    bool mIsAppeared = false;
};

}  // namespace Game::Menus
