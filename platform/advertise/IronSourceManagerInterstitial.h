/*
 * Presents the mediation SDK's interstitial to the scene and gives the caller of Show a future for
 * the outcome. The component is itself the SDK's listener, through private inheritance, so the
 * notices reach it by the interface while other code cannot treat it as a listener. Outcomes wait
 * in mResults between the notice that brings them and the frame that completes the futures.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Future.h"
#include "framework/tasks/TaskNotifier.h"
#include "sdk/mediation/Mediation.h"

namespace Platform::Advertise {

// The mediation SDK's interstitial, as a scene component. Notices only collect outcomes where
// they arrive; every frame the collected ones complete the waiting futures: true when one of
// them was a close, false when the interstitial failed to show.
class IronSourceManagerInterstitial final : public Engine::Behaviour,
                                            private Sdk::Mediation::IListener {
public:
    static constexpr const char* INTERSTITIAL_INSTANCE_ID = "0";

    explicit IronSourceManagerInterstitial(std::shared_ptr<Sdk::Mediation::Mediation> mediation)
        : mMediation(std::move(mediation)) {}
    // Written by hand because std::mutex cannot be copied. Only the base parts and the shared
    // mediation pointer carry over: the copy starts with its own notifier, an empty result list
    // and mListening false, so futures waiting on the original stay with the original.
    IronSourceManagerInterstitial(const IronSourceManagerInterstitial& other)
        : Engine::Behaviour(other),
          Sdk::Mediation::IListener(other),
          mMediation(other.mMediation) {}

    bool CanShow() const;
    void Load();
    void LoadInterstitialButtonClicked() { Load(); }
    Engine::Tasks::Future<bool> Show();
    void ShowInterstitialButtonClicked();
    void LoadDemandOnlyInterstitial();
    void ShowDemandOnlyInterstitial();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Record(bool result);

    void OnInterstitialReady() override;
    void OnInterstitialLoadFailed(const Sdk::Mediation::Error& error) override;
    void OnInterstitialOpened() override;
    void OnInterstitialShowSucceeded() override;
    void OnInterstitialShowFailed(const Sdk::Mediation::Error& error) override;
    void OnInterstitialClicked() override;
    void OnInterstitialClosed() override;
    void OnInterstitialRewarded() override;
    void OnDemandOnlyInterstitialReady(const std::string& instanceId) override;
    void OnDemandOnlyInterstitialLoadFailed(const std::string& instanceId,
                                            const Sdk::Mediation::Error& error) override;
    void OnDemandOnlyInterstitialOpened(const std::string& instanceId) override;
    void OnDemandOnlyInterstitialShowSucceeded(const std::string& instanceId) override;
    void OnDemandOnlyInterstitialShowFailed(const std::string& instanceId,
                                            const Sdk::Mediation::Error& error) override;
    void OnDemandOnlyInterstitialClicked(const std::string& instanceId) override;
    void OnDemandOnlyInterstitialClosed(const std::string& instanceId) override;
    void OnDemandOnlyInterstitialRewarded(const std::string& instanceId) override;

    // Shared ownership: the mediation object lives at least as long as this component.
    std::shared_ptr<Sdk::Mediation::Mediation> mMediation;
    Frame::Tasks::TaskNotifier<bool> mNotifier;
    std::mutex mResultsMutex;
    // std::vector<bool> packs several entries into one word, so even writes to different elements
    // can collide between threads; the list needs one lock as a whole. Collected as [false, true],
    // the outcome is true, since one close is enough.
    std::vector<bool> mResults;
    bool mListening = false;
};

}  // namespace Platform::Advertise
