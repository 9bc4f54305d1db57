#pragma once

#include <string_view>

#include "framework/TypeName.h"

namespace Game::Services {

// The game-facing face of analytics: one operation per occurrence in the game. Each writes the
// debug line "[AnalyticsIntegration] <name>". Nothing is sent anywhere yet: the event builder
// and the analytics service behind it are still to come.
class AnalyticsIntegration {
public:
    static constexpr Frame::TypeName<AnalyticsIntegration> ShortName{"AnalyticsIntegration"};

    // A new game starts.
    void OnPlayButtonClicked();
    // A swipe changed the board; sent before the round number rises.
    void OnNextRound();

private:
    static void Write(std::string_view name);
};

}  // namespace Game::Services
