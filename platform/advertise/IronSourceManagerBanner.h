/*
 * Declares the component that stands between game code and the SDK's banner. Game code uses the
 * public commands, while the scene drives Start and OnDestroy. The listener base is private, so
 * only the component itself can register as a listener and outside code cannot send it notices.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "platform/advertise/AdStatuses.h"
#include "sdk/mediation/Mediation.h"

namespace Platform::Advertise {

// The mediation SDK's banner, as a scene component. It listens to the SDK from its Start and
// logs every notice; the SDK must have been started elsewhere.
class IronSourceManagerBanner final : public Engine::Behaviour, private Sdk::Mediation::IListener {
public:
    static constexpr const char* INTERSTITIAL_INSTANCE_ID = "0";

    explicit IronSourceManagerBanner(std::shared_ptr<Sdk::Mediation::Mediation> mediation)
        : mMediation(std::move(mediation)) {}
    // Copies the SDK, place and handler but leaves mListening false: the registration belongs to
    // the other object, and the copy registers itself in its own Start.
    IronSourceManagerBanner(const IronSourceManagerBanner& other)
        : Engine::Behaviour(other),
          Sdk::Mediation::IListener(other),
          mMediation(other.mMediation),
          mBannerPosition(other.mBannerPosition),
          mOnClick(other.mOnClick) {}

    void Init(BannerPosition bannerPosition, std::function<void()> onClick);
    void Load();
    // Only requests another banner; displaying it is still up to Show.
    void ShowNext() { Load(); }
    void Show();
    void Hide();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBannerLoaded() override;
    void OnBannerLoadFailed(const Sdk::Mediation::Error& error) override;
    void OnBannerClicked() override;
    void OnBannerScreenPresented() override;
    void OnBannerScreenDismissed() override;
    void OnBannerLeftApplication() override;

    std::shared_ptr<Sdk::Mediation::Mediation> mMediation;
    BannerPosition mBannerPosition = BannerPosition::None;
    std::function<void()> mOnClick;
    // True between Start and OnDestroy, so that only a listener that was added is removed.
    bool mListening = false;
};

}  // namespace Platform::Advertise
