#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "sdk/overlay/Viewer.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Sdk::Overlay {

// What a full-screen ad tells the SDK that showed it; called on the main thread, after the
// overlay has changed (hidden before `closed` and `failedToShow`).
struct FullScreenListener {
    std::function<void()> closed;
    std::function<void()> rewardEarned;  // rewarded videos only, once, when the video ends
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> clicked;  // the player tapped the ad: leaving the application
};

// A full-screen ad drawn above every window: an interstitial ("Ad" panel; close works after
// CloseDelay) or a rewarded video (VideoLength seconds with a progress bar; close at any time,
// the reward comes when the video ends). While shown it takes every press and the keyboard.
// Built once, hidden, and shown again for each ad. With a viewer set, the viewer acts on it on
// the frame clock instead of a player.
class FullScreenAd final : public Engine::Behaviour {
public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr float CloseDelay = 2.0f;
    static constexpr float VideoLength = 5.0f;

    // A new hidden overlay; `source` names who shows it (the network and the ad unit).
    static FullScreenAd* Create(Kind kind, const std::string& source);

    void Show(FullScreenListener listener, std::optional<Viewer> viewer);
    bool IsShowing() const { return mShowing; }
    Kind GetKind() const { return mKind; }
    float Elapsed() const { return mElapsed; }
    bool CanClose() const;

    // What the player's presses do (also the viewer's).
    void PressClose();
    void PressAd();
    Engine::Button* CloseButton() const { return mClose; }

    explicit FullScreenAd(Kind kind) : mKind(kind) {}

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build(const std::string& source);
    void BuildInterstitial(Engine::GameObject& content, const std::string& source);
    void BuildRewarded(Engine::GameObject& content, const std::string& source);
    void Refresh();
    void Hide();
    void Fail();
    float ViewerActsAt() const;

    Kind mKind;
    bool mShowing = false;
    bool mRewarded = false;
    float mElapsed = 0.0f;
    FullScreenListener mListener;
    std::optional<Viewer> mViewer;

    Engine::Button* mClose = nullptr;
    Engine::Text* mCloseLabel = nullptr;
    Engine::Text* mStatus = nullptr;
    Engine::Image* mProgress = nullptr;
    Engine::GameObject* mPlayhead = nullptr;
};

}  // namespace Sdk::Overlay
