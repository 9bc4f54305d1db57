// Packs the sprites into one PNG and writes the JSON index beside it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

// The PNG writer, compiled here alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tools/art/Art.h"

namespace Art {
namespace {

// Clear pixels kept to the right of and below each sprite and along the image's top and left
// edges, so that filtering at a sprite's border does not pick up its neighbour.
constexpr int Padding = 2;
constexpr float PixelsPerUnit = 100.0f;

// A sprite and the top-left corner of its picture in the atlas. The pointer leads into the
// caller's vector, which must stay unchanged while placements are in use.
struct Placement {
    const Sprite* sprite;
    int x;
    int y;
};

// Linear filtering reads the colour of clear pixels next to the shape: give them the colour of
// their nearest painted neighbours so edges do not darken.
Image BleedColour(const Image& source) {
    Image image = source;
    const int w = image.Width();
    const int h = image.Height();
    // Marks the pixels whose colour may be spread: at first those with some alpha, later also
    // those filled in by a pass.
    std::vector<bool> known(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            known[static_cast<std::size_t>(y) * w + x] = image.At(x, y).a > 0.0f;
        }
    }
    // Each pass carries colour one pixel further, diagonals included, so it reaches four pixels
    // from the shape.
    for (int pass = 0; pass < 4; ++pass) {
        // Pixels filled in this pass are noted in a copy and become sources only in the next one.
        // Marking them in known at once would smear colour along the scan, to the right and down.
        std::vector<bool> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<std::size_t>(y) * w + x]) {
                    continue;
                }
                float r = 0, g = 0, b = 0;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx;
                        const int yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h ||
                            !known[static_cast<std::size_t>(yy) * w + xx]) {
                            continue;
                        }
                        const Rgba& c = image.At(xx, yy);
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        ++count;
                    }
                }
                if (count > 0) {
                    // The plain average of the known neighbours, so reds of 1.0 and 0.5 give 0.75.
                    // Alpha stays 0, which leaves the visible shape as it was.
                    image.At(x, y) = {r / count, g / count, b / count, 0.0f};
                    next[static_cast<std::size_t>(y) * w + x] = true;
                }
            }
        }
        known = std::move(next);
    }
    return image;
}

// Clamping comes before the conversion: 1.2 would otherwise become 306 and wrap round to 50 in a
// byte. Rounding takes 0.5 to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Places all sprites before it paints or writes anything, so a set that does not fit leaves no
// files behind. The PNG is written first; when the index then fails, the PNG is already there.
// Names become JSON keys as they stand, so they have to be unique and free of quotes and
// backslashes.
bool WriteAtlas(const std::vector<Sprite>& sprites, const std::string& directory,
                const std::string& name, int width, int height, std::string& error) {
    std::vector<const Sprite*> order;
    for (const Sprite& sprite : sprites) {
        order.push_back(&sprite);
    }
    // Breaking ties by name makes the layout independent of the order in which differently named
    // sprites were added.
    std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        return a->image.Height() != b->image.Height() ? a->image.Height() > b->image.Height()
                                                      : a->name < b->name;
    });

    // Skyline packing: each sprite, tallest first, goes where its top edge lies highest in
    // the image (leftmost among equals), resting on what is already placed.
    std::vector<int> skyline(static_cast<std::size_t>(width), Padding);
    std::vector<Placement> placements;
    for (const Sprite* sprite : order) {
        const int w = sprite->image.Width() + Padding;
        const int h = sprite->image.Height() + Padding;
        int bestX = -1;
        int bestY = height;
        // The width tested includes the padding, so the right edge of the image keeps its clear
        // columns too.
        for (int x = Padding; x + w <= width; ++x) {
            // A sprite rests on the highest obstacle under its whole width: over columns filled
            // down to 2, 2 and 34 it starts at 34.
            const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + w);
            // A strict comparison keeps the leftmost of equal places.
            if (y < bestY) {
                bestX = x;
                bestY = y;
            }
        }
        // No place was found, either because the sprite is wider than the image or because every
        // span is full, or the best place leaves too little height.
        if (bestX < 0 || bestY + h > height) {
            error = "the sprites do not fit into " + std::to_string(width) + " x " +
                    std::to_string(height);
            return false;
        }
        placements.push_back({sprite, bestX, bestY});
        // All columns spanned move to the new bottom, padding included: a picture 30 high placed
        // at 2 sets them to 34. Gaps left underneath are not used again.
        std::fill(skyline.begin() + bestX, skyline.begin() + bestX + w, bestY + h);
    }

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    std::ostringstream json;
    json << "{\n  \"image\": \"" << name << ".png\",\n  \"sprites\": {";
    // The index is listed by name, not by packing order; painting in this order is harmless
    // because placements do not overlap.
    std::vector<Placement> byName = placements;
    std::sort(byName.begin(), byName.end(), [](const Placement& a, const Placement& b) {
        return a.sprite->name < b.sprite->name;
    });
    for (std::size_t i = 0; i < byName.size(); ++i) {
        const Placement& p = byName[i];
        // Works on a copy of the same size, so the caller's sprite keeps its own clear pixels.
        const Image image = BleedColour(p.sprite->image);
        for (int sy = 0; sy < image.Height(); ++sy) {
            for (int sx = 0; sx < image.Width(); ++sx) {
                const Rgba& c = image.At(sx, sy);
                // Rows follow one another at four bytes a pixel: in an image 1024 wide, pixel (3,
                // 2) starts at (2 * 1024 + 3) * 4 = 8204.
                std::uint8_t* out =
                    &pixels[(static_cast<std::size_t>(p.y + sy) * width + (p.x + sx)) * 4];
                out[0] = Byte(c.r);
                out[1] = Byte(c.g);
                out[2] = Byte(c.b);
                out[3] = Byte(c.a);
            }
        }
        // The rectangle is the picture alone, without padding, measured from the top-left corner.
        // A comma goes before every entry but the first, so none trails at the end.
        json << (i == 0 ? "\n" : ",\n") << "    \"" << p.sprite->name << "\": {\"rect\": [" << p.x
             << ", " << p.y << ", " << image.Width() << ", " << image.Height() << "], \"pivot\": ["
             << p.sprite->pivot.x << ", " << p.sprite->pivot.y
             << "], \"pixelsPerUnit\": " << PixelsPerUnit << "}";
    }
    json << "\n  }\n}\n";

    const std::string png = directory + "/" + name + ".png";
    if (stbi_write_png(png.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "cannot write " + png;
        return false;
    }
    std::ofstream index(directory + "/" + name + ".json");
    index << json.str();
    // A file that could not be opened also tests false here, so opening needs no check of its own.
    if (!index) {
        error = "cannot write " + directory + "/" + name + ".json";
        return false;
    }
    return true;
}

}  // namespace Art
