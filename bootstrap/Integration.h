#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace Platform::Analytics {
class AnalyticsService;
}
namespace Platform::Loader {
class LoaderService;
}
namespace Platform::LocalNotification {
class PushSender;
}
namespace Platform::PlayService {
class PlayService;
}
namespace Platform::Score {
class ScoreService;
}
namespace Platform::SoundPlayer {
class SoundsPlayer;
}
namespace Platform::Storage {
class StorageService;
}

namespace Platform {

// The one owner of the platform's services, on a scene object of its own ("Integration") that
// outlives scene loads. It sits with the composition root because the leaderboard it owns is a
// game service. Main thread only.
class Integration final : public Engine::Behaviour {
public:
    // Creates the object and its services on first use; later calls return the same one.
    static Integration& Instance();

    Integration() = default;
    Integration(const Integration&) = delete;
    ~Integration() override;

    const std::shared_ptr<SoundPlayer::SoundsPlayer>& GetSoundsPlayer() const {
        return mSoundsPlayer;
    }
    void SetSoundsPlayer(std::shared_ptr<SoundPlayer::SoundsPlayer> player);
    const std::shared_ptr<LocalNotification::PushSender>& GetLocalNotifications() const {
        return mLocalNotifications;
    }
    void SetLocalNotifications(std::shared_ptr<LocalNotification::PushSender> sender);
    const std::shared_ptr<Storage::StorageService>& GetStorage() const { return mStorage; }
    void SetStorage(std::shared_ptr<Storage::StorageService> storage);
    // A component of the integration object.
    Analytics::AnalyticsService* GetAnalytics() const { return mAnalytics; }
    void SetAnalytics(Analytics::AnalyticsService* analytics) { mAnalytics = analytics; }
    const std::shared_ptr<Loader::LoaderService>& GetLoader() const { return mLoader; }
    void SetLoader(std::shared_ptr<Loader::LoaderService> loader);
    const std::shared_ptr<PlayService::PlayService>& GetPlayService() const { return mPlayService; }
    void SetPlayService(std::shared_ptr<PlayService::PlayService> service);
    const std::shared_ptr<Score::ScoreService>& GetScoreService() const { return mScoreService; }
    void SetScoreService(std::shared_ptr<Score::ScoreService> service);

private:
    // Null until the first Instance() and again once the object is gone (a cleared scene).
    static Integration* mInstance;

    std::shared_ptr<SoundPlayer::SoundsPlayer> mSoundsPlayer;
    std::shared_ptr<LocalNotification::PushSender> mLocalNotifications;
    std::shared_ptr<Storage::StorageService> mStorage;
    Analytics::AnalyticsService* mAnalytics = nullptr;
    std::shared_ptr<Loader::LoaderService> mLoader;
    std::shared_ptr<PlayService::PlayService> mPlayService;
    std::shared_ptr<Score::ScoreService> mScoreService;
};

}  // namespace Platform
