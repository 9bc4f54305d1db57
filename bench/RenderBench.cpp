// One frame of a busy screen: 300 sprites from one atlas, 40 rich texts in one font, 4
// particle systems. Timed against a device that only records the draw calls, so the figure is
// our own work (scene walk, sort, quads, batching), not the GL driver's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Engine::GameObject;

constexpr int SpriteCount = 300;
// Also the larger argument of BM_RenderFrame, which indexes texts up to it, so the screen must
// hold at least this many.
constexpr int TextCount = 40;
constexpr int ParticleSystemCount = 4;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on some literal + string chains.
std::string SpriteName(int index) {
    std::string name = "s";
    name += std::to_string(index);
    return name;
}

// Puts the number inside a colour tag and the rest behind a size tag, so layout has markup to
// handle and not one plain run.
std::string ScoreText(int score) {
    std::string text = "SCORE <color=#7FE0FF>";
    text += std::to_string(score);
    text += "</color> <size=70%>BEST 4096";
    return text;
}

// Fills the global scene, so only one can be in use at a time: building a second clears the first.
// The pointers in texts refer to components in that scene and must not be used after it is
// cleared.
struct BusyScreen {
    std::vector<Engine::Text*> texts;

    BusyScreen() {
        Engine::Scene::Clear();
        Engine::Screen::SetSize(1080, 1920);
        // A fixed seed gives the same scatter of sprites each time the screen is built, so runs
        // stay comparable.
        Engine::Random::Seed(7);
        GameObject::Create("Camera")->AddComponent<Engine::Camera>();

        auto texture = std::make_shared<Engine::Texture>(
            256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 255));
        std::vector<Engine::SpriteAtlas::Entry> entries;
        // Sixteen 64-pixel tiles in four rows of four fill the 256-pixel texture exactly; tile 6
        // starts at (128, 64).
        for (int i = 0; i < 16; ++i) {
            entries.push_back(
                {SpriteName(i),
                 {static_cast<float>(i % 4) * 64, static_cast<float>(i / 4) * 64, 64, 64}});
        }
        const auto atlas = Engine::SpriteAtlas::Create("bench", texture, entries);

        auto* board = GameObject::Create("Board");
        for (int i = 0; i < SpriteCount; ++i) {
            auto* object = GameObject::Create("Sprite", board);
            // Braces evaluate left to right, so the random draws are taken in a set order: x, then
            // y, then the angle below.
            object->GetTransform().SetLocalPosition(
                {Engine::Random::Range(-2.5f, 2.5f), Engine::Random::Range(-4.5f, 4.5f), 0});
            object->GetTransform().SetLocalRotationZ(Engine::Random::Range(0.0f, 360.0f));
            auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
            renderer->SetSprite(atlas->GetSprite(SpriteName(i % 16)));
            // As 4 divides 16, a given atlas sprite has the same order wherever it is used: s6 is
            // in order 2. Each of the four orders gets 75 sprites.
            renderer->SetSortingOrder(i % 4);
        }
        for (int i = 0; i < ParticleSystemCount; ++i) {
            auto* object = GameObject::Create("Particles", board);
            object->GetTransform().SetLocalPosition({-2.0f + static_cast<float>(i) * 1.3f, 0, 0});
            auto* system = object->AddComponent<Engine::ParticleSystem>();
            system->Main().rateOverTime = 60.0f;
            // Equal bounds give each particle the same lifetime. At 60 a second for one second,
            // about 60 are alive per system.
            system->Main().lifetimeMin = system->Main().lifetimeMax = 1.0f;
            auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
            renderer->SetSprite(atlas->GetSprite("s0"));
            // Above the sprites' orders 0 to 3.
            renderer->SetSortingOrder(5);
            // Longer than the one-second lifetime, so the system is already at its steady count
            // when measuring begins.
            system->Simulate(1.5f);
        }

        std::string error;
        auto font =
            Engine::Font::Load(std::string(PELLUCORVA_ASSET_DIR) + "/fonts/DejaVuSans.ttf", error);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        for (int i = 0; i < TextCount; ++i) {
            auto* object = GameObject::Create("Text", canvas);
            auto& rect = Engine::EnsureRectTransform(*object);
            rect.SetSizeDelta({500, 60});
            // Two columns centred on -260 and 260 and twenty rows from -900 to 810. The 520 and 90
            // steps exceed the 500 by 60 boxes, so no two overlap; text 7 sits at (260, -630).
            rect.SetAnchoredPosition(
                {static_cast<float>(i % 2) * 520 - 260, static_cast<float>(i / 2) * 90 - 900});
            auto* text = object->AddComponent<Engine::Text>();
            text->SetFont(font);
            text->SetFontSize(36);
            text->SetText(ScoreText(1000 + i));
            texts.push_back(text);
        }
    }
    ~BusyScreen() { Engine::Scene::Clear(); }
};

// The render stage alone; range(0) texts change their string every frame (a score counting).
void BM_RenderFrame(benchmark::State& state) {
    BusyScreen screen;
    Engine::Renderer renderer;
    Engine::RecordingDevice device;
    const auto changing = static_cast<std::size_t>(state.range(0));
    int frame = 0;
    // One untimed frame first, so that first-use work is not charged to the loop.
    renderer.Render(device, 1080, 1920);
    for (auto _ : state) {
        // Counted up before use, so a changing text gets a string different from its last one on
        // every frame.
        ++frame;
        for (std::size_t i = 0; i < changing; ++i) {
            screen.texts[i]->SetText(ScoreText(frame));
        }
        renderer.Render(device, 1080, 1920);
        benchmark::DoNotOptimize(device.DrawCalls().data());
    }
    // Figures of the last frame rendered, not sums over the run.
    state.counters["draw_calls"] = static_cast<double>(renderer.LastFrame().drawCalls);
    state.counters["quads"] = static_cast<double>(renderer.LastFrame().quads);
}
// With 0 no text changes between frames; with TextCount all of them do. The difference is the
// price of changing text.
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(TextCount)->Unit(benchmark::kMicrosecond);

// A whole frame of the runtime: behaviours (particles moving) and render.
void BM_RuntimeFrame(benchmark::State& state) {
    BusyScreen screen;
    Engine::HeadlessBackend backend;
    Engine::RecordingDevice device;
    // The backend is given a pointer to the device, so the device must outlive its use. Locals are
    // destroyed in reverse order: the runtime goes first and the screen last.
    backend.SetGraphics(&device);
    Engine::Runtime runtime(backend);
    for (auto _ : state) {
        runtime.Tick();
    }
    state.counters["draw_calls"] = static_cast<double>(runtime.GetRenderer().LastFrame().drawCalls);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
