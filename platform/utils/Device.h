#pragma once

namespace Platform::Utils {

class Device {
public:
    Device() = delete;

    // True only on an iPhone whose long screen side over its short side lies in (2.1, 2.2): the
    // tall notched screens.
    static bool IsIPhoneX();
};

}  // namespace Platform::Utils
