#pragma once

#include <optional>
#include <string_view>

namespace Sdk::Overlay {

// What stands in for the player in front of a full-screen ad when nobody can press its buttons
// (headless runs, the autoplay bot).
enum class ViewerAction {
    Watch,  // waits until the ad is over (the video ended, the close button works), then
            // closes it `after` seconds later
    Close,  // presses close `after` seconds in (an interstitial's close works after 2 s)
    Fail,   // the ad fails to play `after` seconds in
};

struct Viewer {
    ViewerAction action = ViewerAction::Watch;
    float after = 0.5f;
};

std::optional<ViewerAction> ParseViewerAction(std::string_view text);

}  // namespace Sdk::Overlay
