// The game's screens drawn against a device that only records: draw calls of one frame (and the
// textures they switch between), and how many frames a second would reach the GPU while the
// screen moves by itself and once nobody has touched the game for longer than ambient motion
// runs (a window draws only frames that show something new). Each benchmark is one run of the whole
// game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "bootstrap/Autoplay.h"
#include "bootstrap/Root.h"
#include "demos/ScreenDemo.h"
#include "demos/ShopDemo.h"
#include "engine/anim/AmbientMotion.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RecordingDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "prefabs/ui/UIAtlas.h"

namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr int FramesPerSecond = 60;

class Screens {
public:
    Screens() : mBackend(FrameDelta), mRuntime(mBackend) {
        Engine::Log::SetConsoleOutput(false);
        Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
        // The faces and the white patch as the app sets them: every text is counted.
        Prefabs::UI::UseAsEngineDefaults();
        Engine::Screen::SetSize(540, 960);
        Engine::Random::Seed(7);
    }
    ~Screens() {
        Engine::Scene::Clear();
        Engine::PlayerPrefs::Reset();
        Engine::AmbientMotion::Reset();
        Engine::Font::SetDefault(nullptr);
        Engine::Image::SetPlainSprite(nullptr);
    }

    Game::Root* Start(const std::function<Game::Root*()>& build = Game::BuildGame) {
        mRoot = build();
        return mRoot;
    }
    Engine::HeadlessBackend& Backend() { return mBackend; }

    // Frames of the game; true for each that would be drawn.
    int Run(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            mRuntime.Tick();
            drawn += mRuntime.GetRenderer().RenderIfChanged(mDevice, Engine::Screen::Width(),
                                                            Engine::Screen::Height())
                         ? 1
                         : 0;
        }
        return drawn;
    }
    // Draw calls of a frame, and how many textures they take turns with.
    std::pair<int, int> DrawCalls() {
        mRuntime.GetRenderer().Render(mDevice, Engine::Screen::Width(), Engine::Screen::Height());
        std::set<std::uint64_t> textures;
        for (const auto& call : mDevice.DrawCalls()) {
            textures.insert(mDevice.TextureIdOf(call.texture));
        }
        return {static_cast<int>(mDevice.DrawCalls().size()), static_cast<int>(textures.size())};
    }

    // One run of the screen's figures, after a move of the mouse that sets the scenery moving
    // again if it rested.
    void Report(benchmark::State& state) {
        for (auto _ : state) {
            mBackend.Inject(Engine::MouseMoveEvent{{1.0f, 1.0f}});
            const auto [calls, textures] = DrawCalls();
            state.counters["draw_calls"] = calls;
            state.counters["textures"] = textures;
            state.counters["drawn_per_s_moving"] = Run(2 * FramesPerSecond) / 2.0;
            Run(static_cast<int>(
                (Engine::AmbientMotion::RestAfterSeconds + Engine::AmbientMotion::SlowingSeconds) *
                FramesPerSecond));
            state.counters["drawn_per_s_at_rest"] = Run(5 * FramesPerSecond) / 5.0;
        }
    }

private:
    Engine::HeadlessBackend mBackend;
    Engine::Runtime mRuntime;
    Engine::RecordingDevice mDevice;
    Game::Root* mRoot = nullptr;
};

void BM_Home(benchmark::State& state) {
    Screens screens;
    Engine::PlayerPrefs::SetString("ScoreMax", R"({"Name":"ScoreMax","Value":50})");
    screens.Start();
    screens.Run(2 * FramesPerSecond);
    screens.Report(state);
}

// A first launch starts a game by itself; the tutorial talks for about half a minute, then the
// board is still but for its scenery.
void BM_BoardFirstLaunch(benchmark::State& state) {
    Screens screens;
    screens.Start();
    screens.Run(34 * FramesPerSecond);
    screens.Report(state);
}

// The bot plays one game to its end and lets go: the win screen over home.
void BM_Win(benchmark::State& state) {
    Screens screens;
    Game::Root& root = *screens.Start();
    auto* bot =
        Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(root, [&screens](const Engine::InputEvent& event) {
                screens.Backend().Inject(event);
            });
    for (int frame = 0; frame < 200000 && !bot->IsGameOver(); ++frame) {
        screens.Run(1);
    }
    bot->SetEnabled(false);
    screens.Run(2 * FramesPerSecond);
    screens.Report(state);
}

// The end screens as their demos reach them, and the continue shop.
void BM_ScreenDemo(benchmark::State& state, const char* demo) {
    Screens screens;
    screens.Start([demo] { return Demos::BuildScreenDemo(demo); });
    screens.Run(4 * FramesPerSecond);
    screens.Report(state);
}

void BM_ContinueShop(benchmark::State& state) {
    Screens screens;
    screens.Start([] { return Demos::BuildShopDemo(Game::Menus::PurchaseTypes::Continue); });
    screens.Run(3 * FramesPerSecond);
    screens.Report(state);
}

BENCHMARK(BM_Home)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFirstLaunch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Win)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenDemo, Leaderboard, "leaderboard")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenDemo, Reward, "reward")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenDemo, Continue, "continue")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContinueShop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
