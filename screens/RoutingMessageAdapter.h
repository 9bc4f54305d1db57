#pragma once

#include <memory>
#include <string>

#include "framework/Message.h"

namespace Frame::Routing {
class RouterBase;
}

namespace Game::Menus {

class UIMessage;

// Shows the message service's texts in the message window, on a router of its own so that a
// message pops up over whatever either display shows.
class RoutingMessageAdapter final : public Frame::IMessageAdapter {
public:
    // The window must outlive the adapter (both live for the whole run).
    explicit RoutingMessageAdapter(UIMessage& window);
    ~RoutingMessageAdapter() override;

    // Sets the window's display time and makes the router that shows it.
    void OnInitialize(float displayTime) override;
    // Shows the window with the text; the caller goes on at once.
    void OnShow(const std::string& message) override;

private:
    UIMessage* mWindow;
    std::unique_ptr<Frame::Routing::RouterBase> mRouter;
};

}  // namespace Game::Menus
