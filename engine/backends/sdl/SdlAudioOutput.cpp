#include "engine/backends/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// About 21 ms at 48 kHz: short enough that a press is heard at once, long enough not to starve.
constexpr Uint16 BufferFrames = 1024;

void Pull(void*, Uint8* stream, int length) {
    // The device was opened for exactly the mixer's format, so the bytes are its floats.
    AudioMixer::Mix(reinterpret_cast<float*>(stream),
                    static_cast<std::size_t>(length) / (sizeof(float) * AudioMixer::Channels));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[SdlAudioOutput] no sound: SDL cannot start its audio (") +
                     SDL_GetError() + ")");
        return;
    }
    mSubsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::Channels;
    wanted.samples = BufferFrames;
    wanted.callback = Pull;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0) {
        Log::Warning(std::string("[SdlAudioOutput] no sound: no audio device (") + SDL_GetError() +
                     ")");
        return;
    }
    AudioMixer::AttachDevice();
    SDL_PauseAudioDevice(mDevice, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (mDevice != 0) {
        // Returns once the callback has finished for good.
        SDL_CloseAudioDevice(mDevice);
        AudioMixer::DetachDevice();
    }
    if (mSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace Engine
