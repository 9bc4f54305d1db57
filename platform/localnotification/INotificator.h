#pragma once

namespace Platform::LocalNotification {

// A platform's way of posting local notifications.
class INotificator {
public:
    virtual ~INotificator() = default;
};

}  // namespace Platform::LocalNotification
