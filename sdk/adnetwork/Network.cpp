/*
 * Simulates loading and showing ads across two threads: the main thread asks and draws, and a
 * worker delivers the outcomes to listeners. Load settles its outcome at once and posts it with
 * the format's latency. A full-screen show moves a loaded ad to Showing, and the overlay's reports
 * come back as notices, of which closing or failing marks it Used. Banner changes are posted to
 * the frame loop instead, where SyncBanner matches the one shared strip to them. The network owns
 * the Core, ads hold it weakly, and each ad's state has its own mutex.
 */
#include "sdk/adnetwork/Network.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/tasks/Worker.h"
#include "sdk/adcore/FillStream.h"
#include "sdk/adcore/FullScreenOverlays.h"
#include "sdk/overlay/BannerStrip.h"
#include "sdk/overlay/FullScreenAd.h"

namespace Sdk::AdNetwork {

// ---- Shared state -------------------------------------------------------------------------------

struct AdState {
    // A load goes through Loading to Loaded, or back to Idle when it does not fill. An ad that was
    // shown ends as Used and needs another Load before it can be shown again.
    enum class Phase { Idle, Loading, Loaded, Showing, Used };

    AdState(Format f, std::string id) : format(f), adUnitId(std::move(id)) {}

    // Runs a notice unless the ad was destroyed; the lock is held during the notice, so Destroy
    // waits for a notice in progress and no notice starts after it.
    template <class F>
    void Deliver(F&& notice) {
        std::lock_guard lock(mutex);
        if (!destroyed) {
            notice(*this);
        }
    }

    const Format format;
    const std::string adUnitId;
    // Recursive because Deliver holds it while the listener runs, and a listener may call back
    // into the same ad, for instance IsLoaded, on the same thread.
    std::recursive_mutex mutex;
    Listener listener;
    Phase phase = Phase::Idle;
    bool destroyed = false;
    // Counts the loads asked for, and each outcome carries the number of its own load. After two
    // quick loads this is 2, so the outcome numbered 1 is dropped.
    std::uint64_t loadTicket = 0;
    bool wantsVisible = false;  // banners
};

struct Core {
    explicit Core(Settings s)
        : settings(std::move(s)),
          fills(0xad5eed01u, settings.banner, settings.interstitial, settings.rewarded),
          pacing(settings.pacing),
          overlays("local ad network", settings.viewerActs, settings.interstitialViewer,
                   settings.rewardedViewer) {}

    bool NextFill(Format format) {
        std::lock_guard lock(mutex);
        return fills.Next(format);
    }

    // ---- pacing: main thread, on the frame clock -----------------------------------------------
    bool IsInterstitialPaced() const {
        const double now = Engine::Time::Elapsed();
        InterstitialPacing current;
        {
            // Copied whole under the lock, so that both limits below come from the same setting
            // even if another thread replaces it meanwhile.
            std::lock_guard lock(mutex);
            current = pacing;
        }
        // Before Start the session counts as 0 seconds old, so a positive firstSeconds holds
        // interstitials back.
        const double sessionStart = startedAt.value_or(now);
        // Say firstSeconds is 60, pacingSeconds is 30 and the session began at 10. At 65 only 55
        // seconds have passed, so the ad is held back; at 75 it may show, unless the last
        // interstitial closed later than 45.
        return now - sessionStart < current.firstSeconds ||
               (lastInterstitialClosed && now - *lastInterstitialClosed < current.pacingSeconds);
    }

    const Settings settings;
    std::atomic<bool> started = false;
    mutable std::mutex mutex;
    AdCore::FillStream fills;  // under the mutex
    // The latest loads only: a run retries failed loads for as long as it lasts.
    std::deque<LoadRecord> loads;
    InterstitialPacing pacing;  // under the mutex: remote configuration sets it from its thread

    // These two times have no lock because they are set and read on the main thread only.
    std::optional<double> startedAt;
    std::optional<double> lastInterstitialClosed;

    AdCore::FullScreenOverlays overlays;  // main thread only
    Overlay::BannerStrip* strip = nullptr;
    // The banner the strip was last shown for. Held weakly, so that a banner that is gone shows up
    // as an expired owner.
    std::weak_ptr<AdState> stripOwner;

    // Last, so that its thread stops before anything its work touches goes.
    Engine::Tasks::Worker worker{"AdNetwork"};
};

namespace {

// Posts a notice for one ad to the network's thread.
template <class F>
void PostNotice(Core& core, const std::shared_ptr<AdState>& state, F notice, double delay = 0.0) {
    core.worker.Post(
        [weak = std::weak_ptr<AdState>(state), notice = std::move(notice)]() mutable {
            // The lock keeps the state alive until Deliver returns, even if the ad object is
            // dropped on another thread in the meantime.
            if (const auto alive = weak.lock()) {
                alive->Deliver(notice);
            }
        },
        delay);
}

// Shows or hides the banner strip to match a banner's state; main thread.
void SyncBanner(const std::weak_ptr<Core>& weakCore, const std::weak_ptr<AdState>& weakState) {
    const auto core = weakCore.lock();
    const auto state = weakState.lock();
    if (core == nullptr) {
        return;
    }
    bool visible = false;
    if (state != nullptr) {
        std::lock_guard lock(state->mutex);
        // Read when the sync runs, not when it was posted. After a quick Show and Hide both syncs
        // see the final wish, so their order does not matter.
        visible =
            !state->destroyed && state->wantsVisible && state->phase == AdState::Phase::Loaded;
    }
    const bool owns = state != nullptr && core->stripOwner.lock() == state;
    if (visible) {
        if (core->strip == nullptr) {
            // The strip is made once and serves whichever banner owns it, so the click looks up
            // the owner at that moment instead of capturing a banner.
            core->strip = Overlay::BannerStrip::Create("local ad network", [weakCore] {
                const auto alive = weakCore.lock();
                if (alive == nullptr) {
                    return;
                }
                if (const auto owner = alive->stripOwner.lock()) {
                    PostNotice(*alive, owner, [](AdState& ad) {
                        if (ad.listener.leavingApplication) {
                            ad.listener.leavingApplication();
                        }
                    });
                }
            });
        }
        // The latest banner to become visible takes the strip over from an earlier one.
        core->stripOwner = state;
        core->strip->SetVisible(true);
    } else if ((owns || core->stripOwner.expired()) && core->strip != nullptr) {
        // Only the owner may hide the strip, so hiding banner A leaves banner B on screen. An
        // expired owner counts too: a dropped banner's state is usually gone by the time its last
        // sync runs.
        core->strip->SetVisible(false);
    }
}

void PostSync(const std::weak_ptr<Core>& core, const std::shared_ptr<AdState>& state) {
    Engine::Tasks::Dispatcher::Post(
        [core, weak = std::weak_ptr<AdState>(state)] { SyncBanner(core, weak); });
}

}  // namespace

// ---- Ads ----------------------------------------------------------------------------------------

Ad::Ad(std::weak_ptr<Core> core, Format format, std::string adUnitId)
    : mCore(std::move(core)), mState(std::make_shared<AdState>(format, std::move(adUnitId))) {}

// Queued notices may still hold the state for a moment, so it has to be marked destroyed before
// the ad goes.
Ad::~Ad() {
    Destroy();
}

// Waits for a notice in progress. A listener set after Destroy is stored but never called, because
// Deliver checks the flag first.
void Ad::SetListener(Listener listener) {
    std::lock_guard lock(mState->mutex);
    mState->listener = std::move(listener);
}

void Ad::Load(const AdRequest& request) {
    // Once the network is gone the load is dropped without any notice.
    const auto core = mCore.lock();
    if (core == nullptr) {
        return;
    }
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mState->mutex);
        if (mState->destroyed) {
            return;
        }
        mState->phase = AdState::Phase::Loading;
        // From here on the outcome of an earlier load no longer matches and is ignored.
        ticket = ++mState->loadTicket;
    }
    {
        std::lock_guard lock(core->mutex);
        // Keeps the record bounded: with 64 entries held, the oldest goes before the new one is
        // added.
        if (core->loads.size() == Network::KeptLoads) {
            core->loads.pop_front();
        }
        core->loads.push_back({mState->format, mState->adUnitId, request});
    }
    const bool known = !mState->adUnitId.empty();
    // An empty ad unit id fails without asking for a fill, so it uses up neither a scripted
    // outcome nor a draw meant for other loads.
    const bool fill = known && core->NextFill(mState->format);
    const bool banner = mState->format == Format::Banner;
    PostNotice(
        *core, mState,
        [ticket, fill, known, banner, weakCore = mCore,
         weakState = std::weak_ptr(mState)](AdState& ad) {
            if (ad.loadTicket != ticket) {
                return;  // a newer load replaced this one
            }
            if (!fill) {
                ad.phase = AdState::Phase::Idle;
                if (ad.listener.failedToLoad) {
                    ad.listener.failedToLoad(known ? "No fill." : "No ad unit id.");
                }
                return;
            }
            ad.phase = AdState::Phase::Loaded;
            if (banner) {
                // This notice runs on the network's thread, while the strip belongs to the main
                // thread.
                Engine::Tasks::Dispatcher::Post(
                    [weakCore, weakState] { SyncBanner(weakCore, weakState); });
            }
            if (ad.listener.loaded) {
                ad.listener.loaded();
            }
        },
        core->fills.Latency(mState->format));
}

bool Ad::IsLoaded() const {
    std::lock_guard lock(mState->mutex);
    return !mState->destroyed &&
           (mState->phase == AdState::Phase::Loaded || mState->phase == AdState::Phase::Showing);
}

void Ad::Destroy() {
    {
        std::lock_guard lock(mState->mutex);
        if (mState->destroyed) {
            return;
        }
        // Set under the lock, so a call from another thread waits for a running notice to end.
        // Later calls, such as the destructor's, return above.
        mState->destroyed = true;
        mState->listener = Listener();
    }
    // A destroyed banner may still be on the strip, which the sync then hides. Full-screen
    // overlays are left to close by themselves.
    if (mState->format == Format::Banner) {
        PostSync(mCore, mState);
    }
}

BannerView::BannerView(std::weak_ptr<Core> core, std::string adUnitId)
    : Ad(std::move(core), Format::Banner, std::move(adUnitId)) {}

void BannerView::Show() {
    {
        std::lock_guard lock(mState->mutex);
        // The wish is remembered, so Show may come before the load has filled; the sync posted on
        // loading then brings the banner up.
        mState->wantsVisible = true;
    }
    PostSync(mCore, mState);
}

void BannerView::Hide() {
    {
        std::lock_guard lock(mState->mutex);
        mState->wantsVisible = false;
    }
    PostSync(mCore, mState);
}

bool BannerView::IsOnScreen() const {
    const auto core = mCore.lock();
    // The strip is shared, so its being visible is not enough: this banner must also own it.
    return core != nullptr && core->strip != nullptr && core->strip->IsVisible() &&
           core->stripOwner.lock() == mState;
}

namespace {

void ShowFullScreen(const std::weak_ptr<Core>& weakCore, const std::shared_ptr<AdState>& state,
                    Overlay::FullScreenAd::Kind kind) {
    const auto core = weakCore.lock();
    if (core == nullptr) {
        return;
    }
    auto& overlay = core->overlays.Get(kind);
    const bool interstitial = kind == Overlay::FullScreenAd::Kind::Interstitial;
    // Worked out before the ad's mutex is taken, so that the core's mutex is not locked inside it
    // here.
    const bool paced = interstitial && core->IsInterstitialPaced();
    {
        std::lock_guard lock(state->mutex);
        if (state->destroyed) {
            return;
        }
        if (state->phase == AdState::Phase::Showing) {
            Engine::Log::Warning("[AdNetwork] " + state->adUnitId + " is already on screen");
            return;
        }
        // A refusal leaves the phase as it was, so a loaded ad held back by pacing or by another
        // ad can be shown later without a new load. When several reasons apply, not being ready is
        // named first, then pacing.
        if (state->phase != AdState::Phase::Loaded || overlay.IsShowing() || paced) {
            const std::string message = state->phase != AdState::Phase::Loaded
                                            ? "The ad is not ready."
                                        : paced ? "It is too soon for an interstitial."
                                                : "Another ad is on screen.";
            PostNotice(*core, state, [message](AdState& ad) {
                if (ad.listener.failedToShow) {
                    ad.listener.failedToShow(message);
                }
            });
            return;
        }
        state->phase = AdState::Phase::Showing;
    }
    // The overlay reports on the main thread; each report becomes a notice on the network's.
    const auto post = [weakCore, weak = std::weak_ptr(state)](auto notice) {
        // Both are held weakly, since the overlay can report after the network or the ad has gone;
        // the report is then dropped.
        const auto alive = weakCore.lock();
        const auto ad = weak.lock();
        if (alive != nullptr && ad != nullptr) {
            PostNotice(*alive, ad, std::move(notice));
        }
    };
    Overlay::FullScreenListener listener;
    listener.closed = [post, interstitial, weakCore] {
        if (const auto alive = weakCore.lock(); alive != nullptr && interstitial) {
            // Recorded here on the main thread and not in the notice, because the pacing reads it
            // there without a lock. It counts even if the ad was destroyed while on screen.
            alive->lastInterstitialClosed = Engine::Time::Elapsed();
        }
        post([](AdState& ad) {
            ad.phase = AdState::Phase::Used;
            if (ad.listener.closed) {
                ad.listener.closed();
            }
        });
    };
    listener.rewardEarned = [post] {
        post([](AdState& ad) {
            if (ad.listener.rewardEarned) {
                ad.listener.rewardEarned(Reward{"Booster", 1});
            }
        });
    };
    listener.failedToShow = [post](const std::string& message) {
        post([message](AdState& ad) {
            // The ad is spent although it failed to show, unlike a refusal before the overlay was
            // asked.
            ad.phase = AdState::Phase::Used;
            if (ad.listener.failedToShow) {
                ad.listener.failedToShow(message);
            }
        });
    };
    listener.clicked = [post] {
        post([](AdState& ad) {
            if (ad.listener.leavingApplication) {
                ad.listener.leavingApplication();
            }
        });
    };
    // Posted before the overlay is shown, so that opening is queued ahead of anything the overlay
    // reports.
    PostNotice(*core, state, [](AdState& ad) {
        if (ad.listener.opening) {
            ad.listener.opening();
        }
    });
    core->overlays.Show(kind, std::move(listener));
}

}  // namespace

InterstitialAd::InterstitialAd(std::weak_ptr<Core> core, std::string adUnitId)
    : Ad(std::move(core), Format::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::Show() {
    ShowFullScreen(mCore, mState, Overlay::FullScreenAd::Kind::Interstitial);
}

bool InterstitialAd::IsReady() const {
    const auto core = mCore.lock();
    // Covers loading and pacing only. Show still answers failedToShow when another interstitial is
    // on screen.
    return core != nullptr && IsLoaded() && !core->IsInterstitialPaced();
}

RewardedAd::RewardedAd(std::weak_ptr<Core> core, std::string adUnitId)
    : Ad(std::move(core), Format::Rewarded, std::move(adUnitId)) {}

void RewardedAd::Show() {
    ShowFullScreen(mCore, mState, Overlay::FullScreenAd::Kind::Rewarded);
}

// ---- The network --------------------------------------------------------------------------------

Network::Network(Settings settings) : mCore(std::make_shared<Core>(std::move(settings))) {}

// Gives up the lasting hold on the Core. Ads may outlive it: their weak pointers then come up
// empty, and Load and Show have no effect.
Network::~Network() = default;

void Network::Start(std::function<void()> onStarted) {
    // Taken at the call, so the start delay counts towards firstSeconds.
    mCore->startedAt = Engine::Time::Elapsed();
    // The plain pointer is enough because the core owns the worker. A shared one in the worker's
    // own queue would let the core keep itself alive.
    mCore->worker.Post(
        [core = mCore.get(), onStarted = std::move(onStarted)] {
            core->started = true;
            if (onStarted) {
                onStarted();
            }
        },
        mCore->settings.startDelay);
}

bool Network::IsStarted() const {
    return mCore->started;
}

std::shared_ptr<BannerView> Network::CreateBanner(std::string adUnitId) {
    return std::make_shared<BannerView>(mCore, std::move(adUnitId));
}

std::shared_ptr<InterstitialAd> Network::CreateInterstitial(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(mCore, std::move(adUnitId));
}

std::shared_ptr<RewardedAd> Network::CreateRewarded(std::string adUnitId) {
    return std::make_shared<RewardedAd>(mCore, std::move(adUnitId));
}

void Network::SetInterstitialPacing(InterstitialPacing pacing) {
    std::lock_guard lock(mCore->mutex);
    // Takes effect at the next check, also for an interstitial that has already closed: the limits
    // are compared with stored times, not with deadlines worked out in advance.
    mCore->pacing = pacing;
}

InterstitialPacing Network::GetInterstitialPacing() const {
    std::lock_guard lock(mCore->mutex);
    return mCore->pacing;
}

std::vector<LoadRecord> Network::Loads() const {
    std::lock_guard lock(mCore->mutex);
    // A copy made under the lock, so the caller can go through it while further loads are
    // recorded.
    return {mCore->loads.begin(), mCore->loads.end()};
}

bool Network::IsNetworkThread() const {
    return mCore->worker.IsRunningWork();
}

}  // namespace Sdk::AdNetwork
