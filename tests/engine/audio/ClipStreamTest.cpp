#include "engine/audio/detail/ClipStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"

namespace {

// 1/50 s frames: exactly 960 mixed frames each.
constexpr std::size_t FrameSamples = 960;

std::string ReadSignal(const std::string& name) {
    const auto path = Support::SourceTree() / "tests" / "engine" / "audio" / "data" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A speaker playing an Ogg file at the mixer's rate, and the same file decoded whole to compare
// with. Nothing captures the mixer unless a test says so.
class ClipStreamTest : public Support::EngineTest {
protected:
    ClipStreamTest() {
        SetFrameDelta(1.0f / 50.0f);
        auto* object = Engine::GameObject::Create("Speaker");
        object->AddComponent<Engine::AudioListener>();
        mSource = object->AddComponent<Engine::AudioSource>();
        const std::string bytes = ReadSignal("sine-stereo-48000.ogg");
        std::string error;
        EXPECT_TRUE(Engine::AudioDecoder::DecodeOgg(bytes, mDecoded, error)) << error;
        mClip =
            std::dynamic_pointer_cast<Engine::AudioClip>(Engine::AudioClip::Decode("sine", bytes));
        mSource->SetClip(mClip);
        mSource->SetLoop(true);
    }

    std::size_t Length() const { return mDecoded.Frames(); }
    // Whether captured frame j (from begin on) is decoded frame first + j, read as a loop.
    void ExpectPlays(const Engine::AudioCapture& capture, std::size_t first, std::size_t count) {
        const auto samples = capture.Samples();
        ASSERT_GE(samples.size(), count * 2);
        for (std::size_t j = 0; j < count; ++j) {
            const std::size_t frame = (first + j) % Length();
            for (std::size_t c = 0; c < 2; ++c) {
                ASSERT_NEAR(samples[j * 2 + c], mDecoded.samples[frame * 2 + c], 1e-6)
                    << "captured frame " << j << ", channel " << c;
            }
        }
    }

    Engine::AudioSource* mSource = nullptr;
    Engine::PcmBuffer mDecoded;
    std::shared_ptr<Engine::AudioClip> mClip;
};

TEST_F(ClipStreamTest, OggAtTheMixersRateStaysEncodedAndOthersAreDecodedWhole) {
    ASSERT_NE(mClip, nullptr);
    EXPECT_TRUE(mClip->IsStreamed());
    EXPECT_TRUE(mClip->Samples().empty());
    EXPECT_EQ(mClip->Channels(), 2);
    EXPECT_EQ(mClip->Frames(), Length());
    const auto other = std::dynamic_pointer_cast<Engine::AudioClip>(
        Engine::AudioClip::Decode("mono", ReadSignal("sine-mono-44100.ogg")));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsStreamed());
    EXPECT_EQ(other->Samples().size(), other->Frames());
}

TEST_F(ClipStreamTest, PlaysTheDecodedFramesAndLoopsWithoutASeam) {
    Engine::AudioCapture capture;
    mSource->Play();
    const std::size_t frames = Length() + Length() / 2;
    Step(static_cast<int>(frames / FrameSamples) + 1);
    ExpectPlays(capture, 0, frames);
    EXPECT_TRUE(mSource->IsPlaying());
}

TEST_F(ClipStreamTest, UnheardTheVoiceMovesOnWithoutMixingAndIsPickedUpWhereItIs) {
    mSource->Play();
    const std::int64_t mixed = Engine::AudioMixer::MixedFrames();
    Step(7);
    EXPECT_EQ(Engine::AudioMixer::MixedFrames(), mixed);
    EXPECT_TRUE(mSource->IsPlaying());
    {
        Engine::AudioCapture capture;
        Step(3);
        ExpectPlays(capture, 7 * FrameSamples, 3 * FrameSamples);
    }
    // Unheard, a pass that does not loop still ends when its time is up, and not before.
    mSource->SetLoop(false);
    const std::size_t left = Length() - 10 * FrameSamples % Length();
    Step(static_cast<int>((left - 1) / FrameSamples));
    EXPECT_TRUE(mSource->IsPlaying());
    Step();
    EXPECT_FALSE(mSource->IsPlaying());
}

// With a device the frame loop decodes ahead and the device's pulls only copy; either way the
// sound is the same.
TEST_F(ClipStreamTest, WithADeviceTheFrameLoopDecodesAheadOfThePulls) {
    Engine::AudioMixer::AttachDevice();
    Engine::AudioCapture capture;
    mSource->Play();
    std::vector<float> block(512 * 2);
    std::size_t pulled = 0;
    while (pulled < Length() + 4096) {
        Step();
        for (int i = 0; i < 2; ++i) {
            Engine::AudioMixer::Mix(block.data(), 512);
            pulled += 512;
        }
    }
    Engine::AudioMixer::DetachDevice();
    ExpectPlays(capture, 0, pulled);
}

class ClipStreamThreadsTest : public ClipStreamTest {};

// A device's thread pulls the stream while the frame loop fills it.
TEST_F(ClipStreamThreadsTest, DevicePullsWhileTheFrameLoopDecodes) {
    Engine::AudioMixer::AttachDevice();
    Engine::AudioCapture capture;
    mSource->Play();
    std::atomic<bool> done{false};
    std::thread device([&done] {
        std::vector<float> block(256 * 2);
        while (!done.load()) {
            Engine::AudioMixer::Mix(block.data(), 256);
        }
    });
    while (capture.Frames() < Length() + 4096) {
        Step();
    }
    done.store(true);
    device.join();
    Engine::AudioMixer::DetachDevice();
    ExpectPlays(capture, 0, capture.Frames());
}

}  // namespace
