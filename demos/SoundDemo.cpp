/*
 * Plays a fixed round of sound effects over a music track and names both on screen. BuildSound
 * makes the camera and the label, then hands the label to a SoundDirector, which sets up its
 * player in Start and is driven by its own clock in Update. Each due moment plays one effect and
 * sets the next moment. After the last one, StartTrack changes the music and resets clock and
 * position for a new round.
 */
#include "demos/SoundDemo.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/signals/Parameter.h"
#include "framework/utils/TaskExtensions.h"
#include "platform/sound/ConfigService.h"
#include "platform/sound/SoundsPlayer.h"

namespace Demos {
namespace {

using DefaultNamespace::MusicType;
using DefaultNamespace::SoundType;

// ---- Timing and look ---------------------------------------------------------------------------

constexpr float FirstEffectAt = 1.5f;
constexpr float EffectGap = 1.6f;
// The fanfare is longer; the round ends with a pause to hear the music alone.
constexpr float AfterWin = 3.0f;
constexpr float AfterRound = 4.0f;
constexpr Engine::Color Background{0.05f, 0.12f, 0.09f, 1.0f};
constexpr Engine::Vector2 CanvasReference{540.0f, 960.0f};

// Played in this order. With the gaps above, the effects fall due at about 1.5, 3.1, 4.7, 6.3,
// 9.3, 10.9 and 12.5 seconds, and the track changes at 18.1.
const SoundType Round[] = {SoundType::Slide1, SoundType::ButtonClick, SoundType::Merge,
                           SoundType::Win,    SoundType::Undo,        SoundType::Upgrade,
                           SoundType::Destroy};
const MusicType Tracks[] = {MusicType::Jungle2, MusicType::Jungle3};

// ---- The director ------------------------------------------------------------------------------

class SoundDirector final : public Engine::Behaviour {
public:
    explicit SoundDirector(Engine::Text* label) : mLabel(label) {}

protected:
    void Start() override {
        mPlayer->Initialize(mConfig.Sounds, mEnabled);
        StartTrack();
    }

    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) {
            // Setting the value is enough, as the player was given this same parameter in Start.
            // The clock and the label run on while the sound is off.
            mEnabled->SetValue(!mEnabled->Value());
            Engine::Log::Debug(std::string("[SoundDemo] sound ") +
                               (mEnabled->Value() ? "on" : "off"));
        }
        mClock += Engine::Time::DeltaTime();
        if (mClock < mNextAt) {
            return;
        }
        // Reached once the pause after the last effect is over. The remainder wraps the index, so
        // two tracks alternate 0, 1, 0, and no effect plays in this update.
        if (mNext == std::size(Round)) {
            mTrack = (mTrack + 1) % std::size(Tracks);
            StartTrack();
            return;
        }
        const SoundType effect = Round[mNext++];
        const std::string name(DefaultNamespace::ToString(effect));
        mPlayer->Play(name);
        Engine::Log::Debug("[SoundDemo] " + name);
        mCurrent = name;
        Show();
        // Counted from the actual clock and not from the planned moment, so a late frame pushes
        // the later effects back instead of bunching them up.
        mNextAt = mClock + (effect == SoundType::Win ? AfterWin : EffectGap);
        if (mNext == std::size(Round)) {
            mNextAt += AfterRound;
        }
    }

private:
    // Zeroing the clock makes FirstEffectAt count from the start of the track. The names are set
    // before Show, which reads both.
    void StartTrack() {
        const std::string track(DefaultNamespace::ToString(Tracks[mTrack]));
        Platform::Utils::TaskExtensions::Await(mPlayer->PlayMusic(track));
        Engine::Log::Debug("[SoundDemo] music " + track);
        mMusic = track;
        mCurrent.assign(1, '-');  // GCC 12 warns falsely about assigning the literal
        mNext = 0;
        mClock = 0.0f;
        mNextAt = FirstEffectAt;
        Show();
    }

    void Show() {
        mLabel->SetText("<size=70%><alpha=#A0>MUSIC</size>\n<color=#9CE6A8>" + mMusic +
                        "</color>\n\n<size=70%><alpha=#A0>EFFECT</size>\n<color=#FFD27F>" +
                        mCurrent + "</color>\n\n\n<size=55%><alpha=#80>Space: sound on / off");
    }

    Engine::Text* mLabel;
    // Declared before mPlayer, so it is destroyed only after this component has let go of the
    // player set up with its Sounds.
    Game::Services::ConfigService mConfig;
    std::shared_ptr<Frame::Signals::Parameter<bool>> mEnabled =
        std::make_shared<Frame::Signals::Parameter<bool>>(true);
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> mPlayer =
        std::make_shared<Platform::SoundPlayer::SoundsPlayer>();
    std::size_t mTrack = 0;
    std::size_t mNext = 0;
    float mClock = 0.0f;
    float mNextAt = FirstEffectAt;
    std::string mMusic;
    std::string mCurrent = "-";
};

}  // namespace

void BuildSound(std::shared_ptr<Engine::Font> font) {
    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Background);

    auto* canvasObject = Engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(CanvasReference);
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* labelObject = Engine::GameObject::Create("Label", canvasObject);
    Engine::EnsureRectTransform(*labelObject).Stretch(40, 40, 40, 200);
    auto* label = labelObject->AddComponent<Engine::Text>();
    label->SetFont(std::move(font));
    label->SetFontSize(48.0f);
    label->SetAlignment(Engine::TextAnchor::UpperCenter);
    label->SetRaycastTarget(false);

    Engine::GameObject::Create("SoundDemo")->AddComponent<SoundDirector>(label);
}

}  // namespace Demos
