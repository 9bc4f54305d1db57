#include "app/WebPage.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/Root.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/web/WebAudioOutput.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/backends/web/WebStorage.h"
#include "engine/core/Application.h"
#include "engine/resources/LateAssets.h"

namespace App {
namespace {

// The page's last frames, for the budgets: enough for a median and a 99th percentile.
constexpr std::size_t KeptFrameTimes = 2048;

struct Page {
    Page(std::unique_ptr<Engine::WebCanvas> drawn, const Options& options, Session& kept,
         std::uint32_t seed)
        : canvas(std::move(drawn)),
          backend(*canvas),
          session(kept),
          runtime(session.Drive(backend, options, seed, std::nullopt, root)) {}

    std::unique_ptr<Engine::WebCanvas> canvas;
    Engine::WebBackend backend;
    Session& session;
    Game::Root* root = nullptr;
    Engine::Runtime runtime;
    Engine::WebAudioOutput audio;
    PageGame game;
    Game::Autoplay* bot = nullptr;
    std::optional<std::int64_t> maxFrames;
    std::int64_t frames = 0;
    std::array<double, KeptFrameTimes> frameTimes{};
    bool toldFailure = false;
    std::string state;
    std::string times;
    std::string recording;
};

// The one page; it lives as long as the page does.
Page* gPage = nullptr;

EM_JS(void, TellFirstFrame, (), {
    if (Module['onFirstFrame'])
        Module['onFirstFrame']();
});

// The page shows what stopped the start instead of a blank canvas. kind: "webgl", "start" or
// "address".
EM_JS(void, TellStartFailed, (const char* kind, const char* detail), {
    if (Module['onStartFailed'])
        Module['onStartFailed'](UTF8ToString(kind), UTF8ToString(detail));
});

EM_JS(bool, PrefersReducedMotion, (), {
    return typeof window != 'undefined' && !!window.matchMedia &&
           window.matchMedia('(prefers-reduced-motion: reduce)').matches;
});

using ArrivedCallback = void (*)(int index);

// Fetches the assets left out of the pack ("a,b", relative to the site's assets/ folder) into
// the program's /assets and calls arrived with each one's place in the list as it is there,
// also when one fails (that one is then missing, as a missing file is anywhere); the page
// hears once all are.
EM_JS(void, FetchLateAssets, (const char* list, ArrivedCallback arrived), {
    var names = UTF8ToString(list).split(',').filter(function(name) { return name.length > 0; });
    Promise
        .all(names.map(function(name, index) {
            return fetch('assets/' + name)
                .then(function(response) {
                    if (!response.ok)
                        throw new Error(response.status + ' ' + response.statusText);
                    return response.arrayBuffer();
                })
                .then(function(bytes) {
                    // Its folder may hold nothing packed, and then the pack did not make it.
                    var path = '/assets/' + name;
                    FS.createPath('/', path.substring(1, path.lastIndexOf('/')), true, true);
                    FS.writeFile(path, new Uint8Array(bytes));
                })
                .catch(function(error) {
                    console.warn('pellucorva: ' + name + ' did not arrive: ' + error);
                })
                .then(function() { wasmTable.get(arrived)(index); });
        }))
        .then(function() {
            if (Module['onLateAssets'])
                Module['onLateAssets']();
        });
});

std::vector<std::string> LateAssetList() {
    std::vector<std::string> paths;
    std::string_view list = PELLUCORVA_LATE_ASSETS;
    while (!list.empty()) {
        const auto comma = std::min(list.find(','), list.size());
        paths.emplace_back(list.substr(0, comma));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return paths;
}

// Once, when the start-up of the game stopped at a failing step.
void TellStartStopped(Page& page) {
    if (page.toldFailure || page.root == nullptr || page.root->StartFailure().empty()) {
        return;
    }
    page.toldFailure = true;
    TellStartFailed("start", page.root->StartFailure().c_str());
}

// Under ?record, the recording is offered as a download once the frames ran out.
EM_JS(void, TellRecordingDone, (), {
    if (Module['onRecordingDone'])
        Module['onRecordingDone']();
});

std::string StateLine(Page& page) {
    return "{\"frames\":" + std::to_string(page.frames) + page.game.figures(page.root, page.bot) +
           "}";
}

void Frame(void* user) {
    auto& page = *static_cast<Page*>(user);
    const double start = emscripten_get_now();
    const bool open = page.runtime.Tick();
    page.audio.Update();
    page.frameTimes[static_cast<std::size_t>(page.frames) % KeptFrameTimes] =
        emscripten_get_now() - start;
    TellStartStopped(page);
    if (++page.frames == 1) {
        TellFirstFrame();
        FetchLateAssets(PELLUCORVA_LATE_ASSETS, [](int index) {
            Engine::LateAssets::Arrived(LateAssetList()[static_cast<std::size_t>(index)]);
        });
    }
    if (!open || (page.maxFrames && page.frames >= *page.maxFrames)) {
        emscripten_cancel_main_loop();
        page.session.Finish(page.frames, StateLine(page));
        TellRecordingDone();
    }
}

}  // namespace

void RunInPage(const Options& options, Session& session, std::uint32_t seed, PageGame game) {
    std::string error;
    auto canvas = Engine::WebCanvas::Create(error);
    if (canvas == nullptr) {
        std::fprintf(stderr, "pellucorva: cannot draw in the page: %s\n", error.c_str());
        TellStartFailed("webgl", error.c_str());
        return;
    }
    Engine::WebStorage::PersistAfterWrites();
    Engine::LateAssets::Expect(LateAssetList());
    gPage = new Page(std::move(canvas), options, session, seed);
    gPage->game = std::move(game);
    gPage->maxFrames = options.frames;
    gPage->backend.SetFixedDelta(options.frameDelta);
    gPage->root = gPage->game.build();
    gPage->bot = gPage->game.startBot(
        gPage->root, [](const Engine::InputEvent& event) { gPage->backend.Inject(event); });
    emscripten_set_main_loop_arg(Frame, gPage, 0, 0);
}

void TellPageUsageError(const std::string& message) {
    // The address names the option without the command line's dashes: "dt expects …".
    const std::string_view dashes = "--";
    const std::string named = message.starts_with(dashes) ? message.substr(dashes.size()) : message;
    TellStartFailed("address", named.c_str());
}

bool PagePrefersReducedMotion() {
    return PrefersReducedMotion();
}

}  // namespace App

// The page's queries (window.pellucorva in web/pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pellucorva_state() {
    if (App::gPage == nullptr) {
        return "{}";
    }
    auto& page = *App::gPage;
    page.state = App::StateLine(page);
    return page.state.c_str();
}

// The session's recording under ?record (empty without), ended where the page is now.
EMSCRIPTEN_KEEPALIVE const char* pellucorva_record() {
    if (App::gPage == nullptr) {
        return "";
    }
    auto& page = *App::gPage;
    page.recording = page.session.RecordingSoFar(page.frames, App::StateLine(page));
    return page.recording.c_str();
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
