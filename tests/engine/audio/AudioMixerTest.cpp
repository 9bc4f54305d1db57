/*
 * Checks the mixer from a source's calls to the samples that come out. Sources start voices; each
 * stepped frame mixes its duration at 48 kHz into the capture, unless a device is attached, in
 * which case whoever calls Mix does the pulling. Tests mostly use constant or ramp clips so that
 * the expected samples are simple sums, and some clear the capture to count frames from a known
 * point.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/EngineTest.h"

namespace {

using AudioSignals::Constant;

// 1/50 s frames: exactly 960 mixed frames each.
constexpr std::size_t FrameSamples = 960;

// A scene with a listener and one source, frames of 1/50 s, and the mixer's output captured.
class AudioMixerTest : public Support::EngineTest {
protected:
    AudioMixerTest() {
        SetFrameDelta(1.0f / 50.0f);
        mObject = Engine::GameObject::Create("Speaker");
        mObject->AddComponent<Engine::AudioListener>();
        mSource = mObject->AddComponent<Engine::AudioSource>();
    }
    // The listener's volume is static and would otherwise carry over into the next test.
    ~AudioMixerTest() override { Engine::AudioListener::SetVolume(1.0f); }

    // The left and right samples of one mixed frame, counted from the capture's start.
    float Left(std::size_t frame) const { return mCapture.Samples().at(frame * 2); }
    // Samples are interleaved, left first. at() throws if the capture is shorter than the frame
    // asked for, rather than reading past its end.
    float Right(std::size_t frame) const { return mCapture.Samples().at(frame * 2 + 1); }

    Engine::GameObject* mObject = nullptr;
    Engine::AudioSource* mSource = nullptr;
    Engine::AudioCapture mCapture;
};

TEST_F(AudioMixerTest, EachFrameMixesItsDurationWorthOfSamples) {
    Step(3);
    EXPECT_EQ(mCapture.Frames(), 3 * FrameSamples);
    // 48000 / 60 = 800 samples per frame. Since 1/60 is not exact in binary, this also shows that
    // rounding loses no sample over six frames.
    SetFrameDelta(1.0f / 60.0f);
    Step(6);
    EXPECT_EQ(mCapture.Frames(), 3 * FrameSamples + 6 * 800);
}

TEST_F(AudioMixerTest, PlaysTheClipAtTheSourcesVolumeInBothChannels) {
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // Distinct values up to 0.495 reveal a shifted or skipped sample and, halved by the
        // volume, stay far below the limiter.
        ramp[i] = static_cast<float>(i) / 200.0f;
    }
    mSource->SetClip(std::make_shared<Engine::AudioClip>("ramp", 1, ramp));
    mSource->SetVolume(0.5f);
    mSource->Play();
    EXPECT_TRUE(mSource->IsPlaying());
    Step();
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ASSERT_FLOAT_EQ(Left(i), ramp[i] * 0.5f) << i;
        ASSERT_FLOAT_EQ(Right(i), ramp[i] * 0.5f) << i;
    }
    EXPECT_EQ(mCapture.Peak(ramp.size(), FrameSamples), 0.0f);
    EXPECT_FALSE(mSource->IsPlaying());
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirSides) {
    mSource->SetClip(std::make_shared<Engine::AudioClip>(
        "stereo", 2, std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}));
    mSource->Play();
    Step();
    EXPECT_FLOAT_EQ(Left(0), 0.1f);
    EXPECT_FLOAT_EQ(Right(0), -0.2f);
    EXPECT_FLOAT_EQ(Left(1), 0.3f);
    EXPECT_FLOAT_EQ(Right(1), -0.4f);
}

TEST_F(AudioMixerTest, LoopingClipPlaysOnUntilStopped) {
    // 300 samples wrap several times inside each 960-frame block: five blocks hold 4800 / 300 = 16
    // passes. The RMS equals the level only if no gap opens at a seam.
    mSource->SetClip(Constant(0.25f, 300));
    mSource->SetLoop(true);
    mSource->Play();
    Step(5);
    EXPECT_TRUE(mSource->IsPlaying());
    EXPECT_FLOAT_EQ(mCapture.Peak(0, 5 * FrameSamples), 0.25f);
    EXPECT_NEAR(mCapture.Rms(0, 5 * FrameSamples), 0.25f, 1e-6);
    // Switched off, the pass that plays ends and nothing follows.
    mSource->SetLoop(false);
    Step();
    EXPECT_FALSE(mSource->IsPlaying());
    mCapture.Clear();
    Step();
    EXPECT_EQ(mCapture.Peak(0, FrameSamples), 0.0f);
}

TEST_F(AudioMixerTest, OneShotsOverlapWhatPlaysAndPlayRestarts) {
    mSource->SetClip(Constant(0.2f, 5000));
    mSource->Play();
    mSource->PlayOneShot(Constant(0.1f, 500));
    mSource->PlayOneShot(Constant(0.1f, 500), 0.5f);
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 3u);
    Step();
    // 0.2 + 0.1 + 0.1 × 0.5 = 0.35; by frame 600 both 500-sample one-shots have ended and the clip
    // remains.
    EXPECT_FLOAT_EQ(Left(0), 0.35f);
    EXPECT_FLOAT_EQ(Left(600), 0.2f);
    // Play again replaces the clip that plays (from its start) and leaves one-shots alone.
    mSource->PlayOneShot(Constant(0.1f, 500));
    mSource->Play();
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 2u);
    mCapture.Clear();
    // Six blocks, 5760 frames, cover the whole restarted clip. Without the restart it would have
    // had just 5000 - 960 = 4040 frames left.
    Step(6);
    EXPECT_FLOAT_EQ(Left(0), 0.3f);
    EXPECT_FLOAT_EQ(Left(4999), 0.2f);  // the restarted clip still plays where the first had ended
    EXPECT_EQ(Left(5000), 0.0f);
}

TEST_F(AudioMixerTest, StopEndsEverythingTheSourcePlays) {
    mSource->SetClip(Constant(0.2f, 50000));
    mSource->Play();
    mSource->PlayOneShot(Constant(0.1f, 50000));
    auto* other = Engine::GameObject::Create("Other")->AddComponent<Engine::AudioSource>();
    other->PlayOneShot(Constant(0.05f, 50000));
    Step();
    mSource->Stop();
    EXPECT_FALSE(mSource->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    mCapture.Clear();
    Step();
    // What is left is the other source's 0.05; Stop ends the voices of its own source and no
    // others.
    EXPECT_FLOAT_EQ(mCapture.Peak(0, FrameSamples), 0.05f);
}

TEST_F(AudioMixerTest, VolumeChangesRampAcrossTheNextBlockAndReachPlayingClips) {
    mSource->SetClip(Constant(0.5f, 50000));
    mSource->PlayOneShot(Constant(0.25f, 50000));
    mSource->Play();
    Step();
    mSource->SetVolume(0.0f);
    mCapture.Clear();
    Step(2);
    // From the old level to the new one over the block: no step, no click.
    EXPECT_NEAR(Left(0), 0.75f, 0.001f);
    // The ramp is linear: the sum of 0.5 and 0.25 stands at half, 0.375, in mid-block.
    EXPECT_NEAR(Left(FrameSamples / 2), 0.375f, 0.001f);
    EXPECT_NEAR(Left(FrameSamples - 1), 0.0f, 1e-6);
    EXPECT_EQ(mCapture.Peak(FrameSamples, 2 * FrameSamples), 0.0f);
    EXPECT_TRUE(mSource->IsPlaying());
    // Volumes are clamped to at most 1.
    mSource->SetVolume(7.0f);
    EXPECT_EQ(mSource->Volume(), 1.0f);
}

TEST_F(AudioMixerTest, LimiterKeepsLoudSumsWithinFullScaleAndQuietOnesExact) {
    // The values are read back by index: 0 gets a second source's 0.5 on top, 1 lies below the
    // knee, 5 and 6 are mirror images, and those from 2 on must be bent.
    const std::vector<float> levels = {0.5f, -0.79f, 0.85f, 1.2f, 2.0f, 3.6f, -3.6f, 40.0f};
    mSource->SetClip(std::make_shared<Engine::AudioClip>("levels", 1, levels));
    mSource->Play();
    // Two sources of the same clip: the sum goes over full scale where one alone does not.
    auto* second = Engine::GameObject::Create("Second")->AddComponent<Engine::AudioSource>();
    second->PlayOneShot(Constant(0.5f, 1));
    Step();
    EXPECT_LT(Left(0), 1.0f);
    EXPECT_GT(Left(0), Engine::AudioMixer::LimiterKnee);
    EXPECT_FLOAT_EQ(Left(1), -0.79f);  // below the knee: untouched
    for (std::size_t i = 2; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        EXPECT_LE(std::abs(Left(i)), 1.0f);
        EXPECT_GT(std::abs(Left(i)), Engine::AudioMixer::LimiterKnee);
        EXPECT_LT(std::abs(Left(i)), std::abs(levels[i]));
    }
    // Louder in stays louder out, and both sides bend alike.
    EXPECT_LT(Left(2), Left(3));
    EXPECT_LT(Left(3), Left(4));
    EXPECT_FLOAT_EQ(Left(6), -Left(5));
}

TEST_F(AudioMixerTest, WithoutAListenerClipsPlayOnUnheard) {
    mObject->GetComponent<Engine::AudioListener>()->SetEnabled(false);
    // 1500 frames span two blocks: 540 are left after the first, so the clip must advance unheard
    // to end in the second.
    mSource->PlayOneShot(Constant(0.5f, 1500));
    Step();
    EXPECT_EQ(mCapture.Peak(0, FrameSamples), 0.0f);
    EXPECT_TRUE(mSource->IsPlaying());
    Step();
    EXPECT_FALSE(mSource->IsPlaying());
    // Heard again, at the listener's volume.
    mObject->GetComponent<Engine::AudioListener>()->SetEnabled(true);
    Engine::AudioListener::SetVolume(0.5f);
    mSource->PlayOneShot(Constant(0.5f, 50000));
    Step(2);
    Engine::AudioListener::SetVolume(1.0f);
    // Block 3 is the second one after the change, past the block in which levels may still move;
    // 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Left(3 * FrameSamples), 0.25f);
}

// The browser rests its audio while the mix cannot be heard: the sound switch off (every source
// faded to 0), the listener off or turned down, or nothing playing.
TEST_F(AudioMixerTest, TheMixIsAudibleOnlyWhileAClipPlaysAboveZeroToAListener) {
    EXPECT_FALSE(Engine::AudioMixer::IsAudible()) << "nothing plays";
    mSource->SetClip(Constant(0.5f, 50000));
    mSource->SetLoop(true);
    mSource->Play();
    EXPECT_TRUE(Engine::AudioMixer::IsAudible());
    Step();
    mSource->SetVolume(0.0f);
    EXPECT_TRUE(Engine::AudioMixer::IsAudible()) << "the fade to 0 is still to be heard";
    Step();
    EXPECT_FALSE(Engine::AudioMixer::IsAudible()) << "playing at 0";
    mSource->SetVolume(0.2f);
    EXPECT_TRUE(Engine::AudioMixer::IsAudible());
    // The source stays at 0.2 from here on, so the listener alone accounts for the next two
    // results.
    Engine::AudioListener::SetVolume(0.0f);
    EXPECT_FALSE(Engine::AudioMixer::IsAudible()) << "the listener turned down";
    Engine::AudioListener::SetVolume(1.0f);
    mObject->GetComponent<Engine::AudioListener>()->SetEnabled(false);
    EXPECT_FALSE(Engine::AudioMixer::IsAudible()) << "no listener";
    mObject->GetComponent<Engine::AudioListener>()->SetEnabled(true);
    mSource->Stop();
    EXPECT_FALSE(Engine::AudioMixer::IsAudible()) << "stopped";
}

TEST_F(AudioMixerTest, AnInactiveSourcePlaysNothingAndDisablingOneStopsIt) {
    mSource->SetClip(Constant(0.5f, 50000));
    mSource->Play();
    Step();
    mSource->SetEnabled(false);
    EXPECT_FALSE(mSource->IsPlaying());
    // Both calls on the disabled source are logged and start no voice.
    Engine::LogCapture log;
    mSource->Play();
    mSource->PlayOneShot(Constant(0.5f, 100));
    EXPECT_FALSE(mSource->IsPlaying());
    EXPECT_EQ(log.CountContaining("not active and enabled"), 2u);
}

TEST_F(AudioMixerTest, ClearingTheSceneStopsItsSources) {
    mSource->SetClip(Constant(0.5f, 50000));
    mSource->Play();
    mSource->PlayOneShot(Constant(0.5f, 50000));
    ASSERT_EQ(Engine::AudioMixer::VoiceCount(), 2u);
    // From here the test asks the mixer, not mSource, whose object belonged to the cleared scene.
    Engine::Scene::Clear();
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 0u);
}

TEST_F(AudioMixerTest, EmptyClipsAndNoClipPlayNothing) {
    // No clip, a null clip and an empty one are each accepted and take up no voice.
    mSource->Play();
    mSource->PlayOneShot(nullptr);
    mSource->PlayOneShot(Engine::AudioClip::Silent("nothing"));
    EXPECT_FALSE(mSource->IsPlaying());
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 0u);
}

TEST_F(AudioMixerTest, CopiesOfASourceKeepItsSettingsButNotItsSound) {
    mSource->SetClip(Constant(0.5f, 50000));
    mSource->SetVolume(0.3f);
    mSource->SetLoop(true);
    mSource->Play();
    auto* copy =
        Engine::GameObject::Instantiate(*mObject, nullptr)->GetComponent<Engine::AudioSource>();
    ASSERT_NE(copy, nullptr);
    // Both sources share one clip, while volume, loop flag and voices belong to each.
    EXPECT_EQ(copy->Clip(), mSource->Clip());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_TRUE(copy->Loop());
    EXPECT_FALSE(copy->IsPlaying());
    copy->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(mSource->Volume(), 0.3f);
}

TEST_F(AudioMixerTest, AnAttachedDeviceDoesThePulling) {
    mSource->SetClip(Constant(0.5f, 50000));
    mSource->Play();
    Engine::AudioMixer::AttachDevice();
    Step(3);
    // While a device is attached, steps do not mix; otherwise the game loop and the device would
    // both use up the voices' samples.
    EXPECT_EQ(mCapture.Frames(), 0u);
    std::vector<float> block(256 * 2);
    Engine::AudioMixer::Mix(block.data(), 256);
    Engine::AudioMixer::DetachDevice();
    EXPECT_FLOAT_EQ(block[0], 0.5f);
    // The capture records the device's blocks too, and after detaching, a step mixes again: 256 +
    // 960.
    EXPECT_EQ(mCapture.Frames(), 256u);
    Step();
    EXPECT_EQ(mCapture.Frames(), 256u + FrameSamples);
}

class AudioMixerThreadsTest : public AudioMixerTest {};

// A device's thread pulls while the main thread starts, changes and stops sounds.
TEST_F(AudioMixerThreadsTest, DevicePullsWhileTheGamePlays) {
    Engine::AudioMixer::AttachDevice();
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    // The lambda holds done and blocks by reference, so the thread has to be joined before they go
    // out of scope.
    std::thread device([&done, &blocks] {
        std::vector<float> block(128 * 2);
        while (!done.load()) {
            Engine::AudioMixer::Mix(block.data(), 128);
            blocks.fetch_add(1);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        mSource->PlayOneShot(Constant(0.1f, 64));
        mSource->SetVolume(static_cast<float>(i % 10) / 10.0f);
        // Stopping at every seventh pass leaves at most seven clips of 0.1 playing, 0.7 in sum,
        // which keeps the final peak below 1.
        if (i % 7 == 0) {
            mSource->Stop();
        }
        // The answer is irrelevant; the call reads voice state from this thread while the device
        // is mixing.
        static_cast<void>(mSource->IsPlaying());
    }
    // However the threads were scheduled, the device must have pulled while sounds played.
    while (blocks.load() < 8) {
        std::this_thread::yield();
    }
    mSource->Stop();
    done.store(true);
    // Joined before detaching, so no Mix call from the device overlaps the detach or the reading
    // of the capture below.
    device.join();
    Engine::AudioMixer::DetachDevice();
    EXPECT_FALSE(mSource->IsPlaying());
    EXPECT_GT(mCapture.Frames(), 0u);
    EXPECT_LT(mCapture.Peak(0, mCapture.Frames()), 1.0f);
}

}  // namespace
