#pragma once

namespace Demos {

// The board on its own, until the level runs it: the temple scenery with its wall of rocks,
// which bursts open at the start, the 4 × 4 grid flying in, a handful of relics, and swipes
// (drag with the mouse or a finger, or the arrow keys) that play real turns on it. Built in
// code into the current (empty) scene.
void BuildBoardDemo();

}  // namespace Demos
