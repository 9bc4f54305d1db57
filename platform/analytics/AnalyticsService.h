#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "platform/analytics/AnalyticsData.h"
#include "platform/analytics/RemoteConfigParameters.h"

namespace Sdk::Analytics {
class AnalyticsSdk;
class AttributionSdk;
enum class DependencyStatus;
enum class FetchStatus;
}  // namespace Sdk::Analytics

namespace Platform::Analytics {

// The game's one gateway to the analytics SDK (with its remote configuration and messaging) and
// to the install-attribution SDK. Events raised before the SDK is ready wait in a buffer and go
// out, in the order raised, once it is; a failed start leaves them waiting for the rest of the
// run. The SDK's completions run on its worker thread while events are raised on the main
// thread: one lock makes the buffer's hand-over and every send one after the other.
class AnalyticsService : public Engine::Behaviour {
public:
    static constexpr Frame::TypeName<AnalyticsService> ShortName{"AnalyticsService"};

    // The SDK's completions call back into the service: the service holds the SDK's last
    // reference, so that the SDK's worker stops before the service goes.
    AnalyticsService(std::shared_ptr<Sdk::Analytics::AnalyticsSdk> sdk,
                     std::shared_ptr<Sdk::Analytics::AttributionSdk> attribution);
    ~AnalyticsService() override;

    // Starts the SDKs; completes with true once the SDK is ready and the remote values (if any
    // were fetched) have reached `parameters`, with false when the SDK is unavailable. `iosId`
    // is not used on this platform; attribution starts only with a key.
    Engine::Tasks::Future<bool> Initialize(std::string afDevKey, std::string androidId,
                                           std::string iosId, bool debug,
                                           std::shared_ptr<RemoteConfigParameters> parameters);

    // The start with this table is no longer waited for: remote values it fetches later do not
    // reach the table (the game has read its switches by then, and from another thread).
    void Abandon(const RemoteConfigParameters& parameters);

    // An event for the analytics SDK, buffered until the service is initialised.
    AnalyticsData Log(std::string eventName);
    // An event for the attribution SDK with text values; never buffered.
    AnalyticsData Track(std::string eventName);

    bool IsInitialized() const;
    std::size_t BufferedCount() const;

private:
    void Send(const AnalyticsData& data);
    void LogToSdk(const AnalyticsData& data);
    // These run on the SDK's worker. The table travels with the start it belongs to, so a
    // second start (from the developer screen) cannot swap it under a running one.
    void OnDependenciesChecked(Sdk::Analytics::DependencyStatus status,
                               Engine::Tasks::Promise<bool> result,
                               std::shared_ptr<RemoteConfigParameters> parameters);
    void OnFetched(Sdk::Analytics::FetchStatus status, Engine::Tasks::Promise<bool> result,
                   const RemoteConfigParameters* parameters);
    void SubscribeMessaging();

    mutable std::mutex mMutex;
    bool mIsInitialized = false;
    std::vector<AnalyticsData> mLogBuffer;
    // Worker only: the notices are subscribed once, however often the service is started.
    bool mIsSubscribed = false;
    // Apart from mMutex: the table's setters may raise events.
    std::mutex mAbandonedMutex;
    const RemoteConfigParameters* mAbandoned = nullptr;
    std::shared_ptr<Sdk::Analytics::AttributionSdk> mAttribution;
    // Last, so that its worker stops before anything its work touches goes.
    std::shared_ptr<Sdk::Analytics::AnalyticsSdk> mSdk;
};

}  // namespace Platform::Analytics
