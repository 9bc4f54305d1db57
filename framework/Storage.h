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

// The JSON form of an entry stored as JSON: the key, then the value.
template <class T>
struct Entry {
    std::string Name;
    T Value{};
    static constexpr auto JsonMembers() {
        return std::make_tuple(Engine::Json::Member("Name", &Entry::Name),
                               Engine::Json::Member("Value", &Entry::Value));
    }
};

// What was wrong with a stored entry, one line each.
using Damage = std::vector<std::string>;

std::string WrongKind(const Engine::PreferenceValue& stored, std::string_view expected);
// Reads the JSON form {"Name":...,"Value":...} of the entry under `key` into `value` as far as
// it can be read (see Engine::Json::Salvage); a differing inner name is damage, the key holds.
// `live` gives what the members of a record that cannot be read (or are absent) keep. False
// when no value can be taken from it.
template <class Value, class Live>
bool ReadEntry(std::string_view key, std::string_view text, Value& value, Damage& damage,
               const Live& live);
// One warning for the entry, after the copy of the file it came from is kept.
void ReportDamage(std::string_view key, const Damage& damage, bool loaded);

}  // namespace StorageForms

// One persisted value under the preference key Name. How it is stored depends on T: 32-bit
// integers, bools (1 / 0), floats and strings as themselves; big integers, dates and time spans
// as their text; everything else (64-bit integers, records) as the JSON of the whole entry,
// {"Name":...,"Value":...}; an optional T that holds nothing is saved as no key at all. The key
// is the entry's name whatever the JSON says inside. A value
// equal to the one the store already holds from this entry is not written again, so an
// unchanged entry costs no serialising; isSaved, when given, tells that without the copy that
// onSave makes (for a large value).
//
// Damage is per entry: what cannot be read is one warning, a copy of the file as it was read is
// kept before it is replaced, and the entry takes its default (onLoad is not called) while
// every other entry loads. Within a record, a member that cannot be read keeps what the live
// value holds (its default at start-up: onSave gives it) and a list element is left out; the
// check, when given, then sees the value before it is loaded: it mends what is out of range
// (adding a line to the damage for each) and returns false when nothing of it can be used.
// A damaged entry is written at the next save, whatever its value.
template <class T>
class Storage::Storagable final : public IStoragable {
public:
    using ValueType = StorageForms::Stored<T>;
    using OnLoad = std::function<void(const T&)>;
    using OnSave = std::function<T()>;
    // True when the live value equals the one given, the value last saved or loaded.
    using IsSaved = std::function<bool(const ValueType&)>;
    using Check = std::function<bool(T&, StorageForms::Damage&)>;

    Storagable(std::string name, OnLoad onLoad, OnSave onSave, IsSaved isSaved = {},
               Check check = {})
        : Name(std::move(name)),
          mOnLoad(std::move(onLoad)),
          mOnSave(std::move(onSave)),
          mIsSaved(std::move(isSaved)),
          mCheck(std::move(check)) {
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
        if (stored == nullptr) {
            return;
        }
        StorageForms::Damage damage;
        bool loaded = Read(*stored, damage);
        T* value = nullptr;
        if constexpr (Engine::Json::Record<T>) {
            value = Value ? &*Value : nullptr;
        } else {
            value = &Value;
        }
        if (loaded && value != nullptr && mCheck) {
            loaded = mCheck(*value, damage);
        }
        if (!damage.empty()) {
            StorageForms::ReportDamage(Name, damage, loaded);
        }
        // Text that does not parse leaves these as they were, unlike the store; and a damaged
        // entry is not what the store holds.
        mInStore = loaded && damage.empty() && !std::is_same_v<T, Engine::BigInteger> &&
                   !std::is_same_v<T, Engine::DateTime> && !std::is_same_v<T, Engine::TimeSpan>;
        if (loaded && value != nullptr) {
            mOnLoad(*value);
        }
    }

    std::string Name;
    ValueType Value{};

private:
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
            Engine::PlayerPrefs::SetString(
                Name, Engine::Json::ToJson(StorageForms::Entry<ValueType>{Name, Value}));
        }
    }

    // False when the stored form is not one this entry can read.
    bool Read(const Engine::PreferenceValue& stored, StorageForms::Damage& damage) {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool>) {
            const auto* number = std::get_if<std::int32_t>(&stored);
            if (number == nullptr) {
                damage.push_back(StorageForms::WrongKind(stored, "an integer"));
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
                damage.push_back(StorageForms::WrongKind(stored, "a float"));
                return false;
            }
            Value = *number;
        } else {
            const auto* text = std::get_if<std::string>(&stored);
            if (text == nullptr) {
                damage.push_back(StorageForms::WrongKind(stored, "a string"));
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
                // A member of a record that cannot be read keeps what the live value holds:
                // its default, at start-up.
                return StorageForms::ReadEntry(Name, *text, Value, damage, [this] {
                    if constexpr (Engine::Json::Record<T>) {
                        return ValueType(mOnSave());
                    } else {
                        return Value;
                    }
                });
            }
        }
        return true;
    }

    OnLoad mOnLoad;
    OnSave mOnSave;
    IsSaved mIsSaved;
    Check mCheck;
    // Value is what the store holds under Name, as written or read by this entry.
    bool mInStore = false;
};

namespace StorageForms {

template <class Value, class Live>
bool ReadEntry(std::string_view key, std::string_view text, Value& value, Damage& damage,
               const Live& live) {
    auto parsed = Engine::Json::ParseMending(text);
    if (const auto* error = std::get_if<Engine::Json::ParseError>(&parsed)) {
        damage.push_back("holds no readable entry (" + error->message + ")");
        return false;
    }
    const auto& [json, mends] = std::get<Engine::Json::Mended>(parsed);
    if (mends > 0) {
        damage.push_back("holds " + std::to_string(mends) +
                         (mends == 1 ? " character that was" : " characters that were") +
                         " not text; each became U+FFFD");
    }
    if (!json.is_object()) {
        damage.push_back("holds no readable entry (not a JSON object)");
        return false;
    }
    if (const auto name = json.find("Name"); name != json.end()) {
        if (!name->is_string() || name->get_ref<const std::string&>() != key) {
            damage.push_back("is named " + Engine::Json::Dump(*name).substr(0, 40) +
                             " inside; read under its key");
        }
    }
    const auto found = json.find("Value");
    if (found == json.end()) {
        return true;
    }
    if (found->is_object()) {
        value = live();
    }
    return Engine::Json::Salvage(*found, value, "Value", damage);
}

}  // namespace StorageForms

}  // namespace Frame
