#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Future.h"

namespace Engine {

// Assets that the platform delivers after start-up rather than before it: the browser fetches
// the music only after the first frame, since a phone waits for every byte before it. A load of
// one of them waits for Arrival; everywhere else nothing is expected and nothing waits. Main
// thread only.
class LateAssets {
public:
    LateAssets() = delete;

    // Paths relative to the asset root, with their extensions ("Sounds/Jungle2.ogg").
    static void Expect(std::vector<std::string> paths);
    // Whether path, with or without its extension, is expected and has not arrived yet.
    static bool IsPending(std::string_view path);
    // Completes once the expected assets are there, or have failed to come (a load then tells
    // why, as for any missing file).
    static Tasks::Future<> Arrival();
    // One expected asset is there (or failed to come): the small ones need not wait for the
    // large. Arrival completes with the last of them.
    static void Arrived(std::string_view path);
    static void Arrived();
};

}  // namespace Engine
