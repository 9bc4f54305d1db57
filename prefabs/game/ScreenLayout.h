#pragma once

#include "engine/core/Math.h"

// Where the windows put their elements, in canvas units. The canvases are scaled so that the
// 540 × 960 reference always fits the screen: a taller phone gets more height, a tablet or a
// desktop window more width. One world unit is always 75 canvas units, and the canvas centre is
// the world origin, so elements anchored at the centre stay put against the board.
namespace Prefabs::Main::Layout {

inline constexpr Engine::Vector2 Reference{540.0f, 960.0f};
inline constexpr float CanvasUnitsPerWorldUnit = 75.0f;

// ---- the camera: the reference screen is 1080 × 1920 pixels at 150 pixels per world unit ----
inline constexpr int ReferencePixelsWide = 1080;
inline constexpr int ReferencePixelsHigh = 1920;
inline constexpr int ReferencePixelsPerUnit = 150;

// ---- the header, anchored at the top ----
inline constexpr Engine::Vector2 TopAnchor{0.5f, 1.0f};
inline constexpr Engine::Vector2 ScoreHeaderPosition{0.0f, -52.0f};
inline constexpr Engine::Vector2 ScoreHeaderSize{280.0f, 75.0f};
inline constexpr Engine::Vector2 ScoreTextSize{190.0f, 44.0f};
inline constexpr float ScoreFontSize = 38.0f;
// The best artifact on its medallion; the level's UITopItem is moved onto it.
inline constexpr float TopItemFromTop = 150.0f;
inline constexpr Engine::Vector2 MedallionSize{96.0f, 96.0f};
// Where the header goes on the tall notched phones.
inline constexpr int NotchedHeaderOffset = -40;

// ---- the sound switch, top right, and the motion switch under it ----
inline constexpr Engine::Vector2 TopRightAnchor{1.0f, 1.0f};
inline constexpr Engine::Vector2 SoundTogglePosition{-42.0f, -48.0f};
inline constexpr Engine::Vector2 SoundToggleSize{60.0f, 60.0f};
inline constexpr Engine::Vector2 MotionTogglePosition{-42.0f, -116.0f};

// ---- the booster buttons, anchored at the centre: a row under the board on narrow screens, a
// column beside it on wide ones. The ad banner at the bottom scales with both sides of the
// screen, these canvases with the shorter one, so on a wide screen the banner is relatively
// taller and would cover a row ----
inline constexpr Engine::Vector2 CentreAnchor{0.5f, 0.5f};
inline constexpr float BoosterRowY = -330.0f;
inline constexpr float BoosterSpacing = 150.0f;
inline constexpr float BoosterColumnX = 308.0f;
// The board's centre in canvas units (the grid sits a little below the world origin).
inline constexpr float BoardCentreY = -34.0f;
// Screens at least this wide for their height get the column.
inline constexpr float WideScreenAspect = 0.8f;
inline constexpr Engine::Vector2 BoosterSize{96.0f, 96.0f};
inline constexpr Engine::Vector2 BoosterIconSize{60.0f, 60.0f};
inline constexpr Engine::Vector2 BadgePosition{34.0f, 34.0f};
inline constexpr Engine::Vector2 BadgeSize{38.0f, 38.0f};
inline constexpr float CountFontSize = 21.0f;
inline constexpr Engine::Vector2 PlayMarkSize{34.0f, 34.0f};

// ---- the tutorial: the speech panel takes the booster row's place ----
inline constexpr Engine::Vector2 SpeechPanelPosition{0.0f, -325.0f};
inline constexpr Engine::Vector2 SpeechPanelSize{480.0f, 110.0f};
// On wide screens an upright panel takes the column beside the board.
inline constexpr Engine::Vector2 SpeechColumnPosition{307.0f, BoardCentreY};
inline constexpr Engine::Vector2 SpeechColumnSize{150.0f, 290.0f};
inline constexpr float PhraseFontSize = 30.0f;
inline constexpr float PhraseColumnFontSize = 23.0f;
inline constexpr Engine::Vector2 FingerPosition{0.0f, -60.0f};
inline constexpr Engine::Vector2 FingerSize{64.0f, 80.0f};
inline constexpr float FingerSwipe = 90.0f;

// ---- the message bubble, over the board ----
inline constexpr Engine::Vector2 MessageSize{440.0f, 130.0f};
inline constexpr float MessageFontSize = 22.0f;

// ---- drawing order of the canvases the scene builds ----
// A window's canvases as built; the display that shows the window moves them into its band.
inline constexpr int WindowOrder = 100;
// Over the board's relics and rocks while the game screen is shown.
inline constexpr int TutorialOrderAbove = 50;
// Each display stacks its windows from the start of its own band, every window a little above
// the one before, so a band must hold all the windows its display can have at once: a window
// spans up to about 200 orders, and the Menus display holds the game, home and win screens at
// the end of a game. The board's sprites (up to 60) draw below both bands; the sound switch
// sits between them, so that a popup's backdrop covers it with the rest of the game screen.
inline constexpr int MenusOrder = 100;
inline constexpr int BaseOrder = 900;
inline constexpr int PopupsOrder = 1000;

}  // namespace Prefabs::Main::Layout
