/*
 * Turns the text name of a viewer action into its enum value; matching is exact, so "Watch" yields
 * nullopt.
 */
#include "sdk/overlay/Viewer.h"

namespace Sdk::Overlay {

std::optional<ViewerAction> ParseViewerAction(std::string_view text) {
    if (text == "watch") {
        return ViewerAction::Watch;
    }
    if (text == "close") {
        return ViewerAction::Close;
    }
    if (text == "fail") {
        return ViewerAction::Fail;
    }
    return std::nullopt;
}

}  // namespace Sdk::Overlay
