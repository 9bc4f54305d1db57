#pragma once

#include <cstdint>

namespace Engine {

// The desktop's speakers: an SDL audio device whose callback, on SDL's own thread, pulls the
// mixer. Without a device (none on the machine, as in CI) it says so in one line and the game
// goes on silently, the mixer then running from the frame loop as in headless runs.
class SdlAudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return mDevice != 0; }

private:
    std::uint32_t mDevice = 0;
    bool mSubsystem = false;
};

}  // namespace Engine
