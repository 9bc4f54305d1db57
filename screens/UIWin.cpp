/*
 * Ignores its initialization value, so an empty one is accepted too.
 */
#include "screens/UIWin.h"

namespace Game::Menus {

void UIWin::OnInitialize(const std::any& value) {
    static_cast<void>(value);
}

}  // namespace Game::Menus
