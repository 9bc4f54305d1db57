#pragma once

#include <cassert>

namespace Engine {

// The thread that started the program (it ran the static initialisation): the scene, the frame
// loop and everything documented "main thread only" live there.
class MainThread {
public:
    MainThread() = delete;

    static bool IsCurrent();
    // A programming error when called elsewhere; checked in debug builds.
    static void Expect() { assert(IsCurrent() && "main thread only"); }
};

}  // namespace Engine
