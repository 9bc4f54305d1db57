#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/tasks/Future.h"
#include "framework/IDisposable.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/IParameter.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundType.h"

namespace Platform::SoundPlayer {

// Sound effects on one channel, one looping music track on another, both following the shared
// "IsSoundEnabled" switch with one-second fades. Nothing plays until Initialize has run the
// switch's handler once. Main thread only; the player outlives the fades it starts.
class SoundsPlayer final : public Frame::IDisposable {
public:
    static constexpr int SoundChannel = 0;
    static constexpr int MusicChannel = 1;

    SoundsPlayer() = default;
    SoundsPlayer(const SoundsPlayer&) = delete;
    SoundsPlayer& operator=(const SoundsPlayer&) = delete;

    SoundsPlayer& Initialize(
        const std::vector<std::shared_ptr<Sound>>& sounds,
        const std::shared_ptr<Frame::Signals::IParameter<bool>>& isSoundEnabled);

    // Once, over whatever effect still plays; nothing while muted, setting up or while its
    // clip is still on its way (LateAssets). A name not in the catalogue plays nothing and is
    // warned about once.
    void Play(std::string_view name);
    // The game's own callers play by type; None plays nothing.
    void Play(DefaultNamespace::SoundType type);
    // Switches the looping track: the old one fades out and the new one in, half a second each.
    Engine::Tasks::Future<> PlayMusic(std::string name);

    // Returns at once; the fade runs on.
    void SetIsMute(bool value, int channel);
    void SetIsMute(bool value);
    bool IsMuteSounds() const { return mIsMuteSounds; }
    void SetIsMuteSounds(bool value) { SetIsMute(value, SoundChannel); }
    bool IsMuteMusic() const { return mIsMuteMusic; }
    void SetIsMuteMusic(bool value) { SetIsMute(value, MusicChannel); }

    Engine::Tasks::Future<> FadeSoundVolume(float from, float to, int channel);
    void UpdateVolume(float volume, int channel);

    bool IsConfiguring() const { return mIsConfiguring; }
    // The music channel's target volume.
    float MusicVolume() const { return mMusicVolume; }
    // The effects and music sources, on one persistent object "SoundsPlayer" with the listener;
    // made on first need.
    const std::array<Engine::AudioSource*, 2>& GetAudioSources();

    void Dispose() override;

private:
    std::shared_ptr<Sound> Find(std::string_view name) const;
    static bool IsChannel(int channel);

    Frame::Signals::Bindings mBindings;
    bool mIsMuteSounds = true;
    bool mIsMuteMusic = true;
    float mMusicVolume = 1.0f;
    std::vector<std::shared_ptr<Sound>> mSounds;
    bool mIsConfiguring = true;
    std::array<Engine::AudioSource*, 2> mAudioSources{};
    std::set<std::string, std::less<>> mWarnedNames;
};

// Plays one sound at most once until restarted: one merge chime per turn, however many
// merge.
class PlaySoundOnce {
public:
    PlaySoundOnce(std::shared_ptr<SoundsPlayer> player, DefaultNamespace::SoundType sound)
        : mPlayer(std::move(player)), mSound(sound) {}

    void Play();
    void Restart() { mIsPlayedOnce = false; }

private:
    std::shared_ptr<SoundsPlayer> mPlayer;
    DefaultNamespace::SoundType mSound;
    bool mIsPlayedOnce = false;
};

}  // namespace Platform::SoundPlayer
