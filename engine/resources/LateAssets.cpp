/*
 * Keeps one process-wide list of assets still to come and a promise that is fulfilled when the
 * list runs empty. Expect starts a round, IsPending and Arrival let a load decide whether to wait,
 * and Arrived shortens or ends the list.
 */
#include "engine/resources/LateAssets.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

struct Expected {
    std::vector<std::string> paths;
    std::optional<Tasks::Promise<>> arrival;
};

Expected& State() {
    static Expected expected;
    return expected;
}

bool Names(std::string_view expected, std::string_view path) {
    if (expected == path) {
        return true;
    }
    const auto dot = expected.rfind('.');
    // For "Sounds/Jungle2.ogg" the dot is at 14 and the slash at 6, so "Sounds/Jungle2" matches.
    // Without a slash, npos + 1 wraps to 0, and a name that is only an extension is never cut.
    return dot != std::string_view::npos && dot > expected.rfind('/') + 1 &&
           expected.substr(0, dot) == path;
}

}  // namespace

void LateAssets::Expect(std::vector<std::string> paths) {
    auto& state = State();
    state.paths = std::move(paths);
    state.arrival.emplace();
    if (state.paths.empty()) {
        Arrived();
    }
}

bool LateAssets::IsPending(std::string_view path) {
    const auto& paths = State().paths;
    return std::any_of(paths.begin(), paths.end(),
                       [path](const std::string& expected) { return Names(expected, path); });
}

Tasks::Future<> LateAssets::Arrival() {
    auto& state = State();
    if (!state.arrival) {
        return Tasks::Future<>::Completed();
    }
    return state.arrival->GetFuture();
}

void LateAssets::Arrived(std::string_view path) {
    auto& paths = State().paths;
    // Unlike IsPending, this needs the exact path, extension included.
    std::erase(paths, path);
    if (paths.empty()) {
        Arrived();
    }
}

void LateAssets::Arrived() {
    auto& state = State();
    state.paths.clear();
    if (state.arrival) {
        state.arrival->SetValue();
    }
}

}  // namespace Engine
