// Exits 0 when a PNG shows a picture (many colours, of the expected size), 1 with the reason
// otherwise: the screenshot tests' judge of "not blank".
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/render/detail/StbImage.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE.png WIDTH HEIGHT\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    if (!Engine::StbImage::Load(argv[1], width, height, rgba, error)) {
        std::fprintf(stderr, "png_check: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (width != std::atoi(argv[2]) || height != std::atoi(argv[3])) {
        std::fprintf(stderr, "png_check: %s is %dx%d, expected %sx%s\n", argv[1], width, height,
                     argv[2], argv[3]);
        return 1;
    }
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 |
                       static_cast<std::uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    // A cleared frame has one colour; the demo's sprites, text and particles give hundreds.
    constexpr std::size_t Enough = 64;
    if (colours.size() < Enough) {
        std::fprintf(stderr, "png_check: %s has only %zu colours: blank\n", argv[1],
                     colours.size());
        return 1;
    }
    std::printf("png_check: %dx%d, %zu colours\n", width, height, colours.size());
    return 0;
}
