#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/detail/PreferenceFile.h"

namespace Engine {

// Keys and values of three kinds that outlive the process, in one file in the data directory.
// Changes stay in memory until Flush. Whatever goes wrong with the file is one line and a safe
// fallback, and the player's progress is never written over without a copy: a file that is not
// a preference file at all is kept aside and the store starts empty; one of which some values
// are damaged loads the others, each damaged one is a warning, and a copy of the file as it was
// is kept beside it before anything is written. A file that exists but cannot be read, or a
// directory that cannot be used, leaves a store that works from memory only; one that can be
// read but not written (read-only) loads what it holds and keeps the changes in memory, with
// one warning. Temporaries of writers that were killed are removed at start. Main thread only.
class PreferenceStore {
public:
    // Memory only: nothing is read or written.
    PreferenceStore() = default;
    // Reads DIRECTORY/prefs.json, creating the directory when it is missing.
    explicit PreferenceStore(const std::filesystem::path& directory);

    bool HasKey(std::string_view key) const;
    // The value under the key, of whatever kind; null when there is none.
    const PreferenceValue* Find(std::string_view key) const;
    // A key that is absent or holds another kind of value gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A key holds one kind of value at a time: setting replaces what was there.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes everything when anything changed since the last successful flush. True when the
    // file now holds what is in memory; false when there is no file or writing failed.
    bool Flush();

    // The file this store writes to; none when it works from memory only.
    const std::optional<std::filesystem::path>& File() const { return mFile; }
    // The data directory it read, also when it cannot write there; none when it has none.
    const std::optional<std::filesystem::path>& Directory() const { return mDirectory; }

    // Called when a value read from the file turns out to be damaged, before it is replaced:
    // makes sure a copy of the file as it was read is kept beside it (once per run), and returns
    // where. None when nothing needs a copy (no file was read, or it is never written over);
    // when the copy cannot be made, the store stops writing and says so once.
    std::optional<std::filesystem::path> KeepDamagedCopy();
    const PreferenceValues& Values() const { return mValues; }

private:
    void Set(std::string_view key, PreferenceValue value);

    PreferenceValues mValues;
    std::optional<std::filesystem::path> mFile;
    // The file's bytes as they were read at start, until a copy of them is kept.
    std::optional<std::string> mRead;
    std::optional<std::filesystem::path> mDamagedCopy;
    std::optional<std::filesystem::path> mDirectory;
    bool mDirty = false;
    bool mWriteFailureReported = false;
};

// The process's one store, as the game sees it. Until Open it is a store in memory only.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& directory);
    // Back to an empty store in memory only; for tests and for a new run in the same process.
    static void Reset();
    static PreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static const PreferenceValue* Find(std::string_view key) { return Store().Find(key); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Flush() { return Store().Flush(); }

    // Called after any store wrote its file; the browser build copies the file to lasting
    // storage then. One listener; an empty one removes it.
    static void SetWrittenListener(std::function<void()> listener);
};

}  // namespace Engine
