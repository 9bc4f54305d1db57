#pragma once

#include "engine/tasks/Future.h"

namespace Frame {
class Container;
}

namespace Game {

// The remote keys of the shared parameters ("is_banner_enabled", "is_interstitial_enabled"),
// each writing its parameter, and the ad network's pacing keys; registered after the storage.
void RegisterRemoteConfigParameters(Frame::Container& container);
// ModelPlayerStat, AnalyticsService and AnalyticsIntegration, in this order; registered after
// the sound player.
void RegisterAnalytics(Frame::Container& container);
// The start-up's first wait: starts the analytics service with the remote keys; the start-up waits
// for the result and goes on whatever it is.
Engine::Tasks::Future<bool> StartAnalytics(Frame::Container& container);
// The developer screen over the game's analytics service, opened and closed with F12.
void AddDeveloperScreen(Frame::Container& container);

}  // namespace Game
