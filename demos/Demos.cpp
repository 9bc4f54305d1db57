/*
 * Maps demo names to functions that build the scene. Each entry in the table pairs a name with a
 * function of one common signature, and Find, All and Names read that same table, so a new demo
 * needs only a function and an entry. Functions whose scene has no Game::Root return nullptr, so a
 * caller must accept null as a normal result.
 */
#include "demos/Demos.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "demos/AdsDemo.h"
#include "demos/AnalyticsDemo.h"
#include "demos/BoardDemo.h"
#include "demos/PresentationDemo.h"
#include "demos/ScreenDemo.h"
#include "demos/ShopDemo.h"
#include "demos/SoundDemo.h"
#include "engine/ui/Font.h"
#include "platform/advertise/AdsSettings.h"

namespace Demos {
namespace {

using Game::Menus::PurchaseTypes;

Game::Root* Presentation(const DemoOptions&) {
    BuildPresentation(Engine::Font::Default());
    return nullptr;
}

Game::Root* Sound(const DemoOptions&) {
    BuildSound(Engine::Font::Default());
    return nullptr;
}

Game::Root* Board(const DemoOptions&) {
    BuildBoardDemo();
    return nullptr;
}

Game::Root* Analytics(const DemoOptions&) {
    BuildAnalyticsDemo(Engine::Font::Default());
    return nullptr;
}

Game::Root* Ads(const DemoOptions& options) {
    // Stays empty when no path was given, which leaves the choice of settings to the loader.
    std::optional<std::filesystem::path> path;
    if (options.adsSettingsPath) {
        path = *options.adsSettingsPath;
    }
    auto settings = Platform::Advertise::LoadAdsSettings(path);
    // Overrides whatever was loaded for both SDKs. The network's flag also decides whether the
    // demo presses its own buttons.
    settings.network.viewerActs = settings.mediation.viewerActs = options.headless;
    // The demo shows each format when asked: the game's pacing would hold the interstitial back
    // for its first minute.
    settings.network.pacing = {};
    BuildAds(std::move(settings));
    return nullptr;
}

Game::Root* Leaderboard(const DemoOptions&) {
    return BuildScreenDemo("leaderboard");
}
Game::Root* Reward(const DemoOptions&) {
    return BuildScreenDemo("reward");
}
Game::Root* Continue(const DemoOptions&) {
    return BuildScreenDemo("continue");
}
Game::Root* Win(const DemoOptions&) {
    return BuildScreenDemo("win");
}
// The name is passed on whole; nothing here splits it at the colon.
Game::Root* WinLeaderboard(const DemoOptions&) {
    return BuildScreenDemo("win:leaderboard");
}

Game::Root* Shop(const DemoOptions&) {
    return BuildShopDemo();
}
Game::Root* ShopUndo(const DemoOptions&) {
    return BuildShopDemo(PurchaseTypes::Undo);
}
Game::Root* ShopDestroy(const DemoOptions&) {
    return BuildShopDemo(PurchaseTypes::Destroy);
}
Game::Root* ShopUpgrade(const DemoOptions&) {
    return BuildShopDemo(PurchaseTypes::Upgrade);
}
Game::Root* ShopContinue(const DemoOptions&) {
    return BuildShopDemo(PurchaseTypes::Continue);
}

// Names must be unique, because Find returns the first match and a later duplicate could not be
// reached. The order here is also the order of All and Names.
constexpr std::array Registered = {
    Demo{"presentation", Presentation},
    Demo{"sound", Sound},
    Demo{"board", Board},
    Demo{"analytics", Analytics},
    Demo{"ads", Ads},
    Demo{"leaderboard", Leaderboard},
    Demo{"reward", Reward},
    Demo{"continue", Continue},
    Demo{"win", Win},
    Demo{"win:leaderboard", WinLeaderboard},
    Demo{"shop", Shop},
    Demo{"shop:undo", ShopUndo},
    Demo{"shop:destroy", ShopDestroy},
    Demo{"shop:upgrade", ShopUpgrade},
    Demo{"shop:continue", ShopContinue},
};

}  // namespace

// The table has static storage, so the span, and the pointers from Find, stay valid for the whole
// run.
std::span<const Demo> All() {
    return Registered;
}

// Matches the full name, case included, and returns nullptr for an unknown one.
const Demo* Find(std::string_view name) {
    const auto found = std::find_if(Registered.begin(), Registered.end(),
                                    [name](const Demo& demo) { return demo.name == name; });
    return found == Registered.end() ? nullptr : &*found;
}

std::string Names() {
    std::string names;
    for (const Demo& demo : Registered) {
        // The separator goes before each name but the first, giving "presentation, sound, board"
        // and so on without a trailing comma.
        names += names.empty() ? "" : ", ";
        names += demo.name;
    }
    return names;
}

}  // namespace Demos
