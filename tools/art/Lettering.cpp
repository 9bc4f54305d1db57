/*
 * Paints a line of text into an image as three layers made from coverage masks as large as the
 * image. The glyphs come from a single font face, loaded on first use and kept until the program
 * ends. One mask holds the letters, a widened copy of it gives the outline, and the same text set
 * lower and widened gives the shadow. Colour enters only in the last step, which blends shadow,
 * outline and fill at each pixel in that order.
 */
#include "tools/art/Lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

// The generator's own copy of the font rasteriser (the game bakes its glyphs in the engine).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Art {
namespace {

// info keeps a pointer into data, so the bytes must stay where they are for as long as info is
// used. Moving a Face keeps the buffer; a copy's info would still point into the buffer of the
// original.
struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

const Face& DisplayFace() {
    static const Face face = [] {
        Face loaded;
        std::ifstream in(PELLUCORVA_DISPLAY_FONT, std::ios::binary);
        loaded.data.assign(std::istreambuf_iterator<char>(in), {});
        // A file that cannot be opened leaves data empty, and testing that first keeps the font
        // parser away from an empty buffer.
        if (loaded.data.empty() || stbtt_InitFont(&loaded.info, loaded.data.data(), 0) == 0) {
            std::fprintf(stderr, "pellucorva_art: cannot read the display font\n");
            std::exit(1);
        }
        return loaded;
    }();
    return face;
}

// The text's coverage over the image, centred at centre.
std::vector<float> Mask(const Image& image, const std::string& text, Vec centre,
                        float pixelHeight) {
    const Face& face = DisplayFace();
    // This scale fits the span from the font's ascent to its descent into pixelHeight.
    const float scale = stbtt_ScaleForPixelHeight(&face.info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    // The width has to be known before the first glyph is placed. Both loops add up the same plain
    // advances, without kerning; a change to one needs the same change in the other, or the text
    // drifts off centre.
    float width = 0.0f;
    for (const char ch : text) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, ch, &advance, &bearing);
        width += static_cast<float>(advance) * scale;
    }
    std::vector<float> mask(static_cast<std::size_t>(image.Width()) * image.Height(), 0.0f);
    float x = centre.x - width * 0.5f;
    // Capitals sit centred: the baseline lies half the cap height (about 0.7 em) below.
    const float baseline = centre.y + pixelHeight * 0.35f;
    for (const char ch : text) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, ch, &advance, &bearing);
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        // The bitmap is allocated for each glyph, and xoff and yoff lead from the pen on the
        // baseline to its top left corner. A space gives an empty bitmap, so only its advance has
        // an effect.
        unsigned char* glyph =
            stbtt_GetCodepointBitmap(&face.info, scale, scale, ch, &w, &h, &xoff, &yoff);
        // The pen stays fractional and is rounded afresh for each glyph, so errors do not add up:
        // ten advances of 10.4 end at 104, not 100.
        const int left = static_cast<int>(std::lround(x)) + xoff;
        const int top = static_cast<int>(std::lround(baseline)) + yoff;
        for (int gy = 0; gy < h; ++gy) {
            for (int gx = 0; gx < w; ++gx) {
                const int px = left + gx;
                const int py = top + gy;
                if (px >= 0 && py >= 0 && px < image.Width() && py < image.Height()) {
                    float& cell = mask[static_cast<std::size_t>(py) * image.Width() + px];
                    // Taking the larger value keeps the empty corners of one glyph's box from
                    // wiping out its neighbour, and overlaps from passing 1.
                    cell = std::max(cell, glyph[gy * w + gx] / 255.0f);
                }
            }
        }
        stbtt_FreeBitmap(glyph, nullptr);
        x += static_cast<float>(advance) * scale;
    }
    return mask;
}

// The mask widened by radius pixels (a round brush).
std::vector<float> Dilate(const std::vector<float>& mask, int width, int height, float radius) {
    std::vector<float> out(mask.size(), 0.0f);
    // Rounding up takes in each offset the brush can touch. The work per pixel grows with the
    // square of 2r + 1.
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                        continue;
                    }
                    // The brush is full up to radius - 0.5 and gone at radius + 0.5: with radius
                    // 3, an offset of 3 counts half. A radius below 0.5 weakens even the pixel's
                    // own coverage.
                    const float reach = std::clamp(
                        radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)),
                        0.0f, 1.0f);
                    best = std::max(best, mask[static_cast<std::size_t>(sy) * width + sx] * reach);
                }
            }
            out[static_cast<std::size_t>(y) * width + x] = best;
        }
    }
    return out;
}

}  // namespace

void Letter(Image& image, const std::string& text, Vec centre, float pixelHeight, const Paint& fill,
            Rgba outline, float outlineWidth) {
    const int width = image.Width();
    const int height = image.Height();
    const std::vector<float> mask = Mask(image, text, centre, pixelHeight);
    const std::vector<float> rim = Dilate(mask, width, height, outlineWidth);
    // The drop exceeds the outline by two pixels: an outline of 4 puts the shadow 6 pixels lower.
    const std::vector<float> shadow =
        Dilate(Mask(image, text, centre + Vec{0, outlineWidth + 2.0f}, pixelHeight), width, height,
               outlineWidth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            image.Blend(x, y, Hex(0x000000, 0.5f), shadow[i]);
            image.Blend(x, y, outline, rim[i]);
            image.Blend(x, y, fill({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}),
                        mask[i]);
        }
    }
}

}  // namespace Art
