/*
 * Keeps preferences in memory as typed values by key and saves them together in one file when
 * flushed. Opening a store probes the directory, reads the file and then decides whether mFile is
 * set; without it Flush writes nothing, which protects a file that could not be read or copied.
 * Setters and deletions change only the map and mark it dirty, and Flush encodes the whole map and
 * tells the listener. PlayerPrefs holds one current store, which Open and Reset replace.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

// Lives apart from the store, so a listener stays registered when Open or Reset replaces the
// store.
std::function<void()>& WrittenListener() {
    static std::function<void()> listener;
    return listener;
}

// Creates the directory; nullopt, else what went wrong.
std::optional<std::string> MakeDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        return error.message();
    }
    // The path may already exist as something else, such as a plain file. A failed query also
    // gives false and ends in the same message.
    if (!std::filesystem::is_directory(directory, error)) {
        return "it is not a directory";
    }
    return std::nullopt;
}

// Proves that a file can be made beside `file`, so that a store that cannot persist says so
// once at start-up rather than at every save.
std::optional<std::string> ProbeWriting(const std::filesystem::path& file) {
    const auto probe = PreferenceFile::TemporaryFor(file, ::getpid());
    // Without O_EXCL, a probe left by an earlier run is reused instead of failing the test.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create a file in it: " + std::string(std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace

// Each early return leaves mFile unset: the store still answers and takes values, but Flush
// returns false.
PreferenceStore::PreferenceStore(const std::filesystem::path& directory) {
    if (const auto problem = MakeDirectory(directory)) {
        Log::Error("[PlayerPrefs.Open] cannot use the data directory " + directory.string() + " (" +
                   *problem + "); preferences are kept in memory and will not outlive this run");
        return;
    }
    mDirectory = directory;
    const auto file = directory / PreferenceFile::FileName;
    const auto unwritable = ProbeWriting(file);
    if (unwritable) {
        // A read-only directory still holds the player's progress: play on with it.
        Log::Warning("[PlayerPrefs.Open] cannot save in " + directory.string() + " (" +
                     *unwritable +
                     "); what is saved there is loaded, but changes will not outlive this run");
    } else {
        PreferenceFile::RemoveLeftovers(file);
    }
    auto read = PreferenceFile::Read(file);
    switch (read.status) {
        // A first run starts with an empty map; the file appears at the first flush after a
        // change.
        case PreferenceFile::ReadStatus::Missing:
            break;
        case PreferenceFile::ReadStatus::Unreadable:
            // Unreadable is not damaged: the progress may be whole, so it is never replaced.
            Log::Warning("[PlayerPrefs.Open] " + file.string() + ": " + read.problem +
                         "; playing with defaults, and the file is not written over");
            return;
        case PreferenceFile::ReadStatus::Loaded:
            mValues = std::move(read.values);
            // The text as read is kept so that KeepDamagedCopy can save it unchanged, even though
            // the values have been taken out of it.
            mRead = std::move(read.text);
            break;
        case PreferenceFile::ReadStatus::Damaged: {
            if (unwritable) {
                Log::Error("[PlayerPrefs.Open] " + file.string() + " is damaged (" + read.problem +
                           "); started with defaults, kept in memory only");
                return;
            }
            // The damaged file has to be kept under another name before mFile is set, because the
            // next flush with changes writes to the original name.
            auto kept = PreferenceFile::KeepAside(file);
            if (const auto* copy = std::get_if<std::filesystem::path>(&kept)) {
                Log::Error("[PlayerPrefs.Open] " + file.string() + " is damaged (" + read.problem +
                           "); kept it as " + copy->string() + " and started with defaults");
            } else {
                // Writing now would replace the only copy of the player's progress.
                Log::Error("[PlayerPrefs.Open] " + file.string() + " is damaged (" + read.problem +
                           ") and could not be kept aside (" +
                           std::get<PreferenceFile::Problem>(kept).message +
                           "); started with defaults, kept in memory only");
                return;
            }
            break;
        }
    }
    // Set only after the cases that forbid writing have returned. A file loaded from a directory
    // that failed the probe leaves its values in the map but no file to save to.
    if (!unwritable) {
        mFile = file;
    }
    if (read.damage.empty()) {
        return;
    }
    // What is in memory is not what the file holds: the next flush writes it, damage gone.
    mDirty = true;
    // The copy is made before any flush can replace the text. If it fails, mFile is cleared, so
    // the dirty mark set above leads to no write.
    const auto copy = KeepDamagedCopy();
    for (const auto& damage : read.damage) {
        Log::Warning("[PlayerPrefs.Open] " + file.string() + ": " + damage +
                     (copy ? "; the file as it was is kept as " + copy->string() : ""));
    }
}

// Makes the copy at most once: later calls return the first path. With no writable file or no text
// held, it returns nullopt.
std::optional<std::filesystem::path> PreferenceStore::KeepDamagedCopy() {
    if (mDamagedCopy || !mFile || !mRead) {
        return mDamagedCopy;
    }
    auto kept = PreferenceFile::KeepCopy(*mFile, *mRead);
    if (const auto* problem = std::get_if<PreferenceFile::Problem>(&kept)) {
        Log::Error("[PlayerPrefs.KeepDamagedCopy] cannot keep a copy of " + mFile->string() +
                   " before its damaged values are replaced (" + problem->message +
                   "); preferences are kept in memory, and the file is not written over");
        // Dropping the file stops all saving for this store, so the damaged original stays the one
        // source for a repair.
        mFile.reset();
        mRead.reset();
        return std::nullopt;
    }
    mDamagedCopy = std::get<std::filesystem::path>(std::move(kept));
    mRead.reset();
    return mDamagedCopy;
}

// True for a value of whatever type, so a key can exist here while a getter of another type still
// returns its default.
bool PreferenceStore::HasKey(std::string_view key) const {
    return mValues.contains(key);
}

// The pointer leads into the map and must not be used after its key is deleted; null means the key
// is absent.
const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    const auto found = mValues.find(key);
    return found == mValues.end() ? nullptr : &found->second;
}

// Types are not converted: with the float 3.0 stored, GetInt with a default of 7 returns 7.
// GetFloat and GetString follow the same rule.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = mValues.find(key);
    const auto* value =
        found == mValues.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = mValues.find(key);
    const auto* value = found == mValues.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = mValues.find(key);
    const auto* value = found == mValues.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Setting an equal value leaves the store clean and costs no write. The comparison includes the
// type, so the integer 1 over the float 1.0 is a change; a float NaN equals nothing, so setting it
// marks the store dirty each time.
void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    const auto found = mValues.find(key);
    if (found == mValues.end()) {
        mValues.emplace(std::string(key), std::move(value));
        mDirty = true;
    } else if (found->second != value) {
        found->second = std::move(value);
        mDirty = true;
    }
}

// Deleting an absent key does not mark the store dirty, so it causes no write.
void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = mValues.find(key);
    if (found != mValues.end()) {
        mValues.erase(found);
        mDirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    if (!mValues.empty()) {
        mValues.clear();
        mDirty = true;
    }
}

// Returns whether the file holds what is in memory. Without a file that is false even when nothing
// changed; with a file and no changes it is true, with no write and no call to the listener.
bool PreferenceStore::Flush() {
    if (!mFile) {
        return false;
    }
    if (!mDirty) {
        return true;
    }
    // On failure mDirty stays set, so the next flush tries the whole map again.
    if (const auto failure =
            PreferenceFile::WriteAtomically(*mFile, PreferenceFile::Encode(mValues))) {
        // Once per run of failures: a full disk must not fill the log at every pause.
        if (!mWriteFailureReported) {
            Log::Error("[PlayerPrefs.Flush] cannot save " + mFile->string() + " (" + *failure +
                       "); preferences are kept in memory");
            mWriteFailureReported = true;
        }
        return false;
    }
    // Cleared before the listener runs, so a Flush from inside it returns at once and a value it
    // sets is marked for the next flush. Resetting the report flag lets a new run of failures log
    // again: fail, fail, success, fail gives two errors.
    mDirty = false;
    mWriteFailureReported = false;
    // Calling an empty std::function would throw, so having no listener is tested first.
    if (WrittenListener()) {
        WrittenListener()();
    }
    return true;
}

// Holds a single listener: a new one replaces the last, and an empty function removes it.
void PlayerPrefs::SetWrittenListener(std::function<void()> listener) {
    WrittenListener() = std::move(listener);
}

namespace {

// Starts with a store that was given no directory, so Store() has an object to return before Open
// is called.
std::unique_ptr<PreferenceStore>& Current() {
    static auto store = std::make_unique<PreferenceStore>();
    return store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& directory) {
    Engine::MainThread::Expect();
    // The new store reads the file before the old one is destroyed, so changes must be flushed
    // before this call for the new store to see them.
    Current() = std::make_unique<PreferenceStore>(directory);
}

void PlayerPrefs::Reset() {
    Engine::MainThread::Expect();
    Current() = std::make_unique<PreferenceStore>();
}

// The reference ends with the next Open or Reset, which destroy the store behind it; fetch it
// again instead of holding it.
PreferenceStore& PlayerPrefs::Store() {
    Engine::MainThread::Expect();
    return *Current();
}

}  // namespace Engine
