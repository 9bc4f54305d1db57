// The board's surroundings: cell tiles, the rocks of the wall, swaying plants, lights, glints
// and the backdrop of an overgrown temple.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/Art.h"

namespace Art {
namespace {

constexpr float Pi = 3.14159265358979f;

// Layers painted back to front: a dark outline, the slab, its two bevels, a sunken inner field and
// speckles. Box takes half sizes, so 58 around the centre 64 spans 6 to 122 of the 128 pixels.
Image CellDefault() {
    Image im(128, 128);
    const Vec c{64, 64};
    const Shape slab = Box(c, 58.0f, 58.0f, 14.0f);
    // The outline is the slab grown by 2 pixels and drawn beneath it, so mainly that rim remains
    // visible.
    Draw(im, Grow(slab, 2.0f), Solid(Hex(0x0c1214, 0.9f)));
    Draw(im, slab, Linear({8, 8}, Hex(0x51626a, 0.94f), {120, 120}, Hex(0x27333a, 0.94f)));
    // Cutting away the slab shifted by 3 pixels down and right leaves a thin strip along the top
    // and left, the lit edge. The next line shifts the other way for the shaded edge.
    Draw(im, Subtract(slab, Box(c + Vec{3, 3}, 58.0f, 58.0f, 14.0f)), Solid(Hex(0x8aa0a8, 0.55f)));
    Draw(im, Subtract(slab, Box(c - Vec{3, 3}, 58.0f, 58.0f, 14.0f)), Solid(Hex(0x0e1518, 0.6f)));
    Draw(im, Box(c, 48.0f, 48.0f, 10.0f),
         Linear({16, 16}, Hex(0x1d272c, 0.55f), {112, 112}, Hex(0x33434a, 0.45f)));
    // A fixed seed repeats the same speckles on every run. Changing the number or order of draws
    // changes all that follow.
    Random random(11);
    for (int i = 0; i < 26; ++i) {
        const Vec at{random.Range(18, 110), random.Range(18, 110)};
        Draw(im, Circle(at, random.Range(0.8f, 1.8f)), Solid(Hex(0x6c8088, 0.35f)));
    }
    return im;
}

Image CellClickable() {
    Image im(128, 128);
    const Vec c{64, 64};
    // The gap between the two boxes' half sizes, 58 and 53, makes the rim 5 pixels wide.
    const Shape rim = Subtract(Box(c, 58.0f, 58.0f, 14.0f), Box(c, 53.0f, 53.0f, 11.0f));
    // Glow inwards from the rim.
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A shape yields a distance that is negative inside, so the sign is turned to get the
            // depth below the edge.
            const float inside = -Box(c, 58.0f, 58.0f, 14.0f)(p);
            if (inside > 0.0f) {
                // Falls from 1 at the edge to 0 at 26 pixels deep, and squaring makes it fade
                // softly. At a depth of 13, t is 0.5 and the strength 0.25 * 0.75, about 0.19.
                const float t = std::clamp(1.0f - inside / 26.0f, 0.0f, 1.0f);
                im.Blend(x, y, Hex(0xffe9a8), t * t * 0.75f);
            }
        }
    }
    Draw(im, rim, Solid(Hex(0xfff6d8)));
    for (const Vec corner : {Vec{14, 14}, Vec{114, 14}, Vec{14, 114}, Vec{114, 114}}) {
        Draw(im, Star(corner, 4, 9.0f, 2.2f), Solid({1, 1, 1, 1}));
    }
    return im;
}

// A chiselled stone: an irregular outline cut into facets lit from the top left, moss on top.
Image Rock(int size, std::uint32_t seed, Rgba base) {
    Image im(size, size);
    // All irregularity comes from this one generator, so the seed fixes the stone. An extra draw
    // anywhere reshapes everything after it.
    Random random(seed);
    const float s = static_cast<float>(size);
    const Vec c{s * 0.5f, s * 0.5f};
    // At least nine corners; the cast drops the fraction of the random part.
    const int count = 9 + static_cast<int>(random.Range(0.0f, 4.0f));
    std::vector<Vec> outline;
    for (int i = 0; i < count; ++i) {
        // The corners are spread evenly and moved by at most a quarter step. Neighbours therefore
        // stay at least half a step apart and in order, so the outline cannot cross itself.
        const float angle = 2.0f * Pi * (static_cast<float>(i) + random.Range(-0.25f, 0.25f)) /
                            static_cast<float>(count);
        // At most 0.46 of the size, which leaves room for the outline of 2.5 pixels: for size 112
        // that is 51.5 + 2.5 = 54 of the 56 pixels from centre to border.
        const float radius = s * random.Range(0.38f, 0.46f);
        outline.push_back(c + Vec{std::cos(angle) * radius, std::sin(angle) * radius * 0.86f});
    }
    const Shape rock = Polygon(outline);
    Draw(im, Grow(rock, 2.5f), Solid(Hex(0x1c1814)));
    // The point where all facets meet, moved a little sideways and only upwards, as y grows
    // downwards in the image.
    const Vec apex = c + Vec{random.Range(-0.08f, 0.08f) * s, random.Range(-0.12f, 0.0f) * s};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec a = outline[i];
        // The remainder joins the last corner to the first, closing the ring of facets.
        const Vec b = outline[(i + 1) % outline.size()];
        const Vec mid = (a + b) * 0.5f - c;
        // Compares the facet's direction from the centre with one pointing to the top left. A
        // facet straight above gives 0.75 and a light of about 1.04, one straight below -0.75 and
        // about 0.53, before the random part. The lower bound of 1 prevents a division by zero.
        const float facing = (-0.55f * mid.x - 0.75f * mid.y) / std::max(Length(mid), 1.0f);
        const float light = 0.78f + 0.34f * facing + random.Range(-0.06f, 0.06f);
        Draw(im, Intersect(Polygon({apex, a, b}), rock), Solid(Scale(base, light)));
        // A faint dark line along each edge between facets, clipped so that its round end does not
        // stick out of the stone.
        Draw(im, Intersect(Capsule(apex, a, 0.7f), rock), Solid(Hex(0x000000, 0.18f)));
    }
    // A slightly brighter flat top laid over the apex, covering the point where the facets run
    // together.
    Draw(im,
         Intersect(Polygon({apex + Vec{-s * 0.12f, -s * 0.05f}, apex + Vec{s * 0.1f, -s * 0.08f},
                            apex + Vec{s * 0.05f, s * 0.1f}, apex + Vec{-s * 0.1f, s * 0.07f}}),
                   rock),
         Solid(Scale(base, 1.12f)));
    // Moss on the upper rim, ragged at its lower edge.
    const float mossLine = c.y - s * random.Range(0.18f, 0.26f);
    // Negative above the line, as shapes are inside. The two sines move the border by up to 5
    // pixels, and their different wavelengths keep it from looking regular.
    const Shape moss = Intersect(rock, [=](Vec p) {
        return p.y - (mossLine + 3.0f * std::sin(p.x * 0.35f) + 2.0f * std::sin(p.x * 0.9f + 1.0f));
    });
    Draw(im, moss, Linear({0, mossLine - s * 0.25f}, Hex(0x78a848), {0, mossLine}, Hex(0x3e6a2c)),
         0.92f);
    // Two cracks that start near the middle and run downwards, since the end's y offset is always
    // positive.
    for (int i = 0; i < 2; ++i) {
        const Vec from = c + Vec{random.Range(-0.2f, 0.2f) * s, random.Range(-0.05f, 0.15f) * s};
        const Vec to = from + Vec{random.Range(-0.15f, 0.15f) * s, random.Range(0.1f, 0.2f) * s};
        Draw(im, Intersect(Capsule(from, to, 1.1f), rock), Solid(Hex(0x15110e, 0.8f)));
    }
    return im;
}

// A fern frond rising from the bottom centre, bending to one side.
Image Fern(float bend, std::uint32_t seed) {
    Image im(96, 192);
    Random random(seed);
    // The stem's curve, from the root at t 0 (y 188) to the tip at t 1 (y 12). The sideways shift
    // grows with the square of t, so the foot stands upright: a bend of 0.7 gives 5.25 pixels
    // halfway and 21 at the tip.
    const auto at = [&](float t) { return Vec{48.0f + bend * t * t * 30.0f, 188.0f - t * 176.0f}; };
    for (int i = 0; i < 24; ++i) {
        const float t0 = static_cast<float>(i) / 24.0f;
        const float t1 = static_cast<float>(i + 1) / 24.0f;
        // Short overlapping pieces form the curve, each thinner than the last, from 2.6 down to
        // about 0.9.
        Draw(im, Capsule(at(t0), at(t1), 2.6f - 1.8f * t0), Solid(Hex(0x2a5a22)));
    }
    // Starts at 2 to leave the foot of the stem bare.
    for (int i = 2; i < 20; ++i) {
        const float t = static_cast<float>(i) / 21.0f;
        // Leaflets shorten towards the tip, from about 33 pixels at the lowest to about 9 at the
        // highest.
        const float length = 30.0f * (1.0f - t) + 6.0f;
        for (const float side : {-1.0f, 1.0f}) {
            // One side sits 0.015 further up, about 2.6 pixels, so that the pairs do not face each
            // other exactly.
            const Vec base = at(t + (side > 0 ? 0.015f : 0.0f));
            const float angle = side * (62.0f + random.Range(-6.0f, 6.0f)) - 25.0f * bend * t;
            // Half a length away from the stem, so the ellipse's near end touches it.
            const Vec centre = base + Rotate({0.0f, -length * 0.5f}, angle);
            const Rgba colour = Mix(Hex(0x2f7a2c), Hex(0x8fd05a), t + random.Range(-0.1f, 0.1f));
            Draw(im, Ellipse(centre, 3.8f * (1.2f - t), length * 0.5f, angle), Solid(colour));
        }
    }
    return im;
}

Image Grass() {
    Image im(128, 96);
    Random random(23);
    for (int i = 0; i < 14; ++i) {
        // Spaces the 14 roots evenly from 20 to 108 and then shifts each by up to 4 pixels.
        const float x = 20.0f + 88.0f * static_cast<float>(i) / 13.0f + random.Range(-4.0f, 4.0f);
        const float height = random.Range(44.0f, 88.0f);
        const float lean = random.Range(-18.0f, 18.0f);
        const Rgba colour = Mix(Hex(0x2a5a20), Hex(0x7cc04c), random.Next());
        // The blade is 8 pixels wide at the foot and 2.5 at 60 % of its height. That knee takes
        // half the lean and the tip all of it, which makes the blade look bent.
        Draw(im,
             Polygon({{x - 4.0f, 95.0f},
                      {x + 4.0f, 95.0f},
                      {x + lean * 0.5f + 1.0f, 95.0f - height * 0.6f},
                      {x + lean, 95.0f - height},
                      {x + lean * 0.5f - 1.5f, 95.0f - height * 0.6f}}),
             Solid(colour));
    }
    return im;
}

// A vine hanging from the top centre with heart-shaped leaves.
Image Vine() {
    Image im(64, 256);
    // Swings up to 9 pixels to either side of the middle while going down from y 2 to y 250.
    const auto at = [](float t) {
        return Vec{32.0f + 9.0f * std::sin(t * 9.0f), 2.0f + t * 248.0f};
    };
    for (int i = 0; i < 40; ++i) {
        const float t0 = static_cast<float>(i) / 40.0f;
        const float t1 = static_cast<float>(i + 1) / 40.0f;
        Draw(im, Capsule(at(t0), at(t1), 2.2f - t0), Solid(Hex(0x3a4a1c)));
    }
    for (int i = 1; i < 11; ++i) {
        const float t = static_cast<float>(i) / 11.0f;
        // Even leaves hang on the right, odd ones on the left.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const Vec base = at(t);
        const Vec centre = base + Vec{side * 9.0f, 4.0f};
        const float r = 7.5f - 2.5f * t;
        // Two circles form the lobes of the heart, and a triangle below them forms the point,
        // which faces down because y grows downwards.
        const Shape leaf =
            Union(Union(Circle(centre + Vec{-r * 0.45f, -r * 0.2f}, r * 0.62f),
                        Circle(centre + Vec{r * 0.45f, -r * 0.2f}, r * 0.62f)),
                  Polygon({centre + Vec{-r * 1.05f, 0.0f}, centre + Vec{r * 1.05f, 0.0f},
                           centre + Vec{0.0f, r * 1.2f}}));
        Draw(im, leaf, Lit(centre, r * 1.2f, Hex(0x4e9a38), 0.2f));
    }
    return im;
}

// Asks alpha for the opacity at each pixel's centre. The result is clamped, so the function may
// overshoot. Clear pixels are white too, which keeps filtered edges from darkening.
template <class Alpha>
Image WhiteAlpha(int width, int height, Alpha alpha) {
    Image im(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            im.At(x, y) = {1.0f, 1.0f, 1.0f, std::clamp(alpha(p), 0.0f, 1.0f)};
        }
    }
    return im;
}

// An overgrown temple wall at night: arches and pillars over a deep green gradient.
Image Backdrop() {
    Image im(180, 320);
    // One pixel larger than the image on every side, so the box's softened edge falls outside and
    // the border stays filled.
    Draw(im, Box({90, 160}, 91.0f, 161.0f), Linear({0, 0}, Hex(0x17393a), {0, 320}, Hex(0x061010)));
    // Both ends have the same colour and differ only in opacity, so the glow fades without
    // changing hue.
    Draw(im, Ellipse({90, 120}, 120.0f, 90.0f),
         Radial({90, 120}, 120.0f, Hex(0x2d5a50, 0.55f), Hex(0x2d5a50, 0.0f)));
    const Rgba stone = Hex(0x0b1c1c, 0.9f);
    // Mirrored about the middle at 90. Each shaft runs from y 50 past the bottom edge, with a
    // wider cap across its top.
    for (const float x : {18.0f, 162.0f}) {
        Draw(im, Box({x, 190}, 13.0f, 140.0f), Solid(stone));
        Draw(im, Box({x, 54}, 17.0f, 6.0f), Solid(stone));
    }
    // The circle's top, 100 - 56 = 44, just reaches the block's upper edge, 70 - 26 = 44, so the
    // arch is thinnest in the middle and widens to both sides.
    Draw(im,
         Subtract(Box({90, 70}, 80.0f, 26.0f),
                  Union(Circle({90, 100}, 56.0f), Box({90, 130}, 56.0f, 30.0f))),
         Solid(Hex(0x0d2120, 0.85f)));
    Random random(41);
    for (int i = 0; i < 60; ++i) {
        const Vec at{random.Range(0, 180), random.Range(0, 320)};
        Draw(im, Circle(at, random.Range(0.6f, 1.6f)),
             Solid(Hex(0x9fe0c0, random.Range(0.05f, 0.25f))));
    }
    for (int i = 0; i < 5; ++i) {
        const float x = random.Range(10, 170);
        const float length = random.Range(40, 120);
        for (int k = 0; k < 16; ++k) {
            const float t = static_cast<float>(k) / 16.0f;
            // Using x as the phase as well gives each strand its own sway. With lengths of 40 to
            // 120 the dots lie 2.5 to 7.5 pixels apart.
            const Vec p{x + 4.0f * std::sin(t * 7.0f + x), t * length};
            Draw(im, Circle(p, 2.2f), Solid(Hex(0x1c3a22, 0.8f)));
        }
    }
    return im;
}

}  // namespace

void AddBoard(std::vector<Sprite>& sprites) {
    // Entries without a third value keep the centre as their pivot.
    sprites.push_back({"Cell_Default", CellDefault()});
    sprites.push_back({"Cell_Clickable", CellClickable()});

    // Size and colour belong together by index, so both lists and the loop's limit of 8 must
    // change together.
    const int sizes[] = {160, 144, 128, 176, 128, 144, 160, 112};
    const std::uint32_t bases[] = {0x7a7064, 0x6a665e, 0x807464, 0x746a5e,
                                   0x6e6a62, 0x7c705e, 0x706860, 0x847868};
    for (int i = 0; i < 8; ++i) {
        // The seed differs for each rock, so rocks of equal size still get different outlines.
        sprites.push_back({"Rock_" + std::to_string(i),
                           Rock(sizes[i], 100u + static_cast<std::uint32_t>(i), Hex(bases[i]))});
    }

    // The pivot is at the foot, so a rotation turns the plant about its root. The vine's is at the
    // top, where it hangs.
    sprites.push_back({"Fern_0", Fern(0.7f, 5), {0.5f, 0.0f}});
    sprites.push_back({"Fern_1", Fern(-0.5f, 6), {0.5f, 0.0f}});
    sprites.push_back({"Grass_0", Grass(), {0.5f, 0.0f}});
    sprites.push_back({"Vine_0", Vine(), {0.5f, 1.0f}});

    sprites.push_back({"Light_Main", WhiteAlpha(192, 192, [](Vec p) {
                           // The radius of 95 is one pixel short of the half size, so the light
                           // ends before the middle of each border. Halfway out the opacity is
                           // 0.25.
                           const float d = Length(p - Vec{96, 96}) / 95.0f;
                           return d >= 1.0f ? 0.0f : std::pow(1.0f - d, 2.0f);
                       })});
    sprites.push_back({"Light_Corner", WhiteAlpha(192, 192, [](Vec p) {
                           // A beam from the top-left corner towards the bottom right.
                           const Vec d = p;
                           // Distance along the diagonal, from 0 in the corner to about 1 at the
                           // far end, since 192 * 1.4142 is about 271.
                           const float along = (d.x + d.y) * 0.7071f / 271.0f;
                           const float across = std::abs(d.x - d.y) * 0.7071f;
                           // The beam widens on its way: 10 pixels to either side at the start, 45
                           // halfway and 80 at the end.
                           const float width = 10.0f + along * 70.0f;
                           const float beam = std::clamp(1.0f - across / width, 0.0f, 1.0f);
                           // Fades the last 24 pixels before the right and bottom borders, where
                           // the beam would otherwise be cut off hard.
                           const float edge = std::clamp(
                               std::min({192.0f - p.x, 192.0f - p.y}) / 24.0f, 0.0f, 1.0f);
                           return beam * beam * std::clamp(1.0f - along, 0.0f, 1.0f) * edge;
                       })});
    sprites.push_back({"Light_Rock", WhiteAlpha(128, 64, [](Vec p) {
                           // Scaling each axis by its own radius turns the round falloff into an
                           // ellipse 63 by 31.
                           const float d = Length({(p.x - 64.0f) / 63.0f, (p.y - 32.0f) / 31.0f});
                           // The test must come before the power: a negative base with the
                           // exponent 1.5 has no real result and would give NaN.
                           return d >= 1.0f ? 0.0f : std::pow(1.0f - d, 1.5f);
                       })});
    sprites.push_back({"Glare", WhiteAlpha(64, 64, [](Vec p) {
                           const Vec d = p - Vec{32, 32};
                           const float r = Length(d);
                           // Two crossed streaks. Each drops quickly across its width and evenly
                           // along its length, reaching zero 31 pixels from the centre.
                           const float cross = std::exp(-std::abs(d.x) * 0.9f) *
                                                   std::max(0.0f, 1.0f - std::abs(d.y) / 31.0f) +
                                               std::exp(-std::abs(d.y) * 0.9f) *
                                                   std::max(0.0f, 1.0f - std::abs(d.x) / 31.0f);
                           const float core = std::max(0.0f, 1.0f - r / 10.0f);
                           // In the middle the sum goes well above 1, and WhiteAlpha's clamp turns
                           // that into a solid white heart.
                           return cross + core * core;
                       })});
    sprites.push_back({"Backdrop", Backdrop()});
}

}  // namespace Art
