#pragma once

#include "windows/routing/AbstractSwitcher.h"

namespace Frame::Routing {

// Shows its window above the current one, which stays as it is; closing it reveals the one
// below unchanged.
class PopupSwitcher : public AbstractSwitcher {
public:
    using AbstractSwitcher::OnClose;

    std::shared_ptr<IAct> OnShow() override;
    std::shared_ptr<IAct> OnClose() override;
};

}  // namespace Frame::Routing
