#include "engine/backends/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace Engine::StopSignals {
namespace {

// Written by the handler only; nothing but this flag is safe to touch there.
volatile std::sig_atomic_t gReceived = 0;

void OnStop(int) {
    gReceived = 1;
}

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // Interrupted writes of the preference file go on; the second signal is the default one.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal: the player is gone, the progress must not be.
    sigaction(SIGHUP, &action, nullptr);
}

bool Received() {
    return gReceived != 0;
}

}  // namespace Engine::StopSignals
