/*
 * Plays the part of an ad SDK: it loads ads into slots after a delay, shows them as overlays and
 * reports each step to the listeners. A load draws its outcome at once and publishes it later on
 * the worker, where the listeners are told. Banner calls and finished banner loads change shared
 * state, and a sync posted to the main thread then makes the strip match it. A full-screen show
 * takes a ready slot, and the overlay's reports travel back from the main thread as notices on the
 * worker. One mutex guards the slots and another the listeners.
 */
#include "sdk/mediation/Mediation.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/tasks/Dispatcher.h"
#include "engine/tasks/Worker.h"
#include "sdk/adcore/FillStream.h"
#include "sdk/adcore/FullScreenOverlays.h"
#include "sdk/overlay/BannerStrip.h"
#include "sdk/overlay/FullScreenAd.h"

namespace Sdk::Mediation {

using Overlay::FullScreenAd;

// ---- Shared state -------------------------------------------------------------------------------

using AdCore::Format;

// One ad that can be loaded. A load moves it from Idle to Loading and then to Ready, or back to
// Idle without a fill. A full-screen show goes on to Showing and ends at Idle, while a banner on
// screen stays Ready.
struct Slot {
    enum class Phase { Idle, Loading, Ready, Showing };
    Phase phase = Phase::Idle;
    // Names the latest load. A finishing load whose number no longer matches is out of date and
    // changes nothing.
    std::uint64_t ticket = 0;
};

struct Core {
    // The later members read `settings`, not `s`, which has been moved from by then. This works
    // because `settings` is declared first and so is initialized first.
    explicit Core(Settings s)
        : settings(std::move(s)),
          fills(0xad5eed02u, settings.banner, settings.interstitial, settings.rewarded),
          overlays("local mediation", settings.viewerActs, settings.interstitialViewer,
                   settings.rewardedViewer) {}

    // Call with the mutex held. An instance id seen for the first time gets a new Idle slot, and
    // the reference stays valid as other ids are added, since map elements do not move.
    Slot& SlotOf(Format format, const std::string& instance) {
        return format == Format::Banner         ? banner
               : format == Format::Interstitial ? interstitials[instance]
                                                : rewardeds[instance];
    }

    // Tells every listener, on the SDK's thread.
    template <class F>
    void Tell(F notice) {
        // Held through all the calls, which is what makes RemoveListener wait for a notice in
        // progress. It is not the slots' mutex, so a listener may ask from inside a notice whether
        // an ad is ready.
        std::lock_guard lock(listenersMutex);
        for (IListener* listener : listeners) {
            notice(*listener);
        }
    }

    // Runs work on the SDK's thread after `delay` seconds of frame time. The work may use the
    // core: the worker stops before the core goes.
    template <class F>
    void Post(F work, double delay = 0.0) {
        worker.Post(std::move(work), delay);
    }
    template <class F>
    void PostNotice(F notice) {
        // Queued even when the caller could tell the listeners directly, so a listener is not
        // called from within the SDK call that caused the notice.
        Post([this, notice = std::move(notice)] { Tell(notice); });
    }

    const Settings settings;
    // Guards the slots, the banner's place and whether it is displayed. Mutable so that the
    // readiness queries can lock it through a const core.
    mutable std::mutex mutex;
    AdCore::FillStream fills;  // under the mutex
    Slot banner;
    BannerPlace bannerPlace = BannerPlace::Bottom;
    // What the caller wants, kept apart from whether a banner is loaded. It starts true, so a
    // first banner appears without a call to DisplayBanner.
    bool bannerDisplayed = true;
    std::map<std::string, Slot> interstitials;
    std::map<std::string, Slot> rewardeds;

    std::mutex listenersMutex;
    // Not owned: a listener must be removed before it is destroyed.
    std::vector<IListener*> listeners;

    // Main thread only.
    AdCore::FullScreenOverlays overlays;
    Overlay::BannerStrip* strip = nullptr;
    // The edge `strip` was created for, compared with `bannerPlace` to see when it must be
    // replaced.
    bool stripAtTop = false;

    // Last, so that its thread stops before anything its work touches goes.
    Engine::Tasks::Worker worker{"Mediation"};
};

namespace {

// The key under which the ordinary interstitial and rewarded video sit in the maps, beside the
// demand-only instances.
const std::string Ordinary;

Error NoFill() {
    return {Mediation::NoFillCode, "No fill"};
}

Error NotReady() {
    return {Mediation::NotReadyCode, "No ads to show"};
}

// Loads one slot; `done` runs on the SDK's thread with the outcome, the slot already updated.
template <class Done>
void LoadSlot(Core& core, Format format, const std::string& instance, Done done) {
    std::uint64_t ticket = 0;
    bool fill = false;
    {
        std::lock_guard lock(core.mutex);
        Slot& slot = core.SlotOf(format, instance);
        // An ad on screen keeps its slot: the load is ignored and `done` does not run.
        if (slot.phase == Slot::Phase::Showing) {
            return;
        }
        slot.phase = Slot::Phase::Loading;
        // Loading again replaces a load under way. If the first took ticket 1 and the second 2,
        // the first finds 2 in the slot when it finishes and returns without a word, so one
        // outcome is reported for the two calls.
        ticket = ++slot.ticket;
        // Drawn when the load is asked for, not when it finishes, so a load that is later replaced
        // has taken its draw all the same.
        fill = core.fills.Next(format);
    }
    core.Post(
        [&core, format, instance, ticket, fill, done = std::move(done)] {
            {
                std::lock_guard lock(core.mutex);
                Slot& slot = core.SlotOf(format, instance);
                if (slot.ticket != ticket) {
                    return;
                }
                slot.phase = fill ? Slot::Phase::Ready : Slot::Phase::Idle;
            }
            // Outside the lock, because `done` tells listeners, and one that asks whether an ad is
            // ready locks the same mutex, which is not recursive.
            done(fill);
        },
        core.fills.Latency(format));
}

bool IsReady(const Core& core, Format format, const std::string& instance) {
    std::lock_guard lock(core.mutex);
    const auto& slots = format == Format::Interstitial ? core.interstitials : core.rewardeds;
    // Looked up with find, so that asking about an unknown instance answers false and adds no
    // slot.
    const auto found = slots.find(instance);
    return found != slots.end() && found->second.phase == Slot::Phase::Ready;
}

// Takes a ready slot for showing; false when it is not ready.
bool TakeForShow(Core& core, Format format, const std::string& instance) {
    // The test and the change share one lock, so the worker cannot alter the phase between them.
    std::lock_guard lock(core.mutex);
    Slot& slot = core.SlotOf(format, instance);
    if (slot.phase != Slot::Phase::Ready) {
        return false;
    }
    slot.phase = Slot::Phase::Showing;
    return true;
}

// The slot goes back to Idle, not Ready: each load is good for one show.
void EndShow(Core& core, Format format, const std::string& instance) {
    std::lock_guard lock(core.mutex);
    core.SlotOf(format, instance).phase = Slot::Phase::Idle;
}

// Shows or hides the banner strip to match the banner's state; main thread.
void SyncBanner(const std::weak_ptr<Core>& weak) {
    // This runs some time after it was posted, when the core may be gone. The strong pointer keeps
    // it alive until the end of the sync.
    const auto core = weak.lock();
    if (core == nullptr) {
        return;
    }
    bool visible = false;
    bool atTop = false;
    {
        std::lock_guard lock(core->mutex);
        visible = core->banner.phase == Slot::Phase::Ready && core->bannerDisplayed;
        atTop = core->bannerPlace == BannerPlace::Top;
    }
    // A strip keeps the edge it was created with, so a banner moved from bottom to top needs a new
    // one.
    if (core->strip != nullptr && core->stripAtTop != atTop) {
        core->strip->SetVisible(false);
        core->strip = nullptr;  // the other edge's strip is made below; this one stays hidden
    }
    // Created when first needed. Later changes of visibility reuse the same strip for as long as
    // the edge stays the same.
    if (visible && core->strip == nullptr) {
        Core* raw = core.get();
        core->strip = Overlay::BannerStrip::Create(
            "local mediation",
            [weak, raw] {
                // The strip is a scene object and can outlive the core, so `raw` may be used only
                // after this check. Capturing a strong pointer instead would let the strip keep
                // the core alive.
                if (weak.expired()) {
                    return;
                }
                // A click opens no real page, so the whole visit is told at once. As it is a
                // single notice, one listener gets all four calls before the next listener gets
                // its first.
                raw->PostNotice([](IListener& listener) {
                    listener.OnBannerClicked();
                    listener.OnBannerScreenPresented();
                    listener.OnBannerLeftApplication();
                    listener.OnBannerScreenDismissed();
                });
            },
            atTop);
        core->stripAtTop = atTop;
    }
    if (core->strip != nullptr) {
        core->strip->SetVisible(visible);
    }
}

void PostSync(const std::shared_ptr<Core>& core) {
    // The strip belongs to the scene, so the work goes to the main thread. Several syncs in a row
    // do no harm, as each one reads the state afresh.
    Engine::Tasks::Dispatcher::Post([weak = std::weak_ptr<Core>(core)] { SyncBanner(weak); });
}

}  // namespace

// ---- Mediation ----------------------------------------------------------------------------------

Mediation::Mediation(Settings settings) : mCore(std::make_shared<Core>(std::move(settings))) {}

// The weak pointers expire before the core's members are destroyed, so syncs still queued and late
// overlay reports find nothing to do.
Mediation::~Mediation() = default;

void Mediation::AddListener(IListener* listener) {
    std::lock_guard lock(mCore->listenersMutex);
    mCore->listeners.push_back(listener);
}

void Mediation::RemoveListener(IListener* listener) {
    std::lock_guard lock(mCore->listenersMutex);
    // Removes every matching entry: a listener added twice hears each notice twice, and one
    // removal ends both.
    std::erase(mCore->listeners, listener);
}

bool Mediation::IsMediationThread() const {
    return mCore->worker.IsRunningWork();
}

namespace {

// Keeps the ordinary rewarded video loaded. A failed load leads back here after the configured
// latency plus one second, so 1.5 seconds for a latency of 0.5. A fill ends the chain until a show
// is over. The load's callback may use `raw` because it runs on the worker, which stops before the
// core goes.
void LoadRewarded(const std::shared_ptr<Core>& core) {
    Core* raw = core.get();
    LoadSlot(*core, Format::Rewarded, Ordinary, [raw, weak = std::weak_ptr<Core>(core)](bool fill) {
        if (fill) {
            raw->Tell([](IListener& listener) { listener.OnRewardedAvailabilityChanged(true); });
            return;
        }
        // Kept loaded by the SDK itself: it tries again after a while, from the frame loop.
        raw->Post(
            [weak] {
                // The worker only times the wait. The next load starts from the main thread, by
                // which time the core may be gone, hence the weak pointer.
                Engine::Tasks::Dispatcher::Post([weak] {
                    if (const auto alive = weak.lock()) {
                        LoadRewarded(alive);
                    }
                });
            },
            raw->settings.rewarded.latency + 1.0);
    });
}

}  // namespace

void Mediation::Start() {
    LoadRewarded(mCore);
}

// ---- Banner -------------------------------------------------------------------------------------

void Mediation::LoadBanner(BannerPlace place) {
    {
        std::lock_guard lock(mCore->mutex);
        // Stored before the load begins, so the sync that follows the load finds the new edge.
        mCore->bannerPlace = place;
    }
    LoadSlot(*mCore, Format::Banner, Ordinary,
             [core = mCore.get(), weak = std::weak_ptr<Core>(mCore)](bool fill) {
                 // Posted after a failure too: the slot is then Idle, and a strip left from an
                 // earlier load has to be hidden. The sync and the notice below run on different
                 // threads, so a listener may hear of the banner before the strip is up.
                 Engine::Tasks::Dispatcher::Post([weak] { SyncBanner(weak); });
                 if (fill) {
                     core->Tell([](IListener& listener) { listener.OnBannerLoaded(); });
                 } else {
                     core->Tell([](IListener& listener) { listener.OnBannerLoadFailed(NoFill()); });
                 }
             });
}

void Mediation::DisplayBanner() {
    {
        std::lock_guard lock(mCore->mutex);
        // With no banner loaded yet this is just remembered, and the strip appears once a load
        // succeeds.
        mCore->bannerDisplayed = true;
    }
    PostSync(mCore);
}

void Mediation::HideBanner() {
    {
        std::lock_guard lock(mCore->mutex);
        // The slot is left alone, so a loaded banner comes back with DisplayBanner and needs no
        // new load.
        mCore->bannerDisplayed = false;
    }
    PostSync(mCore);
}

void Mediation::DestroyBanner() {
    {
        std::lock_guard lock(mCore->mutex);
        mCore->banner.phase = Slot::Phase::Idle;
        // Makes a load under way out of date. If it took ticket 3, the slot now holds 4, so it can
        // neither make the banner Ready again nor send a notice.
        ++mCore->banner.ticket;
    }
    PostSync(mCore);
}

bool Mediation::IsBannerOnScreen() const {
    return mCore->strip != nullptr && mCore->strip->IsVisible();
}

// ---- Interstitial -------------------------------------------------------------------------------

void Mediation::LoadInterstitial() {
    LoadSlot(*mCore, Format::Interstitial, Ordinary, [core = mCore.get()](bool fill) {
        if (fill) {
            core->Tell([](IListener& listener) { listener.OnInterstitialReady(); });
        } else {
            core->Tell([](IListener& listener) { listener.OnInterstitialLoadFailed(NoFill()); });
        }
    });
}

bool Mediation::IsInterstitialReady() const {
    return IsReady(*mCore, Format::Interstitial, Ordinary);
}

void Mediation::LoadDemandOnlyInterstitial(const std::string& instanceId) {
    LoadSlot(*mCore, Format::Interstitial, instanceId, [core = mCore.get(), instanceId](bool fill) {
        if (fill) {
            // Capturing by reference is enough here, as Tell calls the notice before it returns.
            // The outer callback runs long after this call and so holds its own copy of the id.
            core->Tell(
                [&](IListener& listener) { listener.OnDemandOnlyInterstitialReady(instanceId); });
        } else {
            core->Tell([&](IListener& listener) {
                listener.OnDemandOnlyInterstitialLoadFailed(instanceId, NoFill());
            });
        }
    });
}

bool Mediation::IsDemandOnlyInterstitialReady(const std::string& instanceId) const {
    return IsReady(*mCore, Format::Interstitial, instanceId);
}

namespace {

// The notices of one full-screen show, ordinary or demand-only.
struct ShowNotices {
    std::function<void(IListener&)> opened;
    std::function<void(IListener&)> closed;
    // Told both when a show is refused at the start and when the overlay reports that it could not
    // show.
    std::function<void(IListener&, const Error&)> failed;
    std::function<void(IListener&)> clicked;
    std::function<void(IListener&)> rewarded;  // rewarded videos only
};

void ShowFullScreen(const std::shared_ptr<Core>& core, FullScreenAd::Kind kind, Format format,
                    const std::string& instance, ShowNotices notices) {
    auto& overlay = core->overlays.Get(kind);
    // The overlay is asked first. Taking the slot while another ad is on screen would leave it
    // Showing, with no close report to release it. A refused show therefore leaves a ready ad
    // ready.
    if (overlay.IsShowing() || !TakeForShow(*core, format, instance)) {
        core->PostNotice([failed = notices.failed](IListener& l) { failed(l, NotReady()); });
        return;
    }
    Core* raw = core.get();
    const std::weak_ptr<Core> weak = core;
    // Demand-only instances are not reloaded by the SDK: after a show they wait for their own load
    // call.
    const bool keepsLoaded = format == Format::Rewarded && instance.empty();
    if (keepsLoaded) {
        raw->PostNotice([](IListener& l) { l.OnRewardedAvailabilityChanged(false); });
    }
    // The overlay reports on the main thread; each report becomes a notice on the SDK's.
    const auto post = [weak, raw](std::function<void(IListener&)> notice) {
        // The overlay's reports can come after the core is gone, and are then dropped before `raw`
        // is touched.
        if (!weak.expired()) {
            raw->PostNotice(std::move(notice));
        }
    };
    const auto finished = [weak, format, instance, keepsLoaded] {
        const auto alive = weak.lock();
        if (alive == nullptr) {
            return;
        }
        // Must come before the reload, because LoadSlot ignores a slot that is still Showing.
        EndShow(*alive, format, instance);
        if (keepsLoaded) {
            LoadRewarded(alive);
        }
    };
    Overlay::FullScreenListener listener;
    // The closing notice is queued before the reload starts, so it is ahead of any news of the
    // next ad.
    listener.closed = [post, finished, closed = notices.closed] {
        post(closed);
        finished();
    };
    listener.failedToShow = [post, finished, failed = notices.failed](const std::string& message) {
        post([failed, message](IListener& l) {
            // Carries the same code as a refused show, 520, but with the overlay's own message.
            failed(l, Error{Mediation::NotReadyCode, message});
        });
        finished();
    };
    listener.clicked = [post, clicked = notices.clicked] { post(clicked); };
    // Interstitials pass no reward notice. Wrapping the empty function would make it throw when
    // called, so the overlay's callback is left unset.
    if (notices.rewarded) {
        listener.rewardEarned = [post, rewarded = notices.rewarded] { post(rewarded); };
    }
    // Queued before Show, so that it is ahead of anything the overlay reports, even from inside
    // that call.
    raw->PostNotice(notices.opened);
    core->overlays.Show(kind, std::move(listener));
}

}  // namespace

void Mediation::ShowInterstitial(const std::string& placement) {
    // The interstitial notices carry no placement, so the name has nowhere to go.
    static_cast<void>(placement);
    ShowFullScreen(mCore, FullScreenAd::Kind::Interstitial, Format::Interstitial, Ordinary,
                   {[](IListener& l) {
                        l.OnInterstitialOpened();
                        l.OnInterstitialShowSucceeded();
                    },
                    [](IListener& l) { l.OnInterstitialClosed(); },
                    [](IListener& l, const Error& e) { l.OnInterstitialShowFailed(e); },
                    [](IListener& l) { l.OnInterstitialClicked(); }, nullptr});
}

void Mediation::ShowDemandOnlyInterstitial(const std::string& instanceId) {
    // The notices run after this call has returned, so each one captures its own copy of the id.
    ShowFullScreen(
        mCore, FullScreenAd::Kind::Interstitial, Format::Interstitial, instanceId,
        {[instanceId](IListener& l) {
             l.OnDemandOnlyInterstitialOpened(instanceId);
             l.OnDemandOnlyInterstitialShowSucceeded(instanceId);
         },
         [instanceId](IListener& l) { l.OnDemandOnlyInterstitialClosed(instanceId); },
         [instanceId](IListener& l, const Error& e) {
             l.OnDemandOnlyInterstitialShowFailed(instanceId, e);
         },
         [instanceId](IListener& l) { l.OnDemandOnlyInterstitialClicked(instanceId); }, nullptr});
}

// ---- Rewarded video -----------------------------------------------------------------------------

bool Mediation::IsRewardedVideoAvailable() const {
    return IsReady(*mCore, Format::Rewarded, Ordinary);
}

void Mediation::ShowRewardedVideo(const std::string& placement) {
    // The reward is the same for every placement; just the name comes from the caller. The click
    // and reward notices each hold a copy.
    const Placement reward{placement, "Booster", 1};
    ShowFullScreen(mCore, FullScreenAd::Kind::Rewarded, Format::Rewarded, Ordinary,
                   {[](IListener& l) {
                        l.OnRewardedOpened();
                        l.OnRewardedStarted();
                    },
                    [](IListener& l) { l.OnRewardedClosed(); },
                    [](IListener& l, const Error& e) { l.OnRewardedShowFailed(e); },
                    [reward](IListener& l) { l.OnRewardedClicked(reward); },
                    [reward](IListener& l) {
                        // Both are told when the overlay reports the reward, so a video closed
                        // without one brings neither.
                        l.OnRewardedEnded();
                        l.OnRewardedRewarded(reward);
                    }});
}

void Mediation::LoadDemandOnlyRewardedVideo(const std::string& instanceId) {
    // Without a fill the listeners are told and nothing more happens: the automatic retry belongs
    // to the ordinary rewarded video.
    LoadSlot(*mCore, Format::Rewarded, instanceId, [core = mCore.get(), instanceId](bool fill) {
        if (fill) {
            core->Tell(
                [&](IListener& listener) { listener.OnDemandOnlyRewardedLoaded(instanceId); });
        } else {
            core->Tell([&](IListener& listener) {
                listener.OnDemandOnlyRewardedLoadFailed(instanceId, NoFill());
            });
        }
    });
}

bool Mediation::IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) const {
    return IsReady(*mCore, Format::Rewarded, instanceId);
}

void Mediation::ShowDemandOnlyRewardedVideo(const std::string& instanceId) {
    // Opening and earning bring one notice each here, without the started and ended notices of the
    // ordinary video.
    ShowFullScreen(mCore, FullScreenAd::Kind::Rewarded, Format::Rewarded, instanceId,
                   {[instanceId](IListener& l) { l.OnDemandOnlyRewardedOpened(instanceId); },
                    [instanceId](IListener& l) { l.OnDemandOnlyRewardedClosed(instanceId); },
                    [instanceId](IListener& l, const Error& e) {
                        l.OnDemandOnlyRewardedShowFailed(instanceId, e);
                    },
                    [instanceId](IListener& l) { l.OnDemandOnlyRewardedClicked(instanceId); },
                    [instanceId](IListener& l) { l.OnDemandOnlyRewardedRewarded(instanceId); }});
}

}  // namespace Sdk::Mediation
