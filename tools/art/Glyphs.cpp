// Bakes the glyphs of the game's two faces into pages of the interface atlas, so that texts
// batch with the panels under them and the game rasterises nothing when it starts. Each page
// comes with a metrics file beside the atlas that engine/ui/Font reads.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

// The generator's copy of the rasteriser, with the same settings as the engine's own (one
// sample a pixel, one pixel of padding), so baked glyphs are the pixels the engine would make.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "tools/art/Art.h"

namespace Art {
namespace {

constexpr int PageWidth = 1024;
constexpr int PageHeightStep = 8;
constexpr int PageMaxHeight = 1024;

struct Range {
    char32_t first;
    int count;
};
// What the game's texts and the names it gives players are written in: printable ASCII, the
// middle dot and the multiplication sign, and the dashes, quotes, bullet and ellipsis. Any other
// letter the font has (a name a player types with an accent) the engine rasterises from the
// font file when a text first shows one: a page of every Latin letter would cost the first
// download more.
constexpr Range Baked[] = {{0x20, 95}, {0xB7, 1}, {0xD7, 1}, {0x2010, 24}};

struct Face {
    const char* path;
    const char* name;
    float pixelHeight;
};
// The sizes the engine draws them at: texts scale these quads.
constexpr Face Faces[] = {{PELLUCORVA_TEXT_FONT, "DejaVuSans", 48.0f},
                          {PELLUCORVA_DISPLAY_FONT, "DejaVuSerif-Bold", 64.0f}};

bool BakeFace(const Face& face, std::vector<Sprite>& sprites, const std::string& directory,
              std::string& error) {
    std::ifstream in(face.path, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
    stbtt_fontinfo info;
    if (data.empty() || stbtt_InitFont(&info, data.data(), 0) == 0) {
        error = std::string("cannot read the font ") + face.path;
        return false;
    }
    std::vector<unsigned char> coverage;
    std::vector<std::vector<stbtt_packedchar>> packed;
    int height = PageHeightStep;
    for (;; height += PageHeightStep) {
        if (height > PageMaxHeight) {
            error = std::string("the glyphs of ") + face.path + " do not fit a page";
            return false;
        }
        coverage.assign(static_cast<std::size_t>(PageWidth) * height, 0);
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, coverage.data(), PageWidth, height, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pack, 1, 1);
        packed.clear();
        bool fits = true;
        for (const Range& range : Baked) {
            packed.emplace_back(static_cast<std::size_t>(range.count));
            fits = fits && stbtt_PackFontRange(&pack, data.data(), 0, face.pixelHeight,
                                               static_cast<int>(range.first), range.count,
                                               packed.back().data()) != 0;
        }
        stbtt_PackEnd(&pack);
        if (fits) {
            break;
        }
    }

    const std::string spriteName = std::string("Font_") + face.name;
    Image page(PageWidth, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < PageWidth; ++x) {
            const float alpha = coverage[static_cast<std::size_t>(y) * PageWidth + x] / 255.0f;
            page.At(x, y) = {1.0f, 1.0f, 1.0f, alpha};
        }
    }
    sprites.push_back({spriteName, std::move(page), {0.5f, 0.5f}});

    const float scale = stbtt_ScaleForPixelHeight(&info, face.pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    std::ostringstream json;
    json.precision(9);
    json << "{\n  \"page\": \"" << spriteName << "\",\n  \"pixelHeight\": " << face.pixelHeight
         << ",\n  \"ascent\": " << static_cast<float>(ascent) * scale
         << ",\n  \"descent\": " << static_cast<float>(descent) * scale
         << ",\n  \"lineGap\": " << static_cast<float>(lineGap) * scale
         << ",\n  \"columns\": [\"codepoint\", \"x\", \"y\", \"width\", \"height\", "
            "\"left\", \"bottom\", \"advance\"],\n  \"glyphs\": [";
    for (std::size_t r = 0; r < std::size(Baked); ++r) {
        for (int i = 0; i < Baked[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            // Pixels of the page from its top-left corner; the quad's corner relative to the
            // pen on the baseline, y up.
            json << (r == 0 && i == 0 ? "\n    [" : ",\n    [")
                 << static_cast<std::uint32_t>(Baked[r].first + i) << ", " << c.x0 << ", " << c.y0
                 << ", " << c.x1 - c.x0 << ", " << c.y1 - c.y0 << ", " << c.xoff << ", "
                 << -c.yoff2 + 0.0f << ", " << c.xadvance << "]";
        }
    }
    json << "\n  ]\n}\n";
    const std::string path = directory + "/Glyphs-" + face.name + ".json";
    std::ofstream out(path);
    out << json.str();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool AddGlyphs(std::vector<Sprite>& sprites, const std::string& directory, std::string& error) {
    for (const Face& face : Faces) {
        if (!BakeFace(face, sprites, directory, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace Art
