#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "bootstrap/Autoplay.h"

namespace Game {
class Root;
}

namespace App {

// How the page's game is made and read: the scene to build (null for a demo), the bot that
// plays it under ?autoplay (null without), and the game's and the bot's figures as the
// headless exit line ends them.
struct PageGame {
    std::function<Game::Root*()> build;
    std::function<Game::Autoplay*(Game::Root*, Game::Autoplay::Inject)> startBot;
    std::function<std::string(const Game::Root*, const Game::Autoplay*)> figures;
};

// The game in the browser page: the canvas, the page's events and audio, and the frame loop
// handed to the browser (requestAnimationFrame). Returns at once; the page then calls every
// frame. The page reads window.pellucorva.state(), the exit line's JSON, at any time, and
// under ?record window.pellucorva.record(), the session's recording. The session must live as
// long as the page.
void RunInPage(const Options& options, Session& session, std::uint32_t seed, PageGame game);

// The page's address asked for options the game cannot run with (?dt=fast): the page shows
// message (one line, as the command line's) in place of the game.
void TellPageUsageError(const std::string& message);

// Whether the page's browser asks for less motion (prefers-reduced-motion: reduce).
bool PagePrefersReducedMotion();

}  // namespace App
