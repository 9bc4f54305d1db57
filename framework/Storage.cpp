/*
 * Runs a list of entries through saving and loading, and words the warning for an entry that loads
 * badly. Initialize hooks the pause notifier, which must be set by then, and loads; afterwards
 * Tick and a change to paused both end in Save. The entries write one by one, and a single flush
 * follows the last of them.
 */
#include "framework/Storage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Frame {

Storage::~Storage() {
    Unsubscribe();
}

// A live subscription moves to the new notifier; before Initialize there is none, so the pointer
// is only stored.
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
    // Saves made on pause restart the autosave wait too.
    mSinceSave = 0.0;
    for (const auto& entry : mStorageables) {
        entry->Save();
    }
    Engine::PlayerPrefs::Flush();
}

void Storage::Tick(double seconds) {
    Engine::MainThread::Expect();
    mSinceSave += seconds;
    // The surplus is dropped, not carried over: 0.9 s plus a 0.3 s frame saves once and counts
    // again from 0.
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
        // The callback holds a bare this, so the destructor has to unsubscribe.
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

std::string WrongKind(const Engine::PreferenceValue& stored, std::string_view expected) {
    // Indexed by the variant's active alternative, so the order must match that of
    // PreferenceValue.
    static constexpr std::string_view Kinds[] = {"an integer", "a float", "a string"};
    return "holds " + std::string(Kinds[stored.index()]) + ", expected " + std::string(expected);
}

void ReportDamage(std::string_view key, const Damage& damage, bool loaded) {
    // A list of a thousand bad rows is still one line of reasonable length.
    constexpr std::size_t Shown = 3;
    std::string line = "[Storagable.Load] \"" + std::string(key) + "\": ";
    for (std::size_t i = 0; i < std::min(damage.size(), Shown); ++i) {
        line += (i == 0 ? "" : "; ") + damage[i];
    }
    // Five problems give three in full, then "and 2 more".
    if (damage.size() > Shown) {
        line += "; and " + std::to_string(damage.size() - Shown) + " more";
    }
    line += loaded ? "; loaded what could be read" : "; keeping its default";
    if (const auto copy = Engine::PlayerPrefs::Store().KeepDamagedCopy()) {
        line += "; the file as it was is kept as " + copy->string();
    }
    Engine::Log::Warning(line);
}

}  // namespace StorageForms
}  // namespace Frame
