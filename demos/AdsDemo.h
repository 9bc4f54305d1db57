#pragma once

#include "platform/advertise/AdsSettings.h"

namespace Demos {

// Every ad format, loaded and shown through the ad mediator (over the ad network) and through
// the mediation SDK's wrappers, one button each; the screen prints each outcome. The mediator's
// banner sits at the bottom, the wrappers' at the top. When a viewer acts for the player
// (headless), the demo presses its buttons itself, one after another. Built into the current
// (empty) scene.
void BuildAds(Platform::Advertise::AdsSettings settings);

}  // namespace Demos
