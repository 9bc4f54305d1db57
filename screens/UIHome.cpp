/*
 * Needs no set-up: the value passed at initialisation is ignored.
 */
#include "screens/UIHome.h"

namespace Game::Menus {

void UIHome::OnInitialize(const std::any& value) {
    static_cast<void>(value);
}

}  // namespace Game::Menus
