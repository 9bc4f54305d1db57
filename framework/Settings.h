#pragma once

#include "framework/TypeName.h"

namespace Frame {

// The two device settings the game applies at start-up.
class Settings {
public:
    static constexpr TypeName<Settings> ShortName{"Settings"};
    // As fast as the device allows, and the screen never dims while the game runs.
    static constexpr int TargetFrameRate = 3000;

    void Initialize();
};

}  // namespace Frame
