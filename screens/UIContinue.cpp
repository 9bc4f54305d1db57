/*
 * Takes the window's start value and makes no use of it.
 */
#include "screens/UIContinue.h"

namespace Game::Menus {

void UIContinue::OnInitialize(const std::any& value) {
    static_cast<void>(value);
}

}  // namespace Game::Menus
