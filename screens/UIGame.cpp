#include "screens/UIGame.h"

namespace Game::Menus {

void UIGame::OnInitialize(const std::any& value) {
    static_cast<void>(value);
}

}  // namespace Game::Menus
