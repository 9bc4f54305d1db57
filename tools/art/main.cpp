// Draws the board's art and packs it into one atlas: pellucorva_art OUTPUT_DIRECTORY writes
// Board.png and Board.json there. The same build writes the same bytes every time.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/Art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pellucorva_art OUTPUT_DIRECTORY\n");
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
    std::printf("pellucorva_art: %zu sprites\n", sprites.size());
    return 0;
}
