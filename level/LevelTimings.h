#pragma once

namespace Game::Mechanics {

// The level's timeline, in seconds. The scene sets it on the level, as it sets the swipe
// sensitivity; the tests step by it instead of copying the numbers.
struct LevelTimings {
    // A first launch starts a game by itself after this long.
    float FirstLaunchDelay = 2.0f;

    // The start of a game, from the play: the grid shows over GridShowTime (each cell
    // GridShowStep after the last), then the game screen, the first items and the header's
    // best item.
    float GridShowTime = 0.5f;
    float GridShowStep = 0.1f;
    float StartGameScreen = 1.0f;
    float StartDeal = 2.0f;
    float StartTopItem = 2.5f;
    // The first items appear one per DealStep; a saved game's, one per ResumeDealStep.
    float DealStep = 0.2f;
    float ResumeDealStep = 0.05f;

    // A turn: the swipe reader is reset this long after the swipe.
    float InputResetDelay = 0.3f;
    // The offer to continue follows the turn that left no move after this long.
    float ContinueDelay = 1.0f;
    // The header's best item changes level this long into its merge, or into its undo.
    float TopItemMergeLevelUp = 0.3f;
    float TopItemUndoLevelDown = 0.5f;

    // The end of a game, from the stop: the items vanish (each DisappearStep after the last),
    // the grid hides, the rocks return, the game stops, the end screens show. From SkipFrom, for
    // SkipWindow, a press shows the end screens at once.
    float DisappearStep = 0.4f;
    float StopGridHide = 1.0f;
    float GridHideTime = 1.0f;
    float GridHideStep = 0.1f;
    float StopRocksRestore = 2.0f;
    float RocksRestoreTime = 1.0f;
    float RocksRestoreStep = 0.2f;
    float StopPlaying = 5.0f;
    float StopEndScreens = 7.5f;
    float SkipFrom = 3.0f;
    float SkipWindow = 5.0f;
};

}  // namespace Game::Mechanics
