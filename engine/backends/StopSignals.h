#pragma once

namespace Engine::StopSignals {

// SIGTERM, SIGINT and SIGHUP end the frame loop after the frame they arrive in, as closing the
// window does, so that the run saves and reports before it exits. A second one ends the process at
// once, for a game that no longer reaches the end of a frame.
void Install();
// Whether one of them arrived since Install.
bool Received();

}  // namespace Engine::StopSignals
