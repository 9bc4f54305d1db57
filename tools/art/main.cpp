// Draws the board's art and packs it into one atlas: pellucorva_art OUTPUT_DIRECTORY
// [ICON_DIRECTORY] writes Board.png and Board.json there, and the web app's icons into the
// second directory when one is given. The same build writes the same bytes every time.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/Art.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pellucorva_art OUTPUT_DIRECTORY [ICON_DIRECTORY]\n");
        return 2;
    }
    std::vector<Art::Sprite> sprites;
    Art::AddRelics(sprites);
    Art::AddParticles(sprites);
    Art::AddBoard(sprites);
    std::string error;
    if (!Art::WriteAtlas(sprites, argv[1], "Board", 1024, error)) {
        std::fprintf(stderr, "pellucorva_art: %s\n", error.c_str());
        return 1;
    }
    if (argc == 3 && !Art::WriteIcons(argv[2], error)) {
        std::fprintf(stderr, "pellucorva_art: %s\n", error.c_str());
        return 1;
    }
    std::printf("pellucorva_art: %zu sprites\n", sprites.size());
    return 0;
}
