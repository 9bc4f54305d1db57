/*
 * Shows messages in the message window through a router of its own. OnInitialize sets the window's
 * display time and registers it with a new router, so it must come before OnShow, which passes the
 * text to that router and runs the result.
 */
#include "screens/RoutingMessageAdapter.h"

#include <cassert>

#include "screens/UIMessage.h"
#include "windows/routing/PopupSwitcher.h"
#include "windows/routing/Queuing.h"
#include "windows/routing/Router.h"

namespace Game::Menus {

using MessageRouter =
    Frame::Routing::Router<Frame::Routing::PopupSwitcher, Frame::Routing::LastQueuing>;

RoutingMessageAdapter::RoutingMessageAdapter(UIMessage& window) : mWindow(&window) {}

RoutingMessageAdapter::~RoutingMessageAdapter() = default;

void RoutingMessageAdapter::OnInitialize(float displayTime) {
    mWindow->DisplayTime = displayTime;
    // No camera: the message draws over everything.
    mRouter = std::make_unique<MessageRouter>(0, 1);
    mRouter->Add(*mWindow);
}

void RoutingMessageAdapter::OnShow(const std::string& message) {
    assert(mRouter != nullptr && "the message service initialises its adapter first");
    mRouter->Show<UIMessage>(message)->Run();
}

}  // namespace Game::Menus
