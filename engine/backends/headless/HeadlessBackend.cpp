/*
 * Feeds queued input to the engine in the order it was injected, then empties the queue; polling
 * never ends the run.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <cassert>

namespace Engine {

HeadlessBackend::HeadlessBackend(float frameDelta, RuntimePlatform platform)
    : mFrameDelta(frameDelta), mPlatform(platform) {
    assert(frameDelta > 0.0f);
}

bool HeadlessBackend::PollEvents(Runtime&) {
    for (const auto& event : mPending) {
        Input::Apply(event);
    }
    mPending.clear();
    return true;
}

}  // namespace Engine
