#include "engine/backends/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

// SDL's audio driver is chosen by the environment: "disk" writes what the device is fed into a
// file, and an unknown name is no device at all.
class SdlAudioOutputTest : public Support::EngineTest {
protected:
    SdlAudioOutputTest() {
        auto* object = Engine::GameObject::Create("Speaker");
        object->AddComponent<Engine::AudioListener>();
        mSource = object->AddComponent<Engine::AudioSource>();
        // One constant level makes the result independent of timing: wherever a pull starts or the
        // loop wraps, the expected sample is 0.25.
        mSource->SetClip(
            std::make_shared<Engine::AudioClip>("level", 1, std::vector<float>(4800, 0.25f)));
        mSource->SetLoop(true);
    }
    ~SdlAudioOutputTest() override { unsetenv("SDL_AUDIODRIVER"); }

    Engine::AudioSource* mSource = nullptr;
    Engine::AudioCapture mCapture;
};

TEST_F(SdlAudioOutputTest, TheDevicePullsTheMixerFromItsOwnThread) {
    Support::TempDirectory directory;
    const std::string file = (directory.Path() / "device.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    mSource->Play();
    {
        Engine::SdlAudioOutput output;
        ASSERT_TRUE(output.IsOpen());
        EXPECT_TRUE(Engine::AudioMixer::IsDeviceAttached());
        // The frame loop leaves the mixing to the device now.
        const std::int64_t before = Engine::AudioMixer::MixedFrames();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Engine::AudioMixer::MixedFrames() - before < 4096 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(Engine::AudioMixer::MixedFrames() - before, 4096);
    }
    EXPECT_FALSE(Engine::AudioMixer::IsDeviceAttached());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    // SDL's thread may write silence while the device is still opening paused; from the first
    // mixed block on, everything the device was fed is the mix.
    const auto mixed = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    ASSERT_GE(samples.end() - mixed, 4096 * 2);
    for (auto sample = mixed; sample != samples.end(); ++sample) {
        ASSERT_FLOAT_EQ(*sample, 0.25f) << "sample " << (sample - samples.begin());
    }
    // Without the device, the frame loop mixes again.
    mCapture.Clear();
    Step();
    EXPECT_GT(mCapture.Frames(), 0u);
}

TEST_F(SdlAudioOutputTest, NoDeviceIsOneLineAndTheGameGoesOnSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The capture has to exist before the output, whose constructor logs the line.
    Engine::LogCapture log;
    Engine::SdlAudioOutput output;
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(Engine::AudioMixer::IsDeviceAttached());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("[SdlAudioOutput] no sound"), 1u);
    mSource->Play();
    Step();
    EXPECT_FLOAT_EQ(mCapture.Peak(0, mCapture.Frames()), 0.25f);
}

}  // namespace
