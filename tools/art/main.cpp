// Draws the game's art and packs it into two atlases: pellucorva_art OUTPUT_DIRECTORY
// [ICON_DIRECTORY] writes Board.png and Board.json (the board and its scenery) and UI.png and
// UI.json (the interface kit and the glyphs of the game's faces, with their metrics in
// Glyphs-*.json) there, and the web app's icons into the second directory when one
// is given. The same build writes the same bytes every time.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/Art.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pellucorva_art OUTPUT_DIRECTORY [ICON_DIRECTORY]\n");
        return 2;
    }
    std::vector<Art::Sprite> board;
    Art::AddRelics(board);
    Art::AddParticles(board);
    Art::AddBoard(board);
    std::vector<Art::Sprite> ui;
    Art::AddUI(ui);
    std::string error;
    if (!Art::AddGlyphs(ui, argv[1], error) ||
        !Art::WriteAtlas(board, argv[1], "Board", 2048, 1024, error) ||
        !Art::WriteAtlas(ui, argv[1], "UI", 2048, 2048, error)) {
        std::fprintf(stderr, "pellucorva_art: %s\n", error.c_str());
        return 1;
    }
    if (argc == 3 && !Art::WriteIcons(argv[2], error)) {
        std::fprintf(stderr, "pellucorva_art: %s\n", error.c_str());
        return 1;
    }
    std::printf("pellucorva_art: %zu board sprites, %zu interface sprites\n", board.size(),
                ui.size());
    return 0;
}
