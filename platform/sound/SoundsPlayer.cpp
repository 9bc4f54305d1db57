/*
 * Plays catalogue sounds by name through two lazily made audio sources, one for effects and one
 * for music. The bound switch sets the mute flags, which decide at once whether new effects are
 * heard, while the volumes follow through fades that run on by themselves. Music volume changes
 * from mute fades pass through UpdateVolume, which keeps mMusicVolume in step with the source.
 * PlayMusic is a coroutine that may wait for its clip and for fades, so other calls can change the
 * state between its steps.
 */
#include "platform/sound/SoundsPlayer.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/resources/LateAssets.h"
#include "engine/scene/GameObject.h"
#include "framework/signals/BindingExtensions.h"
#include "framework/utils/FadeVolume.h"
#include "framework/utils/TaskExtensions.h"

namespace Platform::SoundPlayer {
namespace {

constexpr float MuteFadeTime = 1.0f;
// Each half of a track change takes this long, so replacing a playing track takes one second.
constexpr float MusicFadeTime = 0.5f;

}  // namespace

SoundsPlayer& SoundsPlayer::Initialize(
    const std::vector<std::shared_ptr<Sound>>& sounds,
    const std::shared_ptr<Frame::Signals::IParameter<bool>>& isSoundEnabled) {
    // The catalogue is appended to, not replaced. Find takes the first match, so an earlier entry
    // wins over a later one of the same name.
    mSounds.insert(mSounds.end(), sounds.begin(), sounds.end());
    mBindings.Add(Frame::Signals::Bind(isSoundEnabled, [this](bool enabled) {
        SetIsMute(!enabled, SoundChannel);
        SetIsMute(!enabled, MusicChannel);
        // Cleared last: during the first run SetIsMute must still see the flag, so that it records
        // the music state without starting a fade.
        mIsConfiguring = false;
    }));
    return *this;
}

void SoundsPlayer::Play(std::string_view name) {
    Engine::MainThread::Expect();
    if (mIsConfiguring) {
        return;
    }
    const auto sound = Find(name);
    if (sound == nullptr) {
        // Once per name: a caller in a loop would bury every other line.
        if (mWarnedNames.emplace(name).second) {
            Engine::Log::Warning("[SoundsPlayer.Play] No sound named \"" + std::string(name) +
                                 "\"");
        }
        return;
    }
    // An effect belongs to its moment: one asked for before the browser has fetched it is
    // skipped, not played late, and the clip is loaded at the first call after it arrived.
    if (Engine::LateAssets::IsPending(sound->Resource())) {
        return;
    }
    // Checked last, so an unknown name is reported even while muted, and a muted effect does not
    // load its clip.
    if (!mIsMuteSounds) {
        GetAudioSources()[SoundChannel]->PlayOneShot(sound->Clip());
    }
}

void SoundsPlayer::Play(DefaultNamespace::SoundType type) {
    if (type != DefaultNamespace::SoundType::None) {
        Play(DefaultNamespace::ToString(type));
    }
}

Engine::Tasks::Future<> SoundsPlayer::PlayMusic(std::string name) {
    Engine::MainThread::Expect();
    Engine::AudioSource* source = GetAudioSources()[MusicChannel];
    const auto sound = Find(name);
    // An unknown track leaves the current one playing.
    if (sound == nullptr) {
        co_return;
    }
    // Unlike an effect, a looping track is still wanted late, so it waits for its clip. The mute
    // state is read after the wait, as it may have changed meanwhile.
    if (Engine::LateAssets::IsPending(sound->Resource())) {
        co_await Engine::LateAssets::Arrival();
    }
    const auto start = [source, &sound] {
        source->SetLoop(true);
        source->SetClip(sound->Clip());
        source->Play();
    };
    if (mIsMuteMusic || mIsConfiguring) {
        // Starts silently, so that unmuting later fades it in.
        mMusicVolume = 0.0f;
        source->SetVolume(0.0f);
        start();
        co_return;
    }
    // With music at full volume the old track goes from 1 to 0, stops, and the new one rises from
    // 0 to 1. When nothing is playing, only the rise remains.
    if (source->IsPlaying()) {
        co_await Utils::FadeVolume(*source, mMusicVolume, 0.0f, MusicFadeTime);
        source->Stop();
    }
    // The new track starts before its fade-in, so that the fade is heard.
    source->SetVolume(0.0f);
    start();
    co_await Utils::FadeVolume(*source, 0.0f, mMusicVolume, MusicFadeTime);
}

void SoundsPlayer::SetIsMute(bool value, int channel) {
    Engine::MainThread::Expect();
    switch (channel) {
        case SoundChannel:
            mIsMuteSounds = value;
            break;
        case MusicChannel:
            mIsMuteMusic = value;
            // Set to the end value before the fade starts; the fade then overwrites it step by
            // step and arrives at the same value.
            mMusicVolume = value ? 0.0f : 1.0f;
            if (mIsConfiguring) {
                return;
            }
            break;
        default:
            Engine::Log::Error("Unknown sound channel");
            return;
    }
    // The fades run between fixed ends, whatever the source's volume is at the time. The future is
    // dropped, so the caller does not wait.
    static_cast<void>(value ? FadeSoundVolume(1.0f, 0.0f, channel)
                            : FadeSoundVolume(0.0f, 1.0f, channel));
}

void SoundsPlayer::SetIsMute(bool value) {
    SetIsMute(value, SoundChannel);
    SetIsMute(value, MusicChannel);
}

Engine::Tasks::Future<> SoundsPlayer::FadeSoundVolume(float from, float to, int channel) {
    return Utils::TaskExtensions::FadeValue(
        [this, channel](float volume) { UpdateVolume(volume, channel); }, from, to, MuteFadeTime);
}

void SoundsPlayer::UpdateVolume(float volume, int channel) {
    // The check must come before the cast below: a negative channel would become a huge index.
    if (!IsChannel(channel)) {
        Engine::Log::Error("Unknown sound channel");
        return;
    }
    if (channel == MusicChannel) {
        mMusicVolume = volume;
    }
    GetAudioSources()[static_cast<std::size_t>(channel)]->SetVolume(volume);
}

const std::array<Engine::AudioSource*, 2>& SoundsPlayer::GetAudioSources() {
    // Both sources are made in the same call, so the first one stands for the pair.
    if (mAudioSources[0] == nullptr) {
        auto* object = Engine::GameObject::Create("SoundsPlayer");
        Engine::GameObject::DontDestroyOnLoad(*object);
        mAudioSources[SoundChannel] = object->AddComponent<Engine::AudioSource>();
        mAudioSources[MusicChannel] = object->AddComponent<Engine::AudioSource>();
        object->AddComponent<Engine::AudioListener>();
    }
    return mAudioSources;
}

void SoundsPlayer::Dispose() {
    // Ends the switch's binding, whose handler captures this player. The audio sources are left as
    // they are.
    mBindings.Dispose();
}

std::shared_ptr<Sound> SoundsPlayer::Find(std::string_view name) const {
    const auto found =
        std::find_if(mSounds.begin(), mSounds.end(),
                     [name](const std::shared_ptr<Sound>& sound) { return sound->Name == name; });
    // The returned copy shares ownership, so PlayMusic keeps its entry alive across its waits.
    return found != mSounds.end() ? *found : nullptr;
}

bool SoundsPlayer::IsChannel(int channel) {
    return channel == SoundChannel || channel == MusicChannel;
}

// ---- PlaySoundOnce -----------------------------------------------------------------------------

void PlaySoundOnce::Play() {
    if (mIsPlayedOnce) {
        return;
    }
    // The turn is used up even if the player then stays silent, for instance while muted; only
    // Restart allows another try.
    mIsPlayedOnce = true;
    assert(mPlayer != nullptr && "a sound played once needs a player");
    mPlayer->Play(mSound);
}

}  // namespace Platform::SoundPlayer
