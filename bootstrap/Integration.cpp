/*
 * Creates the platform services together on one scene object and hands them out through a single
 * static pointer. The first Instance() call builds everything, and the destructor clears the
 * pointer so that a later call can build a new set. The setters swap single services, which
 * reaches only those who ask afterwards.
 */
#include "bootstrap/Integration.h"

#include <utility>

#include "engine/core/MainThread.h"
#include "engine/scene/GameObject.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/loader/LoaderService.h"
#include "platform/localnotification/AndroidNotificator.h"
#include "platform/localnotification/PushSender.h"
#include "platform/playservice/PlayService.h"
#include "platform/sound/SoundsPlayer.h"
#include "platform/storage/StorageService.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"
#include "services/score/ScoreService.h"

namespace Platform {

Integration* Integration::mInstance = nullptr;

Integration& Integration::Instance() {
    Engine::MainThread::Expect();
    if (mInstance != nullptr) {
        return *mInstance;
    }
    auto* object = Engine::GameObject::Create("Integration");
    mInstance = object->AddComponent<Integration>();
    auto options = Sdk::Analytics::AnalyticsSdk::DefaultOptions();
    // Made before the SDK because it reads the data directory and file settings from options,
    // which the next statement moves away.
    auto attribution = std::make_shared<Sdk::Analytics::AttributionSdk>(options.dataDirectory,
                                                                        options.settings.files);
    mInstance->mAnalytics = object->AddComponent<Analytics::AnalyticsService>(
        std::make_shared<Sdk::Analytics::AnalyticsSdk>(std::move(options)), std::move(attribution));
    mInstance->mLoader = std::make_shared<Loader::LoaderService>();
    mInstance->mStorage = std::make_shared<Storage::StorageService>();
    mInstance->mLocalNotifications = std::make_shared<LocalNotification::PushSender>(
        std::make_unique<LocalNotification::AndroidNotificator>());
    mInstance->mSoundsPlayer = std::make_shared<SoundPlayer::SoundsPlayer>();
    mInstance->mPlayService = std::make_shared<PlayService::PlayService>();
    mInstance->mScoreService = std::make_shared<Score::ScoreService>();
    // Keeps the object, and with it the services, across scene loads.
    Engine::GameObject::DontDestroyOnLoad(*object);
    return *mInstance;
}

Integration::~Integration() {
    // Only the registered instance clears the pointer; the end of another Integration component
    // leaves the current one in place.
    if (mInstance == this) {
        mInstance = nullptr;
    }
}

// Whoever already took the former player keeps sharing it. The game's container stores what it
// gets on its first resolve, so a replacement has to be set before that; the same holds for the
// score service.
void Integration::SetSoundsPlayer(std::shared_ptr<SoundPlayer::SoundsPlayer> player) {
    mSoundsPlayer = std::move(player);
}

void Integration::SetLocalNotifications(std::shared_ptr<LocalNotification::PushSender> sender) {
    mLocalNotifications = std::move(sender);
}

void Integration::SetStorage(std::shared_ptr<Storage::StorageService> storage) {
    mStorage = std::move(storage);
}

void Integration::SetLoader(std::shared_ptr<Loader::LoaderService> loader) {
    mLoader = std::move(loader);
}

void Integration::SetPlayService(std::shared_ptr<PlayService::PlayService> service) {
    mPlayService = std::move(service);
}

void Integration::SetScoreService(std::shared_ptr<Score::ScoreService> service) {
    mScoreService = std::move(service);
}

}  // namespace Platform
