/*
 * Connects the game to the analytics, remote configuration, messaging and attribution SDKs.
 * Initialize starts a chain of callbacks: the dependency check opens the way for events, then a
 * fetch brings remote values into the caller's parameters, and the returned future completes at
 * the end or at a failed check. Events made by Log wait in mLogBuffer until the check succeeds,
 * whereas those made by Track go straight to attribution. mMutex guards the initialized flag and
 * the buffer, and mAbandonedMutex guards the writing of remote values against Abandon.
 */
#include "platform/analytics/AnalyticsService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"

namespace Platform::Analytics {
namespace {

using Sdk::Analytics::DependencyStatus;
using Sdk::Analytics::FetchStatus;

// Widens 32-bit integers and floats to the 64-bit forms and keeps a bool a bool, whereas
// ToParameterValue below sends a bool as text.
Sdk::Analytics::ConfigValue ToConfigValue(const BoxedValue& value) {
    struct Visitor {
        Sdk::Analytics::ConfigValue operator()(std::int32_t v) const {
            return static_cast<std::int64_t>(v);
        }
        Sdk::Analytics::ConfigValue operator()(std::int64_t v) const { return v; }
        Sdk::Analytics::ConfigValue operator()(float v) const { return static_cast<double>(v); }
        Sdk::Analytics::ConfigValue operator()(bool v) const { return v; }
        Sdk::Analytics::ConfigValue operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Integers go as 64-bit integers, floats as floating point, text as text, anything else as its
// text form.
Sdk::Analytics::ParameterValue ToParameterValue(const BoxedValue& value) {
    if (const auto* v = std::get_if<std::int32_t>(&value)) {
        return static_cast<std::int64_t>(*v);
    }
    if (const auto* v = std::get_if<std::int64_t>(&value)) {
        return *v;
    }
    if (const auto* v = std::get_if<float>(&value)) {
        return static_cast<double>(*v);
    }
    return ToText(value);
}

}  // namespace

AnalyticsService::AnalyticsService(std::shared_ptr<Sdk::Analytics::AnalyticsSdk> sdk,
                                   std::shared_ptr<Sdk::Analytics::AttributionSdk> attribution)
    : mAttribution(std::move(attribution)), mSdk(std::move(sdk)) {}

AnalyticsService::~AnalyticsService() = default;

Engine::Tasks::Future<bool> AnalyticsService::Initialize(
    std::string afDevKey, std::string androidId, std::string iosId, bool debug,
    std::shared_ptr<RemoteConfigParameters> parameters) {
    static_cast<void>(iosId);
    // Defaults are set before the check starts, and so before the fetch that follows it. They must
    // also be read before parameters is moved into the callback below.
    if (parameters) {
        std::map<std::string, Sdk::Analytics::ConfigValue> defaults;
        for (const auto& [name, value] : parameters->DefaultValues()) {
            defaults.emplace(name, ToConfigValue(value));
        }
        mSdk->GetRemoteConfig().SetDefaults(defaults);
    }
    Engine::Tasks::Promise<bool> result;
    // Taken before the promise goes into the callback, which is what completes it. The callback
    // also holds a plain this, so the service must still exist when it runs.
    auto future = result.GetFuture();
    mSdk->CheckAndFixDependencies(
        [this, result, parameters = std::move(parameters)](DependencyStatus status) mutable {
            OnDependenciesChecked(status, std::move(result), std::move(parameters));
        });
    // An empty key leaves attribution unstarted. This branch does not wait for the dependency
    // check, and the returned future says nothing about it. Debug mode and the app id are set
    // before Start.
    if (!afDevKey.empty()) {
        mAttribution->Init(std::move(afDevKey));
        if (debug) {
            mAttribution->SetIsDebug(true);
        }
        mAttribution->SetAppId(std::move(androidId));
        mAttribution->Start();
    }
    return future;
}

// On the SDK's worker from here on.
void AnalyticsService::OnDependenciesChecked(DependencyStatus status,
                                             Engine::Tasks::Promise<bool> result,
                                             std::shared_ptr<RemoteConfigParameters> parameters) {
    // A failed check ends the chain without a fetch. The buffer is kept, so events go on
    // collecting and would be sent if a later Initialize succeeded.
    if (status != DependencyStatus::Available) {
        {
            std::lock_guard lock(mMutex);
            mIsInitialized = false;
        }
        result.SetValue(false);
        Engine::Log::Error("[AnalyticsService.Initialize] Could not resolve all dependencies: " +
                           std::string(Sdk::Analytics::ToString(status)));
        return;
    }
    {
        // Raising the flag and emptying the buffer under one lock keeps the events in order. With
        // A and B buffered, a C sent from another thread meanwhile waits for the lock in Send and
        // reaches the SDK after them.
        std::lock_guard lock(mMutex);
        mIsInitialized = true;
        for (const auto& data : mLogBuffer) {
            LogToSdk(data);
        }
        mLogBuffer.clear();
    }
    // Initialize may run again; the flag keeps a second successful check from subscribing the
    // handlers once more.
    if (!mIsSubscribed) {
        mIsSubscribed = true;
        SubscribeMessaging();
    }
    mSdk->GetRemoteConfig().Fetch(
        [this, result, parameters = std::move(parameters)](FetchStatus fetched) mutable {
            OnFetched(fetched, std::move(result), parameters.get());
        });
}

void AnalyticsService::SubscribeMessaging() {
    auto& messaging = mSdk->GetMessaging();
    messaging.SubscribeTokenReceived([](const std::string& token) {
        Engine::Log::Debug("[AnalyticsService.OnTokenReceived] Received Registration Token: " +
                           token);
    });
    messaging.SubscribeMessageReceived([](const Sdk::Analytics::Message& message) {
        Engine::Log::Debug("[AnalyticsService.OnMessageReceived] Received a new message from: " +
                           message.From);
    });
}

void AnalyticsService::OnFetched(FetchStatus status, Engine::Tasks::Promise<bool> result,
                                 const RemoteConfigParameters* parameters) {
    // A failed fetch still completes with true, because the result tells whether the dependencies
    // were available and not whether remote values arrived. The parameters are left untouched.
    if (status != FetchStatus::Success) {
        Engine::Log::Debug("[AnalyticsService.Initialize] Remote parameters were not fetched");
        result.SetValue(true);
        return;
    }
    auto& remote = mSdk->GetRemoteConfig();
    // The outcome is only logged; the values are read below in either case.
    const bool activated = remote.Activate();
    Engine::Log::Debug(std::string("[AnalyticsService.Initialize] Remote values ") +
                       (activated ? "activated" : "not activated: nothing new"));
    // Held through the whole loop, so an Abandon from another thread waits until the writing is
    // over, and one that came first makes the loop be skipped.
    std::lock_guard lock(mAbandonedMutex);
    if (parameters != nullptr && parameters != mAbandoned) {
        for (const auto& key : parameters->Parameters()) {
            const std::string text = remote.GetValue(key);
            Engine::Log::Debug("[AnalyticsService.Initialize] " + key + " = " +
                               Engine::Quote(text));
            // Each value is handed over as text, whatever the type of its default.
            parameters->Set(key, BoxedValue(text));
        }
    }
    result.SetValue(true);
}

// Once this returns, a fetch that is still under way no longer writes into these parameters. Sets
// are told apart by address, and only the latest one given is remembered.
void AnalyticsService::Abandon(const RemoteConfigParameters& parameters) {
    std::lock_guard lock(mAbandonedMutex);
    mAbandoned = &parameters;
}

AnalyticsData AnalyticsService::Log(std::string eventName) {
    // The event keeps a plain pointer to the service, so it must be sent while the service exists.
    // Nothing is recorded until Sent is called on it.
    return AnalyticsData(std::move(eventName), [this](const AnalyticsData& data) { Send(data); });
}

AnalyticsData AnalyticsService::Track(std::string eventName) {
    return AnalyticsData(std::move(eventName), [this](const AnalyticsData& data) {
        // Neither the initialized flag nor the buffer is consulted here, and every value goes as
        // text, numbers included.
        Sdk::Analytics::AttributionSdk::Values values;
        values.reserve(data.Parameters().size());
        for (const auto& parameter : data.Parameters()) {
            values.emplace_back(parameter.Name, ToText(parameter.Value));
        }
        mAttribution->TrackEvent(data.Name(), values);
    });
}

bool AnalyticsService::IsInitialized() const {
    std::lock_guard lock(mMutex);
    return mIsInitialized;
}

// Two events sent before the check succeeds give 2, and 0 once they have been passed on.
std::size_t AnalyticsService::BufferedCount() const {
    std::lock_guard lock(mMutex);
    return mLogBuffer.size();
}

void AnalyticsService::Send(const AnalyticsData& data) {
    std::lock_guard lock(mMutex);
    if (!mIsInitialized) {
        // Stores a copy, so the caller's event may be gone by the time the buffer is emptied.
        mLogBuffer.push_back(data);
        return;
    }
    LogToSdk(data);
}

// Called with mMutex held: the order of the lines is the order of the sends.
void AnalyticsService::LogToSdk(const AnalyticsData& data) {
    Sdk::Analytics::EventParameters parameters;
    parameters.reserve(data.Parameters().size());
    for (const auto& parameter : data.Parameters()) {
        // Keeps the order of adding, and a name added twice is passed on twice.
        parameters.emplace_back(parameter.Name, ToParameterValue(parameter.Value));
    }
    mSdk->LogEvent(data.Name(), parameters);
}

}  // namespace Platform::Analytics
