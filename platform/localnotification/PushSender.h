#pragma once

#include <memory>
#include <utility>

#include "platform/localnotification/INotificator.h"

namespace Platform::LocalNotification {

// Holds the platform's notificator for the local notifications to come; nothing sends yet.
class PushSender {
public:
    explicit PushSender(std::unique_ptr<INotificator> notificator)
        : mNotificator(std::move(notificator)) {}

private:
    std::unique_ptr<INotificator> mNotificator;
};

}  // namespace Platform::LocalNotification
