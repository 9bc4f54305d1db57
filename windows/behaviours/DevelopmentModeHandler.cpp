/*
 * Deactivates its object in Awake unless this is a debug build, which leaves it untouched.
 */
#include "windows/behaviours/DevelopmentModeHandler.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"

namespace Frame::Behaviours {

void DevelopmentModeHandler::Awake() {
    if (!Engine::Application::IsDebugBuild()) {
        GetGameObject().SetActive(false);
    }
}

}  // namespace Frame::Behaviours
