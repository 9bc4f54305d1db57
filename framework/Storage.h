#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BigInteger.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Pause.h"
#include "framework/TypeName.h"
#include "framework/signals/Listeners.h"

namespace Frame {

// Anything that can be saved to and loaded from the preference store.
class IStoragable {
public:
    virtual ~IStoragable() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

// The game's persisted state: a list of entries, each of which copies one live value out to a
// preference key on save and back in on load. Loading happens once in Initialize; saving every
// time the application is paused, and otherwise at most a second after a value changed, so that
// a crash or a kill loses no more than that. Main thread only.
class Storage final : public IStoragable {
public:
    static constexpr TypeName<Storage> ShortName{"Storage"};

    template <class T>
    class Storagable;

    Storage() = default;
    ~Storage() override;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const std::shared_ptr<Frame::Pause>& GetPause() const { return mPause; }
    // Set by the creator before Initialize.
    void SetPause(std::shared_ptr<Frame::Pause> pause);

    void Add(std::shared_ptr<IStoragable> entry);
    // Saves on every change to paused from now on, then loads every entry.
    void Initialize();
    // The longest a changed value waits to be saved while the game runs, in seconds.
    static constexpr double AutosaveInterval = 1.0;

    // Every entry, in insertion order, then a flush of the store (which writes only when a
    // value changed).
    void Save() override;
    // Once per frame, with the frame's unscaled seconds: saves when AutosaveInterval has passed
    // since the last save.
    void Tick(double seconds);
    void Load() override;

    auto begin() const { return mStorageables.begin(); }
    auto end() const { return mStorageables.end(); }

private:
    void Subscribe();
    void Unsubscribe();
    void OnPausedChanged(bool paused);

    std::vector<std::shared_ptr<IStoragable>> mStorageables;
    std::shared_ptr<Frame::Pause> mPause;
    std::optional<Signals::SubscriptionId> mPauseHook;
    double mSinceSave = 0.0;
};

namespace StorageForms {

// A record may be missing from its stored entry; every other value is always there.
template <class T>
using Stored = std::conditional_t<Engine::Json::Record<T>, std::optional<T>, T>;

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

void ReportWrongKind(std::string_view key, const Engine::PreferenceValue& stored,
                     std::string_view expected);
void ReportBadEntry(std::string_view key, std::string_view problem);

}  // namespace StorageForms

// One persisted value under the preference key Name. How it is stored depends on T: 32-bit
// integers, bools (1 / 0), floats and strings as themselves; big integers, dates and time spans
// as their text; everything else (64-bit integers, records) as the JSON of the whole entry,
// {"Name":...,"Value":...}; an optional T that holds nothing is saved as no key at all. An entry
// whose stored form is damaged is reported once and left out: the live value keeps its default.
// A value equal to the one the store already holds from this entry is not written again, so an
// unchanged entry costs no serialising; isSaved, when given, tells that without the copy that
// onSave makes (for a large value).
template <class T>
class Storage::Storagable final : public IStoragable {
public:
    using ValueType = StorageForms::Stored<T>;
    using OnLoad = std::function<void(const T&)>;
    using OnSave = std::function<T()>;
    // True when the live value equals the one given, the value last saved or loaded.
    using IsSaved = std::function<bool(const ValueType&)>;

    Storagable(std::string name, OnLoad onLoad, OnSave onSave, IsSaved isSaved = {})
        : Name(std::move(name)),
          mOnLoad(std::move(onLoad)),
          mOnSave(std::move(onSave)),
          mIsSaved(std::move(isSaved)) {
        assert(mOnLoad && mOnSave && "an entry needs both callbacks");
    }

    void Save() override {
        // The store may have lost the key since (deleted, or a store opened anew).
        const bool stored = mInStore && Engine::PlayerPrefs::HasKey(Name);
        if (stored && mIsSaved && mIsSaved(Value)) {
            return;
        }
        T value = mOnSave();
        if (stored && Value == value) {
            return;
        }
        Value = std::move(value);
        Write();
        mInStore = true;
    }

    void Load() override {
        const Engine::PreferenceValue* stored = Engine::PlayerPrefs::Find(Name);
        if (stored == nullptr || !Read(*stored)) {
            return;
        }
        // Text that does not parse leaves these as they were, unlike the store.
        mInStore = !std::is_same_v<T, Engine::BigInteger> && !std::is_same_v<T, Engine::DateTime> &&
                   !std::is_same_v<T, Engine::TimeSpan>;
        if constexpr (Engine::Json::Record<T>) {
            if (Value) {
                mOnLoad(*Value);
            }
        } else {
            mOnLoad(Value);
        }
    }

    std::string Name;
    ValueType Value{};

private:
    // The JSON form of the entry: the key, then the value.
    struct Form {
        std::string Name;
        ValueType Value;
        static constexpr auto JsonMembers() {
            return std::make_tuple(Engine::Json::Member("Name", &Form::Name),
                                   Engine::Json::Member("Value", &Form::Value));
        }
    };

    void Write() const {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            Engine::PlayerPrefs::SetInt(Name, Value);
        } else if constexpr (std::is_same_v<T, bool>) {
            Engine::PlayerPrefs::SetInt(Name, Value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, float>) {
            Engine::PlayerPrefs::SetFloat(Name, Value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Engine::PlayerPrefs::SetString(Name, Value);
        } else if constexpr (std::is_same_v<T, Engine::BigInteger> ||
                             std::is_same_v<T, Engine::DateTime>) {
            Engine::PlayerPrefs::SetString(Name, Value.ToString());
        } else if constexpr (std::is_same_v<T, Engine::TimeSpan>) {
            Engine::PlayerPrefs::SetString(Name, Engine::ToString(Value));
        } else {
            if constexpr (StorageForms::IsOptional<T>) {
                // No value is no key: an older game reads the same as a newer one without it.
                if (!Value) {
                    Engine::PlayerPrefs::DeleteKey(Name);
                    return;
                }
            }
            Engine::PlayerPrefs::SetString(Name, Engine::Json::ToJson(Form{Name, Value}));
        }
    }

    // False when the stored form is not one this entry can read.
    bool Read(const Engine::PreferenceValue& stored) {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool>) {
            const auto* number = std::get_if<std::int32_t>(&stored);
            if (number == nullptr) {
                StorageForms::ReportWrongKind(Name, stored, "an integer");
                return false;
            }
            if constexpr (std::is_same_v<T, bool>) {
                Value = *number != 0;
            } else {
                Value = *number;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            const auto* number = std::get_if<float>(&stored);
            if (number == nullptr) {
                StorageForms::ReportWrongKind(Name, stored, "a float");
                return false;
            }
            Value = *number;
        } else {
            const auto* text = std::get_if<std::string>(&stored);
            if (text == nullptr) {
                StorageForms::ReportWrongKind(Name, stored, "a string");
                return false;
            }
            if constexpr (std::is_same_v<T, std::string>) {
                Value = *text;
            } else if constexpr (std::is_same_v<T, Engine::BigInteger>) {
                // Unreadable text leaves the value as it was.
                if (const auto parsed = Engine::BigInteger::Parse(*text)) {
                    Value = *parsed;
                }
            } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
                if (const auto parsed = Engine::DateTime::Parse(*text)) {
                    Value = *parsed;
                }
            } else if constexpr (std::is_same_v<T, Engine::TimeSpan>) {
                Value = Engine::ParseTimeSpan(*text).value_or(Engine::TimeSpan::zero());
            } else {
                Form form{Name, Value};
                std::string problem;
                if (!Engine::Json::FromJsonOverwrite(*text, form, &problem)) {
                    StorageForms::ReportBadEntry(Name, problem);
                    return false;
                }
                Name = std::move(form.Name);
                Value = std::move(form.Value);
            }
        }
        return true;
    }

    OnLoad mOnLoad;
    OnSave mOnSave;
    IsSaved mIsSaved;
    // Value is what the store holds under Name, as written or read by this entry.
    bool mInStore = false;
};

}  // namespace Frame
