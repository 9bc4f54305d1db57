#pragma once

#include "windows/routing/AbstractSwitcher.h"

namespace Frame::Routing {

// Hides the window below before its own shows; closing it shows the one below again, with that
// window's own data.
class SwapSwitcher : public AbstractSwitcher {
public:
    using AbstractSwitcher::OnClose;

    std::shared_ptr<IAct> OnShow() override;
    std::shared_ptr<IAct> OnClose() override;
};

}  // namespace Frame::Routing
