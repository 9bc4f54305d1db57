/*
 * Makes a window inactive when it is routed, and passes Close to the current showing, which the
 * locked pointer keeps alive during the call.
 */
#include "windows/routing/Window.h"

#include "engine/scene/GameObject.h"
#include "windows/animations/WindowAnimator.h"

namespace Frame::Routing {

void Window::OnRouted() {
    GetGameObject().SetActive(false);
}

void Window::Close(std::any result) {
    if (const auto events = Events()) {
        events->OnClose(std::move(result));
    }
}

void Window::OnCloned(const Engine::CloneMap& map) {
    mOnShow = map.Map(mOnShow);
    mOnHide = map.Map(mOnHide);
}

}  // namespace Frame::Routing
