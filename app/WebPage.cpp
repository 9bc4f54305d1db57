/*
 * Runs the game from the browser's frame callback instead of a loop of its own. RunInPage puts one
 * Page on the heap, has the game build its scene and hands Frame to Emscripten; each callback then
 * ticks the runtime, updates the audio and records how long that took. The two exported queries
 * read the same Page through gPage and answer with empty JSON while it is null.
 */
#include "app/WebPage.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/Autoplay.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/web/WebAudioOutput.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/backends/web/WebStorage.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"

namespace App {
namespace {

// The page's last frames, for the budgets: enough for a median and a 99th percentile.
constexpr std::size_t KeptFrameTimes = 2048;

struct Page {
    explicit Page(std::unique_ptr<Engine::WebCanvas> drawn)
        : canvas(std::move(drawn)), backend(*canvas), runtime(backend) {}

    // Declaration order matters: members are constructed in it, and the backend needs *canvas, the
    // runtime the backend.
    std::unique_ptr<Engine::WebCanvas> canvas;
    Engine::WebBackend backend;
    Engine::Runtime runtime;
    Engine::WebAudioOutput audio;
    PageGame game;
    Game::Root* root = nullptr;
    std::optional<std::int64_t> maxFrames;
    std::int64_t frames = 0;
    std::array<double, KeptFrameTimes> frameTimes{};
    // These hold the text whose c_str() the queries return, so a pointer stays good until the same
    // query runs again.
    std::string state;
    std::string times;
};

// The one page; it lives as long as the page does.
Page* gPage = nullptr;

EM_JS(void, TellFirstFrame, (), {
    if (Module['onFirstFrame'])
        Module['onFirstFrame']();
});

void Frame(void* user) {
    auto& page = *static_cast<Page*>(user);
    const double start = emscripten_get_now();
    const bool open = page.runtime.Tick();
    page.audio.Update();
    // The index is taken before the count goes up: the first frame lands in slot 0, and frame 2049
    // overwrites it.
    page.frameTimes[static_cast<std::size_t>(page.frames) % KeptFrameTimes] =
        emscripten_get_now() - start;
    if (++page.frames == 1) {
        TellFirstFrame();
    }
    // Cancelling stops the callbacks but frees nothing, so the queries go on answering with the
    // last figures.
    if (!open || (page.maxFrames && page.frames >= *page.maxFrames)) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunInPage(const Options& options, PageGame game) {
    std::string error;
    auto canvas = Engine::WebCanvas::Create(error);
    if (canvas == nullptr) {
        std::fprintf(stderr, "pellucorva: cannot draw in the page: %s\n", error.c_str());
        return;
    }
    Engine::WebStorage::PersistAfterWrites();
    gPage = new Page(std::move(canvas));
    gPage->game = std::move(game);
    gPage->maxFrames = options.frames;
    // Runs before this function returns, while the options that main's build function refers to
    // are still alive.
    gPage->root = gPage->game.build();
    if (options.autoplay && gPage->root != nullptr) {
        Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(*gPage->root, [](const Engine::InputEvent& event) {
                gPage->backend.Inject(event);
            });
    }
    // The first 0 leaves the pace to the browser, the second makes the call return, so whatever
    // Frame uses must live in the Page and not on this stack.
    emscripten_set_main_loop_arg(Frame, gPage, 0, 0);
}

}  // namespace App

// The page's queries (window.pellucorva in web/pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pellucorva_state() {
    if (App::gPage == nullptr) {
        return "{}";
    }
    auto& page = *App::gPage;
    // No separator is added because the figures are either empty or begin with a comma.
    page.state = "{\"frames\":" + std::to_string(page.frames) + page.game.figures(page.root) + "}";
    return page.state.c_str();
}

// CPU milliseconds of the last frames, oldest first, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* pellucorva_frame_times() {
    if (App::gPage == nullptr) {
        return "[]";
    }
    auto& page = *App::gPage;
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(page.frames, static_cast<std::int64_t>(App::KeptFrameTimes)));
    page.times = "[";
    for (std::size_t i = 0; i < count; ++i) {
        // After 3000 frames count is 2048 and the walk starts at slot 952, the oldest, wraps after
        // 2047 and ends at 951, the newest.
        const std::size_t index =
            (static_cast<std::size_t>(page.frames) - count + i) % App::KeptFrameTimes;
        page.times += (i == 0 ? "" : ",") + std::to_string(page.frameTimes[index]);
    }
    page.times += "]";
    return page.times.c_str();
}

}  // extern "C"
