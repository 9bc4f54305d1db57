#pragma once

#include "platform/localnotification/INotificator.h"

namespace Platform::LocalNotification {

// The phone's notificator; the game posts no notifications yet.
class AndroidNotificator final : public INotificator {};

}  // namespace Platform::LocalNotification
