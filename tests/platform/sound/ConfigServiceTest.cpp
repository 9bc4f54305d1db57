#include "platform/sound/ConfigService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using DefaultNamespace::MusicType;
using DefaultNamespace::SoundType;

struct Entry {
    const char* name;
    const char* resource;
};

TEST(ConfigServiceTest, CataloguesEverySoundUnderItsResourceInOrder) {
    const std::vector<Entry> expected = {
        {"Slide1", "Sounds/newspaper_drop_table_03"},
        {"ButtonClick", "Sounds/playful_reveal_mute_hit_02"},
        {"Merge", "Sounds/success_playful_25"},
        {"Win", "Sounds/win"},
        {"Undo", "Sounds/undo"},
        {"Upgrade", "Sounds/upgrade"},
        {"Destroy", "Sounds/destroy"},
        {"Jungle2", "Sounds/Jungle2"},
        {"Jungle3", "Sounds/Jungle3"},
    };
    const Game::Services::ConfigService config;
    ASSERT_EQ(config.Sounds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(config.Sounds[i]->Name, expected[i].name);
        EXPECT_EQ(config.Sounds[i]->Resource(), expected[i].resource);
        EXPECT_EQ(config.Sounds[i]->Instance, nullptr) << "loaded before its first use";
    }
    EXPECT_EQ(config.Music, (std::vector<MusicType>{MusicType::Jungle2, MusicType::Jungle3}));
}

TEST(ConfigServiceTest, SoundNamesAreTheTextsOfTheirMembers) {
    struct Member {
        SoundType type;
        std::int32_t value;
        const char* text;
    };
    for (const auto& [type, value, text] :
         std::vector<Member>{{SoundType::None, 0, "None"},
                             {SoundType::ButtonClick, 1, "ButtonClick"},
                             {SoundType::Merge, 2, "Merge"},
                             {SoundType::Slide1, 3, "Slide1"},
                             {SoundType::Win, 4, "Win"},
                             {SoundType::Undo, 5, "Undo"},
                             {SoundType::Destroy, 6, "Destroy"},
                             {SoundType::Upgrade, 7, "Upgrade"}}) {
        EXPECT_EQ(static_cast<std::int32_t>(type), value);
        EXPECT_EQ(DefaultNamespace::ToString(type), text);
    }
    EXPECT_EQ(static_cast<std::int32_t>(MusicType::Jungle3), 2);
    EXPECT_EQ(DefaultNamespace::ToString(MusicType::Jungle2), "Jungle2");
    EXPECT_EQ(DefaultNamespace::ToString(MusicType::None), "None");
}

// The generated sounds shipped in assets/Sounds.
class ShippedSoundsTest : public ::testing::Test {
protected:
    ShippedSoundsTest() : mPrevious(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
    }
    ~ShippedSoundsTest() override { Engine::Resources::SetRoot(mPrevious); }

    std::filesystem::path mPrevious;
};

// The clip's samples: those it holds, or for a streamed clip its whole stream decoded.
std::vector<float> SamplesOf(const Engine::AudioClip& clip) {
    if (!clip.IsStreamed()) {
        return clip.Samples();
    }
    Engine::PcmBuffer pcm;
    std::string error;
    EXPECT_TRUE(Engine::AudioDecoder::DecodeOgg(clip.Encoded(), pcm, error)) << error;
    EXPECT_EQ(pcm.Frames(), clip.Frames());
    return pcm.samples;
}

// How sharply channel c of the stereo samples bends at frame i (its second difference), reading
// them as a loop.
float Bend(const std::vector<float>& samples, int c, std::size_t i) {
    const auto frames = samples.size() / 2;
    const auto at = [&](std::size_t frame) {
        return samples[(frame % frames) * 2 + static_cast<std::size_t>(c)];
    };
    return std::abs(at(i + 1) - 2.0f * at(i) + at(i + frames - 1));
}

TEST_F(ShippedSoundsTest, EveryCatalogueEntryLoadsAndTheMusicLoopsWithoutASeam) {
    Engine::LogCapture log;
    for (const auto& sound : Game::Services::ConfigService::GetDefaultSounds()) {
        SCOPED_TRACE(sound->Name);
        const auto& clip = sound->Clip();
        ASSERT_FALSE(clip->IsEmpty());
        const auto samples = SamplesOf(*clip);
        ASSERT_FALSE(samples.empty());
        const float peak =
            std::abs(*std::max_element(samples.begin(), samples.end(),
                                       [](float a, float b) { return std::abs(a) < std::abs(b); }));
        // Loud enough to hear, and below the mixer's limiter so it plays unbent on its own.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.8f);
        if (!sound->Name.starts_with("Jungle")) {
            EXPECT_LE(clip->Length(), 3.0f);
            continue;
        }
        EXPECT_EQ(clip->Channels(), 2);
        // Music plays from its encoded form: tens of seconds decoded would be megabytes.
        EXPECT_TRUE(clip->IsStreamed());
        EXPECT_GE(clip->Length(), 20.0f);
        EXPECT_LE(clip->Length(), 40.0f);
        // Where the track starts over, the wave bends no more sharply than it does at all but
        // the sharpest hundredth of its moments: no click at the seam. (Cutting these tracks
        // anywhere else and joining the start on fails this for most cuts.)
        const std::size_t frames = clip->Frames();
        for (int c = 0; c < 2; ++c) {
            std::vector<float> bends(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                bends[i] = Bend(samples, c, i);
            }
            const float seam = std::max(bends[0], bends[frames - 1]);
            std::nth_element(bends.begin(), bends.begin() + frames / 100 * 99, bends.end());
            EXPECT_LE(seam, bends[frames / 100 * 99]) << "channel " << c;
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ShippedSoundsSizeTest, TheSoundsStaySmall) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PELLUCORVA_ASSET_DIR) / "Sounds")) {
        total += entry.file_size();
    }
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, std::uintmax_t{2} << 20);
}

}  // namespace
