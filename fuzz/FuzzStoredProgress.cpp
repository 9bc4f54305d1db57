// libFuzzer target for a whole saved file loaded as the game loads it: the preference file's
// reader, then every entry of the game's storage with its checks. Any bytes must load without a
// crash; every entry that was valid in the input must load unchanged, whatever the others hold;
// and what is saved afterwards must load again without a word of damage.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bootstrap/Root.h"
#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/detail/PreferenceFile.h"
#include "framework/Container.h"
#include "framework/Era.h"
#include "framework/Storage.h"
#include "framework/signals/Parameter.h"
#include "services/rewards/RewardService.h"
#include "services/score/ScoreService.h"

namespace {

using Frame::Container;
using Game::Services::RewardData;
using Platform::Score::ScoreService;
using Damage = std::vector<std::string>;

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fails: %s\n", what);
        std::abort();
    }
}

const std::vector<std::string> Counts = {
    "ScoreMax",    "ItemLevelMax", "BoosterUndoCount", "BoosterDestroyCount", "BoosterUpgradeCount",
    "RewardScore", "RewardRecord", "RewardArtifact"};

// What a valid stored count, score or level may be.
std::int64_t Highest(const std::string& key) {
    return key == "ItemLevelMax" || key == "RewardArtifact" ? 11 : 2147483647;
}

std::shared_ptr<Container> LoadGame() {
    auto container = std::make_shared<Container>();
    Game::Root::RegisterParameters(*container);
    Game::Root::RegisterStorage(*container);
    // The sound switch belongs to the platform's registrations; its stored entry wants it too.
    container->Register<Frame::Signals::Parameter<bool>>("IsSoundEnabled", [](Container&) {
        return std::make_shared<Frame::Signals::Parameter<bool>>(true);
    });
    container->Register<ScoreService>([](Container&) { return std::make_shared<ScoreService>(); });
    container->Register<Game::Services::RewardService>(
        [](Container&) { return std::make_shared<Game::Services::RewardService>(); });
    container->Resolve<Frame::Storage>()->Load();
    return container;
}

std::string ParameterText(Container& container, const std::string& name) {
    return std::to_string(
        container.Resolve<Frame::Signals::Parameter<std::int64_t>>(name)->Value());
}

// The stored entry read the strict way, all or nothing, over what the live value holds before
// the load (members the text lacks keep that): its value, when the entry is valid (its key
// inside, a value of its type that its check takes as it is).
template <class T, class Check>
std::optional<T> Valid(const Engine::PreferenceValues& values, const std::string& key, Check check,
                       T before = {}) {
    const auto found = values.find(key);
    const auto* text = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    if (text == nullptr) {
        return std::nullopt;
    }
    auto parsed = Engine::Json::Parse(*text);
    const auto* json = std::get_if<nlohmann::json>(&parsed);
    if (json == nullptr || !json->is_object() || !json->contains("Value") ||
        (*json)["Value"].is_null()) {
        return std::nullopt;
    }
    Frame::StorageForms::Entry<T> form{key, std::move(before)};
    Damage damage;
    if (!Engine::Json::FromJsonOverwrite(*text, form) || form.Name != key ||
        !check(form.Value, damage) || !damage.empty()) {
        return std::nullopt;
    }
    return form.Value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetConsoleOutput(false);
    // One moment for the whole run: an era's start taken now is the same every time.
    Engine::LocalClock::SetSource([] { return *Engine::DateTime::FromCivil(2026, 1, 2, 12); });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = Engine::PreferenceFile::Decode(text);
    const auto* contents = std::get_if<Engine::PreferenceFile::Contents>(&decoded);
    if (contents == nullptr) {
        return 0;
    }
    Engine::PlayerPrefs::Reset();
    for (const auto& [stored, value] : contents->values) {
        const std::string& key = stored;
        std::visit(
            [&key](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, std::int32_t>) {
                    Engine::PlayerPrefs::SetInt(key, held);
                } else if constexpr (std::is_same_v<Held, float>) {
                    Engine::PlayerPrefs::SetFloat(key, held);
                } else {
                    Engine::PlayerPrefs::SetString(key, held);
                }
            },
            value);
    }
    auto game = LoadGame();

    // Valid entries are exactly what they held, whatever else the file holds. Only where the
    // whole text is strict JSON: mended text holds no strict answer to compare with.
    if (std::holds_alternative<nlohmann::json>(Engine::Json::Parse(text))) {
        for (const auto& key : Counts) {
            const auto valid =
                Valid<std::int64_t>(contents->values, key, [&key](std::int64_t& value, Damage&) {
                    return value >= 0 && value <= Highest(key);
                });
            if (valid) {
                Require(ParameterText(*game, key) == std::to_string(*valid),
                        "a valid count loads as it was");
            }
        }
        const auto board = Valid<Platform::Score::State>(contents->values, "LeaderBoardState",
                                                         &ScoreService::Mend);
        if (board) {
            Require(Engine::Json::ToJson(game->Resolve<ScoreService>()->GetState()) ==
                        Engine::Json::ToJson(*board),
                    "a valid leaderboard loads as it was");
        }
        const auto pending = Valid<std::vector<RewardData>>(
            contents->values, "RewardQueue", &Game::Services::RewardService::CheckPending);
        if (pending) {
            Require(game->Resolve<Game::Services::RewardService>()->Pending() == *pending,
                    "valid pending rewards load as they were");
        }
        using Era = Frame::Era<bool>;
        // An era not initialised starts now, at its first state asked for.
        const auto era = Valid<Era::State>(
            contents->values, "LimitedOfferEra",
            [](Era::State& state, Damage&) {
                return state.Start.value > 0 && state.Start.value <= Engine::DateTime::MaxTicks;
            },
            Era::State(Engine::LocalClock::Now()));
        if (era) {
            Require(Engine::Json::ToJson(game->Resolve<Era>("LimitedOfferEra")->GetState()) ==
                        Engine::Json::ToJson(*era),
                    "a valid era loads as it was");
        }
        const auto sound = contents->values.find("IsSoundEnabled");
        if (sound != contents->values.end() &&
            std::holds_alternative<std::int32_t>(sound->second)) {
            Require(game->Resolve<Frame::Signals::Parameter<bool>>("IsSoundEnabled")->Value() ==
                        (std::get<std::int32_t>(sound->second) != 0),
                    "a stored sound switch loads as it was");
        }
    }

    // Saved and loaded again: the same game, and not one warning.
    game->Resolve<Frame::Storage>()->Save();
    const std::string saved = Engine::PreferenceFile::Encode(Engine::PlayerPrefs::Store().Values());
    const auto again = Engine::PreferenceFile::Decode(saved);
    const auto* reread = std::get_if<Engine::PreferenceFile::Contents>(&again);
    Require(reread != nullptr && reread->damage.empty(), "what is saved is a whole file");
    Engine::LogCapture log;
    auto second = LoadGame();
    Require(log.Count(Engine::LogLevel::Warning) == 0 && log.Count(Engine::LogLevel::Error) == 0,
            "what is saved loads without a word");
    for (const auto& key : Counts) {
        Require(ParameterText(*game, key) == ParameterText(*second, key),
                "a saved count loads again");
    }
    Require(Engine::Json::ToJson(game->Resolve<ScoreService>()->GetState()) ==
                Engine::Json::ToJson(second->Resolve<ScoreService>()->GetState()),
            "a saved leaderboard loads again");
    Require(game->Resolve<Game::Services::RewardService>()->Pending() ==
                second->Resolve<Game::Services::RewardService>()->Pending(),
            "saved pending rewards load again");
    return 0;
}
