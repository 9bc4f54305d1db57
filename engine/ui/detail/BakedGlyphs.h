#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/Affine.h"

namespace Engine::BakedGlyphs {

// One glyph of a page baked by tools/art.
struct Glyph {
    char32_t codepoint = 0;
    // Pixels of the page from its top-left corner, as the atlas index counts them.
    Rect pixels;
    // The quad's lower-left corner relative to the pen on the baseline, y up, in baked pixels;
    // the quad is as large as its pixels.
    Vector2 corner;
    float advance = 0.0f;
};

struct Metrics {
    // The page's sprite in the atlas.
    std::string page;
    float pixelHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    std::vector<Glyph> glyphs;
};

// The metrics file written beside the atlas,
//   {"page": "Font_X", "pixelHeight": 48, "ascent": 38.3, "descent": -9.7, "lineGap": 0,
//    "glyphs": [[codepoint, x, y, width, height, left, bottom, advance], ...]}
// (a "columns" entry names those). The metrics, or what is wrong in one line.
std::variant<Metrics, std::string> Parse(std::string_view text);

}  // namespace Engine::BakedGlyphs
