// The pellucorva binary: reads the command line, picks a backend and runs the frame loop.
#include <cassert>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "bootstrap/AdsRegistration.h"
#include "bootstrap/Autoplay.h"
#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "demos/Demos.h"
#include "engine/anim/AmbientMotion.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/StopSignals.h"
#include "engine/backends/headless/HeadlessBackend.h"
#ifdef __EMSCRIPTEN__
#include "app/WebPage.h"
#else
#include "engine/backends/sdl/SdlAudioOutput.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlContext.h"
#endif
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Container.h"
#include "level/Level.h"
#include "prefabs/ui/UIAtlas.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace {

constexpr int UsageExitCode = 2;

std::uint32_t SeedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

void OpenPreferences(const App::Options& options) {
    std::optional<std::filesystem::path> given;
    if (options.dataDirectory) {
        given = *options.dataDirectory;
    }
    const auto directory = Engine::ResolveDataDirectory(given);
    if (!directory) {
        Engine::Log::Error(
            "[PlayerPrefs.Open] no data directory (neither XDG_DATA_HOME nor HOME is set; see "
            "--data-dir); preferences are kept in memory and will not outlive this run");
        return;
    }
    Engine::PlayerPrefs::Open(*directory);
}

// --reduced-motion is saved as the game's own setting would be, so later runs keep it; the
// demos, which save nothing, are told directly. In the browser the page's prefers-reduced-motion
// is the setting's first value: it counts only while nothing is saved.
void ApplyReducedMotion(const App::Options& options) {
    const auto& key = Game::SharedParameters::IsReducedMotion.name;
    bool reduced = options.reducedMotion;
#ifdef __EMSCRIPTEN__
    reduced = reduced || (!Engine::PlayerPrefs::HasKey(key) && App::PagePrefersReducedMotion());
#endif
    if (reduced) {
        Engine::PlayerPrefs::SetInt(key, 1);
        Engine::AmbientMotion::SetReduced(true);
    }
}

// The game itself unless a demo was asked for; null for a demo of its own scene.
Game::Root* BuildScene(const App::Options& options) {
    // A missing face leaves texts blank, not the game stopped.
    Prefabs::UI::UseAsEngineDefaults();
    if (!options.demo) {
        return Game::BuildGame();
    }
    const Demos::Demo* demo = Demos::Find(*options.demo);
    assert(demo != nullptr && "the command line accepts only registered demos");
    return demo->build({options.ads, options.headless});
}

// The game's figures as the exit line ends them.
std::string GameLine(const Game::Root* root) {
    if (root == nullptr || root->GetContainer() == nullptr) {
        return "";
    }
    namespace Shared = Game::SharedParameters;
    auto& container = *root->GetContainer();
    const auto value = [&container](const auto& key) {
        return std::to_string(Shared::Resolve(container, key)->Value());
    };
    const bool over = Shared::Resolve(container, Shared::IsGameOver)->Value();
    return ",\"score\":" + value(Shared::Score) + ",\"round\":" + value(Shared::RoundNumber) +
           ",\"item_level\":" + value(Shared::ItemLevel) +
           ",\"score_max\":" + value(Shared::ScoreMax) +
           ",\"game_over\":" + (over ? "true" : "false");
}

// The bot's sessions and the rewards it collected, when it played.
std::string BotLine(const Game::Autoplay* bot) {
    if (bot == nullptr) {
        return "";
    }
    return ",\"games\":" + std::to_string(bot->Games()) +
           ",\"rewards\":" + std::to_string(bot->Rewards());
}

App::Options::WindowSize WindowSize(const App::Options& options) {
    return options.window.value_or(App::Options::WindowSize{});
}

// The bot for --autoplay, playing through inject; null without the flag or without a game.
Game::Autoplay* StartBot(const App::Options& options, Game::Root* root,
                         Game::Autoplay::Inject inject) {
    if (!options.autoplay || root == nullptr) {
        return nullptr;
    }
    return Engine::GameObject::Create("Autoplay")
        ->AddComponent<Game::Autoplay>(*root, std::move(inject));
}

// Frames until the player or a stop signal ends the run, the frames run out or, without a frame
// budget, the bot's session is over (with one it plays session after session); returns the
// frames that ran.
std::int64_t Play(Engine::Runtime& runtime, const App::Options& options, Game::Autoplay* bot,
                  const App::Session& session) {
    std::int64_t frames = 0;
    while (!options.frames || frames < *options.frames) {
        ++frames;
        if (!runtime.Tick() || session.HasDiverged()) {
            break;
        }
        if (bot != nullptr && bot->IsGameOver()) {
            if (!options.frames) {
                break;
            }
            bot->Reset();
        }
    }
    return frames;
}

std::string ExitLine(std::int64_t frames, const Game::Root* root, const Game::Autoplay* bot) {
    return "{\"frames\":" + std::to_string(frames) + GameLine(root) + BotLine(bot) + "}";
}

// Prints the exit line and hands it to the session; the session's exit status.
int EndRun(App::Session& session, std::int64_t frames, const Game::Root* root,
           const Game::Autoplay* bot) {
    const std::string line = ExitLine(frames, root, bot);
    std::cout << line << std::endl;
    return session.Finish(frames, line);
}

// The bot's input: the backend's, except in a replay, where the recording holds what the bot
// did and the bot only keeps making its draws from the random source, as it did.
template <class Backend>
Game::Autoplay::Inject BotInput(Backend& backend, const App::Session& session) {
    if (session.IsReplay()) {
        return [](const Engine::InputEvent&) {};
    }
    return [&backend](const Engine::InputEvent& event) { backend.Inject(event); };
}

#ifdef __EMSCRIPTEN__
// In the browser the page is the window; the game goes on after main returns.
int RunWindow(const App::Options& options, App::Session& session, std::uint32_t seed) {
    OpenPreferences(options);
    ApplyReducedMotion(options);
    App::RunInPage(options, session, seed,
                   {[&options] { return BuildScene(options); },
                    [&options](Game::Root* root, Game::Autoplay::Inject inject) {
                        return StartBot(options, root, std::move(inject));
                    },
                    [](const Game::Root* root, const Game::Autoplay* bot) {
                        return GameLine(root) + BotLine(bot);
                    }});
    return 0;
}
#else
// Renders the scene as the last frame left it and writes it; false after telling why.
bool WriteScreenshot(Engine::Runtime& runtime, Engine::IGraphicsDevice& device,
                     const std::string& path) {
    std::string error;
    if (!Engine::Screenshot::Write(runtime.GetRenderer(), device, Engine::Screen::Width(),
                                   Engine::Screen::Height(), path, error)) {
        std::fprintf(stderr, "pellucorva: cannot write the screenshot %s: %s\n", path.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

int RunWindow(const App::Options& options, App::Session& session, std::uint32_t seed) {
    OpenPreferences(options);
    ApplyReducedMotion(options);
    Engine::SdlContext::Options window;
    window.width = WindowSize(options).width;
    window.height = WindowSize(options).height;
    std::string error;
    const auto context = Engine::SdlContext::Create(window, error);
    if (context == nullptr) {
        std::fprintf(stderr, "pellucorva: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    Engine::SdlBackend backend(*context);
    backend.SetFixedDelta(options.frameDelta);
    backend.SetPlayerInput(!session.IsReplay());
    Game::Root* root = nullptr;
    Engine::Runtime runtime(session.Drive(backend, options, seed, options.frameDelta, root));
    // The speakers; without any, the game runs on silently.
    Engine::SdlAudioOutput audio;
    root = BuildScene(options);
    Game::Autoplay* bot = StartBot(options, root, BotInput(backend, session));
    const std::int64_t frames = Play(runtime, options, bot, session);
    // Closing the window already told the game; anything else that ends the run tells it here.
    if (!Engine::Application::IsPaused()) {
        runtime.NotifyPause(true);
    }
    const bool shot =
        !options.screenshot || WriteScreenshot(runtime, context->Device(), *options.screenshot);
    Engine::PlayerPrefs::Flush();
    const int status = EndRun(session, frames, root, bot);
    runtime.GetRenderer().Release(context->Device());
    // The scene's sound sources go while the mixer they play on is still there.
    Engine::Scene::Clear();
    return shot ? status : 1;
}
#endif

int RunHeadless(const App::Options& options, App::Session& session, std::uint32_t seed) {
    OpenPreferences(options);
    ApplyReducedMotion(options);
    const float delta = options.frameDelta.value_or(Engine::HeadlessBackend::DefaultDelta);
    Engine::HeadlessBackend backend(delta);
    Engine::Screen::SetSize(WindowSize(options).width, WindowSize(options).height);
    Game::Root* root = nullptr;
    Engine::Runtime runtime(session.Drive(backend, options, seed, delta, root));
    // A screenshot is drawn offscreen after the last frame; the context opens first, so that a
    // machine that cannot draw says so before any frame runs.
#ifdef __EMSCRIPTEN__
    if (options.screenshot) {
        std::fprintf(stderr, "pellucorva: --screenshot is not in the browser build\n");
        return 1;
    }
#else
    std::unique_ptr<Engine::SdlContext> offscreen;
    if (options.screenshot) {
        Engine::SdlContext::Options surface;
        surface.offscreen = true;
        surface.width = WindowSize(options).width;
        surface.height = WindowSize(options).height;
        std::string error;
        offscreen = Engine::SdlContext::Create(surface, error);
        if (offscreen == nullptr) {
            std::fprintf(stderr, "pellucorva: cannot draw offscreen for --screenshot: %s\n",
                         error.c_str());
            return 1;
        }
    }
#endif
    root = BuildScene(options);
    Game::Autoplay* bot = StartBot(options, root, BotInput(backend, session));
    const std::int64_t frames = Play(runtime, options, bot, session);
    // Leaving is going to the background, as on a phone: the game saves on that notice.
    runtime.NotifyPause(true);
    Engine::PlayerPrefs::Flush();
#ifndef __EMSCRIPTEN__
    if (offscreen != nullptr) {
        const bool written = WriteScreenshot(runtime, offscreen->Device(), *options.screenshot);
        runtime.GetRenderer().Release(offscreen->Device());
        if (!written) {
            return 1;
        }
    }
#endif
    const int status = EndRun(session, frames, root, bot);
    Engine::Scene::Clear();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = App::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<App::UsageError>(&parsed)) {
        std::fprintf(stderr, "pellucorva: %s\n", error->message.c_str());
#ifdef __EMSCRIPTEN__
        App::TellPageUsageError(error->message);
#endif
        return UsageExitCode;
    }
    auto options = std::get<App::Options>(parsed);
    if (options.help) {
        std::cout << App::HelpText();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // Their files would stay inside the program's own file system; the page hands its
    // recording over itself.
    if (options.replay || (options.record && options.headless)) {
        std::fprintf(stderr, "pellucorva: the browser build records only in the page\n");
        return UsageExitCode;
    }
#endif
    // The build tells where the shipped content lies.
    Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
    auto prepared = App::Session::Prepare(options);
    if (const auto* failure = std::get_if<App::Session::Failure>(&prepared)) {
        std::fprintf(stderr, "pellucorva: %s\n", failure->message.c_str());
        return failure->status;
    }
    auto& owned = std::get<std::unique_ptr<App::Session>>(prepared);
#ifdef __EMSCRIPTEN__
    // The page's session outlives main, as the page does.
    auto& session = *owned.release();
#else
    auto& session = *owned;
#endif
    Engine::StopSignals::Install();
    Engine::Log::SetConsoleDebug(options.verbose);
    const std::uint32_t seed = options.seed.value_or(SeedFromClock());
    Engine::Random::Seed(seed);
    // Full-screen ads are watched and closed by a viewer wherever no player presses them.
    Game::SetAdsSetup({options.ads, session.AdViewer(options.headless || options.autoplay)});
    if (options.remoteConfig) {
        Sdk::Analytics::AnalyticsSdk::SetRemoteConfigFile(*options.remoteConfig);
    }
    if (!options.headless) {
        return RunWindow(options, session, seed);
    }
    return RunHeadless(options, session, seed);
}
