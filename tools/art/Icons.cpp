// The web app's home-screen icons: the highest relic and its glow on the page's dark ground.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "tools/art/Art.h"

namespace Art {
namespace {

// Bilinear sample of a sprite at a point in its own pixels; clear outside.
Rgba Sample(const Image& image, float x, float y) {
    const auto at = [&image](int px, int py) -> Rgba {
        if (px < 0 || py < 0 || px >= image.Width() || py >= image.Height()) {
            return {0.0f, 0.0f, 0.0f, 0.0f};
        }
        return image.At(px, py);
    };
    // Whole coordinates are pixel centres here. Rounding down rather than towards zero keeps fx
    // and fy in [0, 1): x = -0.25 gives x0 = -1 and fx = 0.75, so the sprite fades out across its
    // border.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // Premultiplied while mixing, so that clear neighbours do not darken the edge.
    Rgba sum{0.0f, 0.0f, 0.0f, 0.0f};
    const auto add = [&sum](Rgba c, float weight) {
        sum.r += c.r * c.a * weight;
        sum.g += c.g * c.a * weight;
        sum.b += c.b * c.a * weight;
        sum.a += c.a * weight;
    };
    add(at(x0, y0), (1.0f - fx) * (1.0f - fy));
    add(at(x0 + 1, y0), fx * (1.0f - fy));
    add(at(x0, y0 + 1), (1.0f - fx) * fy);
    add(at(x0 + 1, y0 + 1), fx * fy);
    if (sum.a <= 0.0f) {
        return sum;
    }
    // Back to straight colour: opaque white mixed half and half with a clear pixel sums to r = 0.5
    // and a = 0.5, and comes out as white at alpha 0.5.
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

// The reference points into sprites, so the vector must outlive it and must not grow while it is
// in use; name has to be one of the entries.
const Image& Find(const std::vector<Sprite>& sprites, const std::string& name) {
    return std::find_if(sprites.begin(), sprites.end(),
                        [&name](const Sprite& sprite) { return sprite.name == name; })
        ->image;
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool WriteIcons(const std::string& directory, std::string& error) {
    std::vector<Sprite> relics;
    AddRelics(relics);
    const Image& relic = Find(relics, "Items_011");
    const Image& glow = Find(relics, "Items_Glow_11");
    const Rgba ground = Hex(0x10161c);
    const Rgba tint = Hex(0xffd98a, 0.8f);
    for (const int size : {192, 512}) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
        // The relic fills the middle 60 %, inside the safe zone of a maskable icon.
        const float relicScale = static_cast<float>(relic.Width()) / (0.6f * size);
        // The relic's width cancels out, which leaves the glow 0.6 / 0.9 = two thirds of the icon
        // wide: 128 pixels at size 192.
        const float glowScale = relicScale * static_cast<float>(glow.Width()) /
                                static_cast<float>(relic.Width()) * 0.9f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - 0.5f * size;
                const float dy = static_cast<float>(y) + 0.5f - 0.5f * size;
                Rgba c = ground;
                // The offset from the icon's centre is carried over to the sprite's centre, less
                // half a pixel because Sample counts from pixel centres. Points beyond the sprite
                // come back clear and leave the ground as it is.
                const Rgba halo = Sample(glow, dx * glowScale + 0.5f * glow.Width() - 0.5f,
                                         dy * glowScale + 0.5f * glow.Height() - 0.5f);
                // Only the glow's alpha counts; its colour gives way to tint, at a strength of 0.8
                // at most.
                c = Mix(c, tint, halo.a * tint.a);
                const Rgba body = Sample(relic, dx * relicScale + 0.5f * relic.Width() - 0.5f,
                                         dy * relicScale + 0.5f * relic.Height() - 0.5f);
                c = Mix(c, body, body.a);
                std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
                out[0] = Byte(c.r);
                out[1] = Byte(c.g);
                out[2] = Byte(c.b);
                // Mixing towards tint and body can pull c.a below 1, so the opacity is set
                // outright.
                out[3] = 255;
            }
        }
        const std::string path = directory + "/icon-" + std::to_string(size) + ".png";
        // A result of 0 means failure. It ends the loop, but an icon written before it stays on
        // disk.
        if (stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace Art
