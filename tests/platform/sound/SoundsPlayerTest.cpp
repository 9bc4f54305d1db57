#include "platform/sound/SoundsPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/LateAssets.h"
#include "framework/signals/Parameter.h"
#include "platform/sound/ConfigService.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using Platform::SoundPlayer::PlaySoundOnce;
using Platform::SoundPlayer::SoundsPlayer;

// 1/50 s frames: 960 mixed frames each, and a one-second fade is fifty of them.
constexpr std::size_t Block = 960;

// Levels of the stand-in clips: each holds one value throughout, so the mixer's level is that
// value times the channel's volume.
constexpr float EffectLevel = 0.2f;
// The two tracks differ in level, so a measurement tells which one is playing.
constexpr float Jungle2Level = 0.3f;
constexpr float Jungle3Level = 0.15f;

// The real catalogue over an asset root of stand-in clips, counting every clip decoded.
class SoundsPlayerTest : public Support::EngineTest {
protected:
    // The catalogue's names and resources are real, but the files are written into a temporary
    // root. Music clips last one second and rely on looping; effects last two, or 100 frames,
    // longer than the 60 frames over which a fade is measured.
    SoundsPlayerTest() : mPrevious(Engine::Resources::Root()) {
        SetFrameDelta(1.0f / 50.0f);
        Engine::Resources::SetRoot(mRoot.Path());
        for (const auto& sound : Game::Services::ConfigService::GetDefaultSounds()) {
            const bool music = sound->Name.starts_with("Jungle");
            const float level = sound->Name == "Jungle2" ? Jungle2Level
                                : music                  ? Jungle3Level
                                                         : EffectLevel;
            Write(sound->Resource() + ".wav", Constant(level, music ? 1.0 : 2.0));
        }
        Engine::AudioClip::RegisterLoaders();
        // Registered after the standard loaders so that this one serves .wav files. It notes the
        // name first, because the name is moved into Decode on the next line.
        Engine::Resources::RegisterLoader(".wav", [this](std::string name, std::string bytes) {
            mLoaded.push_back(name);
            return Engine::AudioClip::Decode(std::move(name), std::move(bytes));
        });
    }
    // The .wav loader captures this fixture, so it has to be replaced before the fixture goes, or
    // a later load would write to a dead list. Some tests have already disposed of the player or
    // never initialized it, so Dispose must cope with both.
    ~SoundsPlayerTest() override {
        mPlayer->Dispose();
        Engine::Resources::RegisterLoader(".wav", Engine::AudioClip::Decode);
        Engine::Resources::SetRoot(mPrevious);
    }

    // A mono WAV with the same sample throughout: 2.0 seconds gives 96000 samples. The RMS of a
    // constant positive signal is that constant, which makes the expected levels plain products.
    static std::string Constant(float level, double seconds) {
        Engine::PcmBuffer pcm;
        pcm.channels = 1;
        pcm.sampleRate = 48000;
        pcm.samples.assign(static_cast<std::size_t>(seconds * 48000), level);
        return Engine::AudioDecoder::EncodeWav(pcm);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        AudioSignals::WriteFile(mRoot.Path() / relative, bytes);
    }

    // The test keeps the same parameter object it hands over, so a later SetValue on mEnabled
    // reaches the player.
    void Initialize(bool soundEnabled) {
        mEnabled = std::make_shared<Frame::Signals::Parameter<bool>>(soundEnabled);
        mPlayer->Initialize(mConfig.Sounds, mEnabled);
    }
    Engine::AudioSource& Effects() {
        return *mPlayer->GetAudioSources()[SoundsPlayer::SoundChannel];
    }
    Engine::AudioSource& Music() { return *mPlayer->GetAudioSources()[SoundsPlayer::MusicChannel]; }

    // The mixer's mean level over each of the next frames, in order.
    std::vector<float> Levels(int frames) {
        // Clearing first makes sample 0 the start of the next frame. Frame i then covers samples i
        // * 960 up to (i + 1) * 960, so frame 2 is 1920 to 2880.
        mCapture.Clear();
        Step(frames);
        std::vector<float> levels;
        for (int i = 0; i < frames; ++i) {
            levels.push_back(mCapture.Rms(static_cast<std::size_t>(i) * Block,
                                          static_cast<std::size_t>(i + 1) * Block));
        }
        return levels;
    }

    Support::TempDirectory mRoot;
    std::filesystem::path mPrevious;
    // Names in the order their decoding was tried, without the file extension.
    std::vector<std::string> mLoaded;
    Game::Services::ConfigService mConfig;
    // Null until Initialize is called.
    std::shared_ptr<Frame::Signals::Parameter<bool>> mEnabled;
    std::shared_ptr<SoundsPlayer> mPlayer = std::make_shared<SoundsPlayer>();
    Engine::AudioCapture mCapture;
};

// A fade to full over one second: silent at first, about half way after half a second, not
// yet full at 0.9 s, full from 1.1 s on, and never falling back on the way.
void ExpectOneSecondFadeIn(const std::vector<float>& levels, float full) {
    // Guards the fixed indexes below. At 50 frames a second, index 25 is half a second in, 44 lies
    // just before 0.9 s and 55 is 1.1 s.
    ASSERT_GE(levels.size(), 60u);
    EXPECT_NEAR(levels[0], 0.0f, 1e-6f);
    EXPECT_NEAR(levels[25], full / 2, full * 0.1f);
    EXPECT_LT(levels[44], full * 0.95f);
    for (std::size_t i = 55; i < levels.size(); ++i) {
        EXPECT_NEAR(levels[i], full, 1e-4f) << "frame " << i;
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The small allowance absorbs rounding, so only a real drop in level fails.
        EXPECT_GE(levels[i], levels[i - 1] - 1e-6f) << "frame " << i;
    }
}

// While disabled, the two channels differ: music starts and loops at volume zero, ready to be
// faded in, but an effect is not started at all.
TEST_F(SoundsPlayerTest, DisabledAtStartUpNothingPlaysAndEnablingFadesBothChannelsIn) {
    Initialize(false);
    EXPECT_FALSE(mPlayer->IsConfiguring());
    EXPECT_TRUE(mPlayer->IsMuteSounds());
    EXPECT_TRUE(mPlayer->IsMuteMusic());
    const auto music = mPlayer->PlayMusic("Jungle2");
    // With the channel muted there is no fade to wait for, so the task is already complete.
    EXPECT_TRUE(music.IsCompleted());
    mPlayer->Play("Merge");
    // 70 frames are 1.4 seconds, longer than a full fade, so a fade started by mistake would be
    // heard.
    const auto silent = Levels(70);
    EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().Loop());
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_EQ(mPlayer->MusicVolume(), 0.0f);
    EXPECT_FALSE(Effects().IsPlaying());

    mEnabled->SetValue(true);
    mPlayer->Play("Merge");  // a two-second effect, heard as its channel fades in
    // Both channels rise together, so the mixed level ends at 0.3 + 0.2 = 0.5.
    ExpectOneSecondFadeIn(Levels(60), Jungle2Level + EffectLevel);
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Effects().Volume(), 1.0f);
    EXPECT_FLOAT_EQ(mPlayer->MusicVolume(), 1.0f);
}

TEST_F(SoundsPlayerTest, EnabledAtStartUpEffectsFadeInAndMusicFadesInOverHalfASecond) {
    Initialize(true);
    mPlayer->Play("Merge");
    // Set-up fades the effects to their state; music only records it.
    ExpectOneSecondFadeIn(Levels(60), EffectLevel);
    // Together with the 60 frames measured above this makes 120, past the effect's 100.
    Step(60);  // the effect is over
    ASSERT_FALSE(Effects().IsPlaying());

    const auto music = mPlayer->PlayMusic("Jungle2");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(music.IsCompleted());
    const auto levels = Levels(30);
    EXPECT_NEAR(levels[0], 0.0f, 1e-6f);
    // A half-second fade takes 25 frames, so frame 13 is about the middle: 13 / 25 of 0.3 is
    // 0.156, within the 0.03 allowed around 0.15.
    EXPECT_NEAR(levels[13], Jungle2Level / 2, Jungle2Level * 0.1f);
    EXPECT_NEAR(levels.back(), Jungle2Level, 1e-4f);
    EXPECT_TRUE(music.IsCompleted());
    EXPECT_FALSE(music.IsFaulted());
}

TEST_F(SoundsPlayerTest, SwitchingTracksFadesTheOldOutThenTheNewIn) {
    Initialize(true);
    static_cast<void>(mPlayer->PlayMusic("Jungle2"));
    // 40 frames let the 25-frame fade-in finish, so the switch starts from the full level.
    Step(40);
    const auto jungle2 = Music().Clip();
    const auto music = mPlayer->PlayMusic("Jungle3");
    const auto levels = Levels(60);
    // The old track is still at full level in the first frame after the call; the switch does not
    // cut it off.
    EXPECT_NEAR(levels[0], Jungle2Level, 1e-4f);
    EXPECT_NEAR(levels[13], Jungle2Level / 2, Jungle2Level * 0.1f);
    // Silence between the two, then the new track rising to its own level.
    const auto quietest = std::min_element(levels.begin(), levels.end());
    EXPECT_LT(*quietest, 0.01f);
    // Fading out takes about 25 frames, so the quietest one must lie near there. A cross-fade,
    // with both tracks sounding at once, would not drop to near silence.
    EXPECT_GT(quietest - levels.begin(), 20);
    EXPECT_LT(quietest - levels.begin(), 32);
    // The new track starts near frame 26, so frame 40 finds it about half way up: some 0.075 of
    // its 0.15.
    EXPECT_NEAR(levels[40], Jungle3Level / 2, Jungle3Level * 0.15f);
    EXPECT_NEAR(levels.back(), Jungle3Level, 1e-4f);
    EXPECT_TRUE(music.IsCompleted());
    EXPECT_NE(Music().Clip(), jungle2);
    EXPECT_EQ(Music().Clip()->Name(), "Sounds/Jungle3");
    EXPECT_TRUE(Music().Loop());
}

TEST_F(SoundsPlayerTest, MutingAfterSetUpDropsTheTargetAtOnceAndFadesOverASecond) {
    Initialize(true);
    static_cast<void>(mPlayer->PlayMusic("Jungle2"));
    Step(60);
    mPlayer->SetIsMute(true, SoundsPlayer::MusicChannel);
    // MusicVolume reports the level the channel is heading for, so it is zero at once, while the
    // source's own volume is still 1 in the next frame.
    EXPECT_EQ(mPlayer->MusicVolume(), 0.0f);
    EXPECT_TRUE(mPlayer->IsMuteMusic());
    EXPECT_FALSE(mPlayer->IsMuteSounds());
    std::vector<float> volumes;
    for (int i = 0; i < 60; ++i) {
        Step();
        volumes.push_back(Music().Volume());
    }
    EXPECT_FLOAT_EQ(volumes[0], 1.0f);
    EXPECT_NEAR(volumes[25], 0.5f, 0.05f);
    EXPECT_EQ(volumes.back(), 0.0f);
    EXPECT_EQ(mPlayer->MusicVolume(), 0.0f);
    EXPECT_TRUE(Music().IsPlaying());  // muted music plays on, silently

    Engine::LogCapture log;
    // 2 is neither the sound nor the music channel. The call is logged and leaves the music muted.
    mPlayer->SetIsMute(false, 2);
    EXPECT_EQ(log.CountContaining("Unknown sound channel"), 1u);
    EXPECT_TRUE(mPlayer->IsMuteMusic());
}

TEST_F(SoundsPlayerTest, TogglingTheSwitchMutesAndPlayStopsWhileMuted) {
    Initialize(true);
    Step(60);
    mEnabled->SetValue(false);
    EXPECT_TRUE(mPlayer->IsMuteSounds());
    EXPECT_TRUE(mPlayer->IsMuteMusic());
    mPlayer->Play("Merge");
    // A muted channel refuses new effects at once, although its volume has only begun to fade.
    EXPECT_FALSE(Effects().IsPlaying());
    mEnabled->SetValue(true);
    mPlayer->Play("Merge");
    // Unmuting lets effects start again straight away, without waiting for the fade-in.
    EXPECT_TRUE(Effects().IsPlaying());
    // Disposed, the player no longer follows the switch.
    mPlayer->Dispose();
    // The mute state stays as it was before Dispose, which shows that the player has let go of the
    // parameter.
    mEnabled->SetValue(false);
    EXPECT_FALSE(mPlayer->IsMuteSounds());
}

TEST_F(SoundsPlayerTest, UnknownNamesPlayNothingAndAreWarnedAboutOncePerName) {
    Initialize(true);
    // Runs out the opening fade, so that the silence measured later cannot be put down to a
    // channel still at zero.
    Step(60);
    Engine::LogCapture log;
    mPlayer->Play("Explosion");
    mPlayer->Play("Explosion");
    mPlayer->Play("");
    mPlayer->Play(DefaultNamespace::SoundType::None);
    const auto music = mPlayer->PlayMusic("Jungle9");
    EXPECT_TRUE(music.IsCompleted());
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 0u);
    const auto levels = Levels(3);
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 0.0f);
    EXPECT_EQ(log.CountContaining("No sound named \"Explosion\""), 1u);
    EXPECT_EQ(log.CountContaining("No sound named \"\""), 1u);
    // Two warnings for three calls with unknown text names: "Explosion" is reported once, and the
    // empty name counts as a name of its own.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Lines().size(), 2u) << "None and an unknown track say nothing";
    // Muted, a known name is still quiet and an unknown one still warned about once.
    mEnabled->SetValue(false);
    // Being muted does not hide a wrong name: "Merge" is dropped without a word, but "Thunder" is
    // still reported, once.
    mPlayer->Play("Merge");
    mPlayer->Play("Thunder");
    mPlayer->Play("Thunder");
    EXPECT_EQ(log.CountContaining("No sound named \"Thunder\""), 1u);
    EXPECT_EQ(log.CountContaining("Merge"), 0u);
}

TEST_F(SoundsPlayerTest, TheGameCallersPlayByType) {
    Initialize(true);
    Step(60);
    Engine::LogCapture log;
    mPlayer->Play(DefaultNamespace::SoundType::Slide1);
    EXPECT_TRUE(Effects().IsPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

// Until Initialize is called the player has no catalogue to play from. Calls are harmless no-ops,
// the music task comes back complete and no clip is decoded.
TEST_F(SoundsPlayerTest, NothingPlaysBeforeSetUp) {
    EXPECT_TRUE(mPlayer->IsConfiguring());
    mPlayer->Play("Merge");
    EXPECT_TRUE(mPlayer->PlayMusic("Jungle3").IsCompleted());
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 0u);
    EXPECT_TRUE(mLoaded.empty());
}

TEST_F(SoundsPlayerTest, PlaySoundOncePlaysOnceUntilRestarted) {
    Initialize(true);
    PlaySoundOnce merge(mPlayer, DefaultNamespace::SoundType::Merge);
    merge.Play();
    merge.Play();
    merge.Play();
    // The count holds because no frame passes between the calls, so a started voice cannot have
    // ended.
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 1u);
    merge.Restart();
    merge.Play();
    merge.Play();
    // Restart only allows one more play. It does not stop the voice already sounding, so the two
    // overlap.
    EXPECT_EQ(Engine::AudioMixer::VoiceCount(), 2u);
}

TEST_F(SoundsPlayerTest, EachClipLoadsOnItsFirstUseOnly) {
    Initialize(true);
    Step(60);
    // Setting up the player reads no clip; decoding waits for the first play.
    EXPECT_TRUE(mLoaded.empty());
    mPlayer->Play("Merge");
    mPlayer->Play("Merge");
    mPlayer->Play("Slide1");
    PlaySoundOnce merge(mPlayer, DefaultNamespace::SoundType::Merge);
    merge.Play();
    static_cast<void>(mPlayer->PlayMusic("Jungle2"));
    Step(40);
    // Asking for the track that is already playing must not decode it again either.
    static_cast<void>(mPlayer->PlayMusic("Jungle2"));
    Step(60);
    mPlayer->Play("Slide1");
    EXPECT_EQ(mLoaded,
              (std::vector<std::string>{"Sounds/success_playful_25",
                                        "Sounds/newspaper_drop_table_03", "Sounds/Jungle2"}));
    // The catalogue keeps what was loaded: a new player over it loads nothing again.
    auto other = std::make_shared<SoundsPlayer>();
    // The clip is kept in the catalogue entry, not in the player, so a second player over the same
    // entries finds it loaded.
    other->Initialize(mConfig.Sounds, mEnabled);
    Step(60);
    other->Play("Merge");
    EXPECT_EQ(mLoaded.size(), 3u);
    // The fixture disposes only of its own player, so this one has to be released here.
    other->Dispose();
}

// The browser fetches the music after the first frame: a track asked for before it is there
// starts when it arrives instead of staying silent for the whole run.
TEST_F(SoundsPlayerTest, MusicThatArrivesLateStartsWhenItArrives) {
    const auto track = mRoot.Path() / "Sounds/Jungle2.wav";
    const auto away = mRoot.Path() / "Jungle2.later";
    std::filesystem::rename(track, away);
    Engine::LateAssets::Expect({"Sounds/Jungle2.wav", "Sounds/Jungle3.wav"});
    Initialize(true);
    Step(60);
    Engine::LogCapture log;
    const auto music = mPlayer->PlayMusic("Jungle2");
    Step(30);
    EXPECT_FALSE(music.IsCompleted());
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "not missing, only not there yet";

    std::filesystem::rename(away, track);
    Engine::LateAssets::Arrived();
    EXPECT_FALSE(Engine::LateAssets::IsPending("Sounds/Jungle2"));
    const auto levels = Levels(40);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_NEAR(levels.back(), Jungle2Level, 1e-4f);
    EXPECT_TRUE(music.IsCompleted());
}

// The browser fetches the effects after the first frame too. An effect is heard at its moment
// or not at all: one asked for before its clip is there is skipped without a word (a chime two
// seconds after its merge would be wrong), and the same effect plays once the clip came.
TEST_F(SoundsPlayerTest, AnEffectAskedForBeforeItArrivesIsSkippedAndPlaysOnceItCame) {
    const auto clip = mRoot.Path() / "Sounds/success_playful_25.wav";
    const auto away = mRoot.Path() / "success_playful_25.later";
    std::filesystem::rename(clip, away);
    Engine::LateAssets::Expect({"Sounds/success_playful_25.wav", "Sounds/win.wav"});
    Initialize(true);
    Step(60);
    Engine::LogCapture log;
    mPlayer->Play("Merge");
    const auto before = Levels(10);
    EXPECT_EQ(*std::max_element(before.begin(), before.end()), 0.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(mLoaded.empty()) << "nothing to load yet";

    std::filesystem::rename(away, clip);
    Engine::LateAssets::Arrived();
    const auto arrived = Levels(10);
    EXPECT_EQ(*std::max_element(arrived.begin(), arrived.end()), 0.0f) << "not played late";
    mPlayer->Play("Merge");
    const auto played = Levels(5);
    EXPECT_NEAR(played.back(), EffectLevel, 1e-4f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SoundsPlayerTest, ADamagedOrMissingClipIsOneErrorLineAndSilence) {
    // Both files are spoiled before anything is played. Clips load on first use, so the trouble
    // appears at Play and not in Initialize.
    Write("Sounds/win.wav", "RIFF\x24\x00\x00\x00WAVEfmt garbage");
    std::filesystem::remove(mRoot.Path() / "Sounds/undo.wav");
    Initialize(true);
    Step(60);
    Engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        mPlayer->Play("Win");
        mPlayer->Play("Undo");
    }
    // Six calls but two errors: a failed load is remembered, so repeated plays neither try again
    // nor log again.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.CountContaining("Sounds/win"), 1u);
    EXPECT_EQ(log.CountContaining("No audio clip at Sounds/undo"), 1u);
    const auto levels = Levels(5);
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 0.0f);
    // The rest of the catalogue is unaffected.
    mPlayer->Play("Destroy");
    // The opening fade is long over, so a healthy effect is at its full 0.2 in its very first
    // frame.
    EXPECT_NEAR(Levels(1)[0], EffectLevel, 1e-4f);
}

}  // namespace
