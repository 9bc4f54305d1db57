/*
 * Loads clips by name from a temporary asset root and checks the samples, the log lines and what a
 * source plays. Each test writes the files it needs, loads them through AudioClip or Resources,
 * and compares the result with signals whose length and loudness are known. Failures are expected
 * to give an empty clip instead of a null pointer, so that callers can play it without a check.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace Decoder = Engine::AudioDecoder;

// An asset root of its own; the previous one comes back afterwards.
class AudioClipTest : public Support::EngineTest {
protected:
    // The old root is read in the initialiser list, before the body replaces it.
    AudioClipTest() : mPrevious(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(mRoot.Path());
    }
    // This body runs before the members are destroyed, so the engine has left the temporary
    // directory by the time mRoot goes.
    ~AudioClipTest() override { Engine::Resources::SetRoot(mPrevious); }

    void Write(const std::string& relative, const std::string& bytes) {
        AudioSignals::WriteFile(mRoot.Path() / relative, bytes);
    }

    Support::TempDirectory mRoot;
    std::filesystem::path mPrevious;
};

TEST_F(AudioClipTest, LoadsByPathAndConvertsToTheMixersRate) {
    // Half a second at 22050 Hz is 11025 frames, which become 11025 × 48000 / 22050 = 24000 after
    // conversion. The second file is at 48000 Hz already and keeps its 12000 frames.
    Write("Sounds/tone.wav", Decoder::EncodeWav(AudioSignals::Sine(22050, 1, 0.5, 1000.0)));
    Write("Sounds/pair.wav", Decoder::EncodeWav(AudioSignals::Sine(48000, 2, 0.25, 500.0)));
    Engine::LogCapture log;
    const auto tone = Engine::AudioClip::Load("Sounds/tone");
    ASSERT_FALSE(tone->IsEmpty());
    EXPECT_EQ(tone->Name(), "Sounds/tone");
    EXPECT_EQ(tone->Channels(), 1);
    EXPECT_EQ(tone->Frames(), 24000u);
    EXPECT_NEAR(tone->Length(), 0.5f, 1e-4f);
    // The measured window leaves out 2400 frames, 50 ms, at both ends, where resampling has too
    // little input around it.
    EXPECT_NEAR(AudioSignals::Amplitude(tone->Samples(), 1, 0, 48000, 1000.0, 2400, 21600), 0.5,
                0.01);
    // The extension may be given or, as above, left out.
    const auto pair = Engine::AudioClip::Load("Sounds/pair.wav");
    EXPECT_EQ(pair->Channels(), 2);
    EXPECT_EQ(pair->Frames(), 12000u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

struct Unplayable {
    const char* path;  // what the game asks for
    const char* file;  // what lies on disk, or null
    std::string bytes;
    const char* message;  // a fragment of the one error line
};

TEST_F(AudioClipTest, MissingOrDamagedClipsAreOneErrorLineAndSilence) {
    const std::string wav = Decoder::EncodeWav(AudioSignals::Sine(44100, 2, 0.1, 440.0));
    // Zero seconds of sound: a well-formed file without a single sample, unlike the truncated one.
    const std::string hollow = Decoder::EncodeWav(AudioSignals::Sine(44100, 2, 0.0, 440.0));
    // The cases fail at different stages: no file, a broken body behind a valid signature, an
    // empty file, a file without samples, and text under an audio extension.
    const std::vector<Unplayable> cases = {
        {"Sounds/absent", nullptr, "", "No audio clip at Sounds/absent"},
        {"Sounds/cut", "Sounds/cut.wav", wav.substr(0, wav.size() / 2),
         "Can't decode Sounds/cut: "},
        {"Sounds/noise", "Sounds/noise.ogg", "OggS" + std::string(200, '\x5a'),
         "Can't decode Sounds/noise: "},
        {"Sounds/empty", "Sounds/empty.wav", "", "Can't decode Sounds/empty: "},
        {"Sounds/hollow", "Sounds/hollow.wav", hollow,
         "Can't decode Sounds/hollow: it holds no sound"},
        {"Sounds/renamed", "Sounds/renamed.ogg", "just some text", "Can't decode Sounds/renamed: "},
    };
    auto* object = Engine::GameObject::Create("Speaker");
    // With a listener in the scene, the silence measured below must come from the clip and not
    // from a missing listener.
    object->AddComponent<Engine::AudioListener>();
    auto* source = object->AddComponent<Engine::AudioSource>();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        if (test.file != nullptr) {
            Write(test.file, test.bytes);
        }
        // A new capture for each case, so the count of one error isn't disturbed by the cases
        // before it.
        Engine::LogCapture log;
        const auto clip = Engine::AudioClip::Load(test.path);
        // The calls below need an object even when loading failed.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsEmpty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.CountContaining(test.message), 1u);
        Engine::AudioCapture capture;
        source->SetClip(clip);
        source->Play();
        // Both ways of playing are tried, because each has to cope with an empty clip.
        source->PlayOneShot(clip);
        Step();
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(capture.Peak(0, capture.Frames()), 0.0f);
    }
}

TEST_F(AudioClipTest, AnOggFileCutShortPlaysWhatItHasAndSaysSoOnce) {
    std::ifstream shipped(std::filesystem::path(PELLUCORVA_ASSET_DIR) / "Sounds" / "Jungle3.ogg",
                          std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(shipped)),
                            std::istreambuf_iterator<char>());
    // Reading a file that can't be opened gives an empty string, so this also stops the test when
    // the asset is missing.
    ASSERT_GT(whole.size(), 100000u);
    Write("Sounds/whole.ogg", whole);
    // Cut inside a page, and cut exactly after a page that is not the last.
    const std::size_t lastPage = whole.rfind("OggS");
    // An Ogg page starts with "OggS", so a cut at such a position leaves only whole pages.
    // Searching from lastPage - 1 finds the page before the last one.
    const std::size_t pageBefore = whole.rfind("OggS", lastPage - 1);
    Write("Sounds/inside.ogg", whole.substr(0, whole.size() / 2 + 7));
    Write("Sounds/between.ogg", whole.substr(0, pageBefore));
    Engine::LogCapture log;
    const auto full = Engine::AudioClip::Load("Sounds/whole");
    // The undamaged file must load without any line, which shows that the message below comes from
    // the cut.
    EXPECT_EQ(log.Lines().size(), 0u);
    for (const char* cut : {"Sounds/inside", "Sounds/between"}) {
        SCOPED_TRACE(cut);
        Engine::LogCapture cutLog;
        const auto clip = Engine::AudioClip::Load(cut);
        EXPECT_FALSE(clip->IsEmpty());
        EXPECT_LT(clip->Frames(), full->Frames());
        ASSERT_EQ(cutLog.Lines().size(), 1u);
        EXPECT_EQ(cutLog.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_EQ(cutLog.CountContaining(std::string(cut) + " is cut short"), 1u);
        // Loaded again, the clip comes from the cache: no second line.
        Engine::AudioClip::Load(cut);
        EXPECT_EQ(cutLog.Lines().size(), 1u);
    }
}

TEST_F(AudioClipTest, AsynchronousLoadsFindClipsToo) {
    // Resources can only find audio files by a bare path once the clip loaders are registered.
    Engine::AudioClip::RegisterLoaders();
    Write("Sounds/tone.wav", Decoder::EncodeWav(AudioSignals::Sine(48000, 1, 0.1, 440.0)));
    const auto request = Engine::Resources::LoadAsync("Sounds/tone");
    // The request hands out a general asset pointer; the cast gives null if something other than a
    // clip was loaded.
    const auto clip = std::dynamic_pointer_cast<Engine::AudioClip>(request.Asset());
    ASSERT_NE(clip, nullptr);
    // 0.1 s at 48000 Hz, the mixer's rate, so the frame count isn't converted.
    EXPECT_EQ(clip->Frames(), 4800u);
}

}  // namespace
