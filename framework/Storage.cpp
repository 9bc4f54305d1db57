#include "framework/Storage.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Frame {

Storage::~Storage() {
    Unsubscribe();
}

void Storage::SetPause(std::shared_ptr<Frame::Pause> pause) {
    const bool subscribed = mPauseHook.has_value();
    Unsubscribe();
    mPause = std::move(pause);
    if (subscribed) {
        Subscribe();
    }
}

void Storage::Add(std::shared_ptr<IStoragable> entry) {
    assert(entry != nullptr);
    mStorageables.push_back(std::move(entry));
}

void Storage::Initialize() {
    Engine::MainThread::Expect();
    assert(mPause != nullptr && "set the pause notifier before Initialize");
    assert(!mPauseHook && "Initialize runs once");
    if (!mPauseHook) {
        Subscribe();
    }
    Load();
}

void Storage::Save() {
    Engine::MainThread::Expect();
    mSinceSave = 0.0;
    for (const auto& entry : mStorageables) {
        entry->Save();
    }
    Engine::PlayerPrefs::Flush();
}

void Storage::Tick(double seconds) {
    Engine::MainThread::Expect();
    mSinceSave += seconds;
    if (mSinceSave >= AutosaveInterval) {
        Save();
    }
}

void Storage::Load() {
    Engine::MainThread::Expect();
    for (const auto& entry : mStorageables) {
        entry->Load();
    }
}

void Storage::Subscribe() {
    if (mPause != nullptr) {
        mPauseHook =
            mPause->OnPausedChanged().Subscribe([this](bool paused) { OnPausedChanged(paused); });
    }
}

void Storage::Unsubscribe() {
    if (mPause != nullptr && mPauseHook) {
        mPause->OnPausedChanged().Unsubscribe(*mPauseHook);
    }
    mPauseHook.reset();
}

void Storage::OnPausedChanged(bool paused) {
    if (!paused) {
        return;
    }
    // A paused game may be killed without another word: what was just written must be on disk.
    Save();
}

namespace StorageForms {

void ReportWrongKind(std::string_view key, const Engine::PreferenceValue& stored,
                     std::string_view expected) {
    static constexpr std::string_view Kinds[] = {"an integer", "a float", "a string"};
    Engine::Log::Error("[Storagable.Load] \"" + std::string(key) + "\" holds " +
                       std::string(Kinds[stored.index()]) + ", expected " + std::string(expected) +
                       "; keeping its default");
}

void ReportBadEntry(std::string_view key, std::string_view problem) {
    Engine::Log::Error("[Storagable.Load] \"" + std::string(key) + "\" holds no readable entry (" +
                       std::string(problem) + "); keeping its default");
}

}  // namespace StorageForms
}  // namespace Frame
