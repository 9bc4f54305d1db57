/*
 * Shows the mediation SDK's interstitials and reports each outcome as a future of bool. Notices
 * arrive on the SDK's thread, where a close or a failed show only adds a result to mResults under
 * a lock. Update collects those results in the frame loop and completes the future from Show. The
 * demand-only calls work on one fixed instance, and their notices are logged without producing a
 * result.
 */
#include "platform/advertise/IronSourceManagerInterstitial.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Platform::Advertise {

using Engine::Log;
namespace {

constexpr const char* Tag = "[IronSourceManagerInterstitial] ";

std::string ErrorParts(const Sdk::Mediation::Error& error) {
    return ", code: " + std::to_string(error.code) + ", description: " + error.description;
}

}  // namespace

bool IronSourceManagerInterstitial::CanShow() const {
    return mMediation->IsInterstitialReady();
}

// Loading is always an explicit request: neither a close nor a failure starts another load here.
void IronSourceManagerInterstitial::Load() {
    Log::Debug(std::string(Tag) + "Load");
    mMediation->LoadInterstitial();
}

// The future gives true after the interstitial has closed and false when showing failed. If
// nothing is ready, it is already completed with false, so the caller never waits for a load.
Engine::Tasks::Future<bool> IronSourceManagerInterstitial::Show() {
    if (mMediation->IsInterstitialReady()) {
        // The outcome passes through Update, so even a notice sent while ShowInterstitial is still
        // running waits in mResults until the next Update.
        auto task = mNotifier.GetTask();
        mMediation->ShowInterstitial();
        return task;
    }
    Log::Debug(std::string(Tag) + "Interstitial is not ready");
    return Engine::Tasks::Future<bool>::FromValue(false);
}

// Shows without handing out a future. The close or failure is still recorded and reaches mNotifier
// through Update, just as after Show.
void IronSourceManagerInterstitial::ShowInterstitialButtonClicked() {
    if (mMediation->IsInterstitialReady()) {
        mMediation->ShowInterstitial();
    } else {
        Log::Debug(std::string(Tag) + "Interstitial is not ready");
    }
}

void IronSourceManagerInterstitial::LoadDemandOnlyInterstitial() {
    Log::Debug(std::string(Tag) + "LoadDemandOnlyInterstitial " + INTERSTITIAL_INSTANCE_ID);
    mMediation->LoadDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
}

// Readiness is asked for the same instance that LoadDemandOnlyInterstitial loads; the ordinary
// interstitial's state plays no part.
void IronSourceManagerInterstitial::ShowDemandOnlyInterstitial() {
    if (mMediation->IsDemandOnlyInterstitialReady(INTERSTITIAL_INSTANCE_ID)) {
        mMediation->ShowDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
    } else {
        Log::Debug(std::string(Tag) + "Demand-only interstitial " + INTERSTITIAL_INSTANCE_ID +
                   " is not ready");
    }
}

// Until this has run no notices arrive, so a future from an earlier Show would have nothing to
// complete it.
void IronSourceManagerInterstitial::Start() {
    mMediation->AddListener(this);
    mListening = true;
}

void IronSourceManagerInterstitial::OnDestroy() {
    // Skips the removal when Start never ran, and clearing the flag makes a second call harmless.
    if (mListening) {
        mMediation->RemoveListener(this);
        mListening = false;
    }
}

void IronSourceManagerInterstitial::Update() {
    std::vector<bool> results;
    {
        std::lock_guard lock(mResultsMutex);
        // Swapping empties the shared list and keeps the lock short. Notify runs after the lock is
        // released, so code that continues from the future cannot hold up the SDK's thread in
        // Record.
        results.swap(mResults);
    }
    // Frames without results must not notify, as that would complete a waiting future with false.
    // Several results in one frame become one notice, and a single true decides it: both {false,
    // true} and {true, false} give true.
    if (!results.empty()) {
        mNotifier.Notify(std::any_of(results.begin(), results.end(), [](bool r) { return r; }));
    }
}

// Called on the SDK's thread. It leaves mNotifier alone, so futures are completed only from
// Update.
void IronSourceManagerInterstitial::Record(bool result) {
    std::lock_guard lock(mResultsMutex);
    mResults.push_back(result);
}

// ---- Notices, on the SDK's thread ---------------------------------------------------------------

void IronSourceManagerInterstitial::OnInterstitialReady() {
    Log::Debug(std::string(Tag) + "I got InterstitialAdReadyEvent");
}

void IronSourceManagerInterstitial::OnInterstitialLoadFailed(const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdLoadFailedEvent" + ErrorParts(error));
}

void IronSourceManagerInterstitial::OnInterstitialOpened() {
    Log::Debug(std::string(Tag) + "I got InterstitialAdOpenedEvent");
}

// A successful start is not an outcome yet; the future waits for the close.
void IronSourceManagerInterstitial::OnInterstitialShowSucceeded() {
    Log::Debug(std::string(Tag) + "I got InterstitialAdShowSucceededEvent");
}

void IronSourceManagerInterstitial::OnInterstitialShowFailed(const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdShowFailedEvent" + ErrorParts(error));
    // Together with the close notice this is one of the two sources of results, and the only one
    // that gives false.
    Record(false);
}

void IronSourceManagerInterstitial::OnInterstitialClicked() {
    Log::Debug(std::string(Tag) + "I got InterstitialAdClickedEvent");
}

void IronSourceManagerInterstitial::OnInterstitialClosed() {
    Log::Debug(std::string(Tag) + "I got InterstitialAdClosedEvent");
    // Closing counts as success whether or not the interstitial was clicked.
    Record(true);
}

void IronSourceManagerInterstitial::OnInterstitialRewarded() {
    Log::Debug(std::string(Tag) + "I got InterstitialAdRewardedEvent");
}

// This and the demand-only notices below carry the instance id, which goes into the log so that
// instances can be told apart.
void IronSourceManagerInterstitial::OnDemandOnlyInterstitialReady(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdReadyDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerInterstitial::OnDemandOnlyInterstitialLoadFailed(
    const std::string& instanceId, const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdLoadFailedDemandOnlyEvent for instance " +
               instanceId + ErrorParts(error));
}

void IronSourceManagerInterstitial::OnDemandOnlyInterstitialOpened(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdOpenedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerInterstitial::OnDemandOnlyInterstitialShowSucceeded(
    const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdShowSucceededDemandOnlyEvent for instance " +
               instanceId);
}

// No result is recorded, unlike for the ordinary interstitial: ShowDemandOnlyInterstitial hands
// out no future, and a false here could complete one that belongs to Show.
void IronSourceManagerInterstitial::OnDemandOnlyInterstitialShowFailed(
    const std::string& instanceId, const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdShowFailedDemandOnlyEvent for instance " +
               instanceId + ErrorParts(error));
}

void IronSourceManagerInterstitial::OnDemandOnlyInterstitialClicked(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdClickedDemandOnlyEvent for instance " +
               instanceId);
}

// Recording true here would likewise report success to a caller waiting on an ordinary
// interstitial.
void IronSourceManagerInterstitial::OnDemandOnlyInterstitialClosed(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdClosedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerInterstitial::OnDemandOnlyInterstitialRewarded(
    const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got InterstitialAdRewardedDemandOnlyEvent for instance " +
               instanceId);
}

}  // namespace Platform::Advertise
