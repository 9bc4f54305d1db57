#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Game {
class Root;
}

namespace Demos {

// What a demo may take from the command line.
struct DemoOptions {
    std::optional<std::string> adsSettingsPath;  // none: the shipped ad settings
    bool headless = false;                       // nobody is there to press the buttons
};

// A scene `--demo NAME` shows in place of the game, built into the current (empty) scene.
struct Demo {
    std::string_view name;
    // Returns the game's root when the demo runs the real game (the exit line then ends with the
    // game's figures), null for a scene of its own.
    Game::Root* (*build)(const DemoOptions& options);
};

// Every demo, in the order the help lists them.
std::span<const Demo> All();
// The demo of that name, or null.
const Demo* Find(std::string_view name);
// "presentation, sound, …": the names for the help and for an error.
std::string Names();

}  // namespace Demos
