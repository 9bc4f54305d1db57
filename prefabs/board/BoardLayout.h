#pragma once

#include "engine/core/Math.h"

// Where the board and its surroundings sit in the game's world, and the drawing order of their
// layers. The camera shows 7.2 × 12.8 world units in portrait (size 6.4).
namespace Prefabs::Board::Layout {

inline constexpr float CameraSize = 6.4f;
// The height a 9:21 phone shows (the camera keeps the width there), which the backdrop covers.
inline constexpr float TallestViewHeight = 2.0f * CameraSize * (21.0f / 9.0f) / (16.0f / 9.0f);
// How much wider than the temple the dimmed copy behind it is, for landscape windows.
inline constexpr float SidesWidening = 3.2f;
inline constexpr Engine::Vector3 GridCentre{0.0f, -0.45f, 0.0f};
// Distance between neighbouring cell centres.
inline constexpr float CellStep = 1.55f;
// World size of the artwork of one cell (a little under the step, so cells show gaps).
inline constexpr float CellSize = 1.48f;
// World size of a relic on its cell.
inline constexpr float ItemSize = 1.36f;

// Sorting orders, back to front.
inline constexpr int BackdropOrder = -100;
inline constexpr int LightOrder = -60;
inline constexpr int ScenerySwayOrder = -40;
inline constexpr int CellOrder = 0;
inline constexpr int CellHighlightOrder = 1;
// The item template draws its sprites from here upwards.
inline constexpr int ItemOrder = 10;
inline constexpr int RockOrder = 40;
inline constexpr int RockLightOrder = 45;
inline constexpr int GlareOrder = 60;

}  // namespace Prefabs::Board::Layout
