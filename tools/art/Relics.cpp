// The twelve relics, from a plain lump of ore to the radiant axis: each a different silhouette
// and colour, with more parts and light the higher its level.

#include <cmath>
#include <cstdio>

#include "tools/art/Art.h"

namespace Art {
namespace {

// Paints twelve 128-pixel-square images from code and appends each, together with a glow made from
// its silhouette, to the caller's sprite list. AddRelics picks a painter by level from a table and
// hands it a fresh image. A painter stacks shapes from back to front, so the order of its draw
// calls is the depth of the picture. The painters share constants and two small helpers but no
// changing state, so one relic can be edited without affecting another. Positions are in pixels,
// with y growing downward.
constexpr int Size = 128;
// Half of Size on both axes. The painters mix C with literal coordinates laid out for 128 pixels,
// so changing Size alone would leave the drawings off centre.
constexpr Vec C{64.0f, 64.0f};
constexpr float Pi = 3.14159265358979f;

// A dark rim under the body reads well on any background.
void Outlined(Image& im, const Shape& body, const Paint& paint, Rgba outline, float width = 2.5f) {
    // The grown silhouette goes down first and the body covers its middle, leaving only the margin
    // visible. In the reverse order the outline colour would bury the paint. A paint with alpha
    // below 1 lets the outline show through, as the hourglass in SealOfTime does.
    Draw(im, Grow(body, width), Solid(outline));
    Draw(im, body, paint);
}

// The inner radius is 22 percent of the outer one, which keeps the four points thin: size 7 gives
// an inner radius of 1.54.
void Sparkle(Image& im, Vec at, float size, float opacity = 1.0f) {
    Draw(im, Star(at, 4, size, size * 0.22f), Solid({1, 1, 1, 1}), opacity);
}

// 0 Lunar Ore: a pale lump with craters.
void LunarOre(Image& im) {
    // The fixed seed makes the lump's outline repeatable; another seed gives another lump.
    Random random(7);
    std::vector<Vec> outline;
    // Eleven corners, about 33 degrees apart, each 29 to 37 pixels out before the stretch. The
    // factors 1.08 and 0.92 make the lump wider than tall, and the added 3 lowers it slightly.
    for (int i = 0; i < 11; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / 11.0f;
        const float radius = 33.0f + random.Range(-4.0f, 4.0f);
        outline.push_back(
            C + Vec{std::cos(angle) * radius * 1.08f, std::sin(angle) * radius * 0.92f + 3.0f});
    }
    const Shape body = Polygon(outline);
    Outlined(im, body, Lit(C, 40.0f, Hex(0xa4a8c4), 0.3f), Hex(0x2a2838));
    const Vec craters[] = {{52, 56}, {76, 72}, {60, 82}, {80, 52}};
    const float radii[] = {7.0f, 6.0f, 4.0f, 3.5f};
    for (int i = 0; i < 4; ++i) {
        Draw(im, Intersect(Circle(craters[i], radii[i]), body), Solid(Hex(0x6c6f8a)));
        // Subtracting the same circle moved 1.5 pixels right and down leaves a thin crescent on
        // the crater's upper left edge.
        Draw(im,
             Intersect(Subtract(Circle(craters[i], radii[i]),
                                Circle(craters[i] + Vec{1.5f, 1.5f}, radii[i])),
                       body),
             Solid(Hex(0xdfe2f5)), 0.8f);
    }
    Draw(im, Circle({68, 46}, 2.0f), Solid(Hex(0xf4f6ff)));
}

// 1 Enchanted Copper: a thick coin with a glowing rune.
void EnchantedCopper(Image& im) {
    const Shape coin = Circle(C, 37.0f);
    Outlined(im, coin, Lit(C, 37.0f, Hex(0xd8823c), 0.5f), Hex(0x4a2010));
    Draw(im, Ring(C, 29.0f, 3.0f), Solid(Hex(0x94501f)));
    // Twelve studs, 30 degrees apart from the top, at radius 33: midway between the ring at 29 and
    // the coin's edge at 37.
    for (int i = 0; i < 12; ++i) {
        const Vec at = C + Rotate({0.0f, -33.0f}, 30.0f * static_cast<float>(i));
        Draw(im, Circle(at, 1.6f), Solid(Hex(0xffc98a)));
    }
    const Shape rune =
        Union(Union(Capsule({64, 46}, {64, 82}, 3.0f), Capsule({64, 50}, {50, 64}, 3.0f)),
              Union(Capsule({64, 62}, {78, 74}, 3.0f), Capsule({54, 82}, {74, 82}, 3.0f)));
    // The strokes are joined into one shape first, so the halo follows the whole rune. It is drawn
    // before the rune so that it stays underneath.
    DrawGlow(im, rune, Hex(0xffe0a0), 8.0f, 0.6f);
    Draw(im, rune, Solid(Hex(0xfff0c8)));
}

// 2 Dragon's Eye: an amber eye with a slit pupil in a green scaled lid.
void DragonsEye(Image& im) {
    // The circle centres lie 28 pixels below and above C, so the overlap is 46 - 28 = 18 pixels
    // high on each side of the centre and about 36.5 wide to each side.
    const Shape lens = Intersect(Circle({64, 92}, 46.0f), Circle({64, 36}, 46.0f));
    const Shape lid = Grow(lens, 6.0f);
    Outlined(im, lid, Lit(C, 40.0f, Hex(0x2f9a3c), 0.4f), Hex(0x12300f));
    // The scales run from x 30 to x 96 and sink towards the corners to follow the lid: y is about
    // 36 at x 63 and 47.9 at x 30. The lens is painted afterwards and covers whatever reaches into
    // it.
    for (int i = 0; i < 7; ++i) {
        const float x = 30.0f + 11.0f * static_cast<float>(i);
        Draw(im, Intersect(Circle({x, 36.0f + std::abs(x - 64.0f) * 0.35f}, 5.0f), lid),
             Solid(Hex(0x7fd36a)), 0.7f);
    }
    Draw(im, lens, Radial(C, 40.0f, Hex(0xf6e7a0), Hex(0xb99a3a)));
    // The iris radius of 20 exceeds the lens's half height of 18, so the clip trims its top and
    // bottom and the lids seem to overlap it. The pupil reaches only 17 and needs no clip.
    const Shape iris = Intersect(Circle(C, 20.0f), lens);
    Draw(im, iris, Radial({60, 60}, 22.0f, Hex(0xffd040), Hex(0xc25a00)));
    Draw(im, Intersect(Ring(C, 19.0f, 2.0f), lens), Solid(Hex(0x5a2400)));
    Draw(im, Ellipse(C, 4.5f, 17.0f), Solid(Hex(0x170800)));
    Draw(im, Circle({56, 55}, 4.0f), Solid({1, 1, 1, 0.9f}));
}

// 3 Receptacle of Jungle Spirit: a jade urn with a leaf band and a rising spirit.
void JungleReceptacle(Image& im) {
    // Body, neck, lip and foot overlap one another, so their union is a single silhouette and gets
    // one unbroken outline.
    const Shape urn =
        Union(Union(Ellipse({64, 76}, 29.0f, 26.0f), Box({64, 48}, 12.0f, 10.0f)),
              Union(Box({64, 37}, 19.0f, 5.0f, 3.0f), Box({64, 101}, 16.0f, 5.0f, 2.0f)));
    // Each box keeps the outward part of its ring and drops the side that would cross the urn.
    const Shape handles = Union(Intersect(Ring({36, 64}, 9.0f, 4.5f), Box({30, 64}, 8.0f, 16.0f)),
                                Intersect(Ring({92, 64}, 9.0f, 4.5f), Box({98, 64}, 8.0f, 16.0f)));
    const Shape spirit =
        Union(Ellipse({64, 22}, 7.0f, 12.0f, 12.0f), Ellipse({70, 13}, 4.0f, 6.0f, 30.0f));
    // The spirit must come before the urn: it reaches down to about y 34 while the lip starts at
    // 32, so the lip hides its lower end and it seems to rise from inside.
    DrawGlow(im, spirit, Hex(0x9dffb0), 10.0f, 0.7f);
    Draw(im, spirit, Solid(Hex(0xd8ffe0, 0.85f)));
    Outlined(im, Union(urn, handles), Lit({60, 70}, 34.0f, Hex(0x3aa86a), 0.45f), Hex(0x0f3020));
    // The band is a little wider than the body, 30 against 29 to each side, so clipping to the urn
    // gives it ends that follow the curve.
    const Shape band = Intersect(Box({64, 76}, 30.0f, 5.0f), urn);
    Draw(im, band, Solid(Hex(0x1c6440)));
    for (int i = 0; i < 5; ++i) {
        const float x = 44.0f + 10.0f * static_cast<float>(i);
        Draw(im, Intersect(Ellipse({x, 76}, 4.0f, 2.0f, 35.0f), band), Solid(Hex(0xb6f5c0)));
    }
    Draw(im, Box({64, 36}, 14.0f, 1.5f), Solid(Hex(0x0c2818)));
}

// 4 Silver Tear: a faceted drop.
void SilverTear(Image& im) {
    std::vector<Vec> outline;
    // Traces the drop from its tip at t = 0, (64, 25), round the bottom at (64, 109) and back. The
    // half-angle sine is near 0 at the tip, pinching the sides there, and 1 at the bottom, leaving
    // it round. At i = 12 the point is about (88.6, 67).
    for (int i = 0; i < 48; ++i) {
        const float t = 2.0f * Pi * static_cast<float>(i) / 48.0f;
        const float x = std::sin(t) * std::pow(std::abs(std::sin(t * 0.5f)), 1.1f);
        outline.push_back({64.0f + 36.0f * x, 67.0f - 42.0f * std::cos(t)});
    }
    const Shape drop = Polygon(outline);
    Outlined(im, drop, Lit({64, 80}, 34.0f, Hex(0xbcd4ec), 0.9f), Hex(0x1c2c44));
    const Vec core{64.0f, 82.0f};
    // Every eighth of the 48 points starts a facet, giving six. The modulo closes the fan: i = 40
    // joins back to point 0. Starts 0, 16 and 32 are light, 8, 24 and 40 dark, so the point count
    // should stay a multiple of 16 to keep the alternation.
    for (std::size_t i = 0; i < outline.size(); i += 8) {
        const std::size_t next = (i + 8) % outline.size();
        const Shape facet = Intersect(Polygon({core, outline[i], outline[next]}), drop);
        Draw(im, facet, Solid(i % 16 == 0 ? Rgba{1, 1, 1, 0.22f} : Rgba{0.1f, 0.2f, 0.4f, 0.18f}));
    }
    Draw(im, Ellipse({52, 74}, 5.0f, 12.0f, 20.0f), Solid({1, 1, 1, 0.65f}));
    Sparkle(im, {78, 62}, 7.0f);
}

// 5 Fiery Light: a flame held in a glass orb on a little stand.
void FieryLight(Image& im) {
    const Vec orb{64.0f, 58.0f};
    Outlined(im, Box({64, 100}, 18.0f, 7.0f, 3.0f), Lit({64, 96}, 18.0f, Hex(0xc99a3a), 0.5f),
             Hex(0x3a2008));
    // Drawn after the stand, whose top edge is at y 93, so the orb's outline overlaps it and the
    // orb appears to rest on it.
    Outlined(im, Circle(orb, 34.0f), Radial(orb, 36.0f, Hex(0x7a1410), Hex(0x2a0404)),
             Hex(0x260303));
    // The same curve as the drop in SilverTear, with a higher exponent for a more pinched tip.
    // Scaling works about (64, 66), so the sizes nest: scale 1 spans y 36 to 96, scale 0.42 about
    // 53 to 79.
    const auto flame = [&](float scale) {
        std::vector<Vec> points;
        for (int i = 0; i < 40; ++i) {
            const float t = 2.0f * Pi * static_cast<float>(i) / 40.0f;
            const float x = std::sin(t) * std::pow(std::abs(std::sin(t * 0.5f)), 2.2f);
            points.push_back(
                {orb.x + 26.0f * scale * x, orb.y + 8.0f - 30.0f * scale * std::cos(t)});
        }
        return Polygon(points);
    };
    DrawGlow(im, flame(1.0f), Hex(0xff5a1a), 14.0f, 0.8f);
    // Largest first, so each smaller, paler flame leaves a band of the previous colour around it.
    Draw(im, flame(1.0f), Solid(Hex(0xff3c14)));
    Draw(im, flame(0.72f), Solid(Hex(0xff9a28)));
    Draw(im, flame(0.42f), Solid(Hex(0xfff0a0)));
    // The box removes everything from x 44 to 104 and y 40 to 100, leaving a reflection only along
    // the orb's top and left.
    Draw(im, Subtract(Ring(orb, 27.0f, 4.0f), Box({74, 70}, 30.0f, 30.0f)),
         Solid({1, 1, 1, 0.45f}));
    Sparkle(im, {46, 40}, 6.0f, 0.9f);
}

// 6 Stone of Desolation: a cluster of dark crystals with glowing cracks.
void StoneOfDesolation(Image& im) {
    // Builds the crystal standing on the origin, then rotates it before adding the base, so it
    // tilts about the middle of its foot. It returns points, not a shape, because the loop below
    // needs the corners: 0 and 4 are the foot, 1 and 3 the shoulders, 2 the tip.
    const auto crystal = [](Vec base, float width, float height, float degrees) {
        std::vector<Vec> points{{-width, 0},
                                {-width, -height * 0.7f},
                                {0, -height},
                                {width, -height * 0.7f},
                                {width, 0}};
        for (Vec& p : points) {
            p = base + Rotate(p, degrees);
        }
        return points;
    };
    // The tall upright crystal comes last so that it stands in front of the two leaning ones.
    const std::vector<Vec> shards[] = {crystal({44, 102}, 10.0f, 56.0f, -24.0f),
                                       crystal({86, 102}, 10.0f, 52.0f, 22.0f),
                                       crystal({64, 106}, 14.0f, 86.0f, 0.0f)};
    for (const auto& points : shards) {
        const Shape shard = Polygon(points);
        Outlined(im, shard, Linear(points[0], Hex(0x5a3288), points[4], Hex(0x251040)),
                 Hex(0x0c0418));
        // The lit face: the left half of the prism.
        const Vec mid = (points[2] + (points[0] + points[4]) * 0.5f) * 0.5f;
        // For the upright crystal, mid is (64, 63), halfway between the tip at (64, 20) and the
        // foot's centre at (64, 106). The lit face therefore ends in a slant from there to the
        // left foot.
        Draw(im, Intersect(shard, Polygon({points[0], points[1], points[2], mid})),
             Solid({0.8f, 0.6f, 1.0f, 0.25f}));
    }
    const Shape cracks =
        Union(Union(Capsule({60, 44}, {66, 62}, 1.6f), Capsule({66, 62}, {60, 80}, 1.6f)),
              Union(Capsule({60, 80}, {68, 96}, 1.6f), Capsule({44, 70}, {48, 86}, 1.4f)));
    DrawGlow(im, cracks, Hex(0xff40d0), 9.0f, 0.9f);
    Draw(im, cracks, Solid(Hex(0xffb0f0)));
    Sparkle(im, {70, 30}, 6.0f, 0.8f);
}

// 7 Seal of Time: a scalloped seal with the hours and an hourglass.
void SealOfTime(Image& im) {
    const Shape rim = Star(C, 18, 41.0f, 36.0f);
    Outlined(im, rim, Lit(C, 41.0f, Hex(0x8a2c96), 0.4f), Hex(0x2a0630));
    Draw(im, Circle(C, 31.0f), Lit(C, 31.0f, Hex(0xd45ccc), 0.5f));
    Draw(im, Ring(C, 31.0f, 2.0f), Solid(Hex(0xffd66b)));
    // Marks run inward from radius 27. Every third one, at the top, right, bottom and left, ends
    // at 21 and is twice as long as the others, which end at 24.
    for (int i = 0; i < 12; ++i) {
        const Vec a = C + Rotate({0.0f, -27.0f}, 30.0f * static_cast<float>(i));
        const Vec b =
            C + Rotate({0.0f, i % 3 == 0 ? -21.0f : -24.0f}, 30.0f * static_cast<float>(i));
        Draw(im, Capsule(a, b, 1.4f), Solid(Hex(0xfff0ff)));
    }
    const Shape glass =
        Union(Polygon({{52, 46}, {76, 46}, {64, 64}}), Polygon({{52, 82}, {76, 82}, {64, 64}}));
    Outlined(im, glass, Solid(Hex(0xfff4d0, 0.9f)), Hex(0x5a2a08), 1.5f);
    Draw(im, Polygon({{56, 82}, {72, 82}, {64, 72}}), Solid(Hex(0xf0a830)));
    Draw(im, Polygon({{58, 50}, {70, 50}, {64, 58}}), Solid(Hex(0xf0a830)));
    // The caps go on last to cover the glass's flat ends and their outline.
    Draw(im, Union(Box({64, 44}, 14.0f, 2.0f, 1.0f), Box({64, 84}, 14.0f, 2.0f, 1.0f)),
         Solid(Hex(0xffd66b)));
}

// 8 Key of the Ancients: an ornate golden key with a ruby.
void KeyOfTheAncients(Image& im) {
    const Vec bow{44.0f, 44.0f};
    // All the metal is gathered into one shape before painting. Outlining the parts separately
    // would draw dark seams across the joints and light each part on its own.
    Shape key = Union(Ring(bow, 15.0f, 9.0f), Capsule({54, 54}, {98, 98}, 5.5f));
    for (int i = 0; i < 4; ++i) {
        key = Union(
            key, Circle(bow + Rotate({0.0f, -22.0f}, 45.0f + 90.0f * static_cast<float>(i)), 6.0f));
    }
    key = Union(key, Box(Vec{86, 98} + Rotate({0, 0}, 0), 5.0f, 9.0f, 1.5f, 45.0f));
    key = Union(key, Box({98, 86}, 5.0f, 7.0f, 1.5f, 45.0f));
    key = Union(key, Box({70, 70}, 9.0f, 3.5f, 1.5f, 45.0f));
    Outlined(im, key, Lit({56, 56}, 50.0f, Hex(0xe9b83a), 0.8f), Hex(0x4a2e06));
    Draw(im, Circle(bow, 7.0f), Lit(bow, 7.0f, Hex(0xe02848), 0.9f));
    for (int i = 0; i < 4; ++i) {
        const Vec at = Vec{62, 62} + Vec{7.0f, 7.0f} * static_cast<float>(i);
        Draw(im, Circle(at, 1.6f), Solid(Hex(0x7a4e0c)));
    }
    Sparkle(im, {30, 30}, 8.0f);
}

// 9 Heart of the Elements: a heart of four elemental quarters in a golden rim.
void HeartOfTheElements(Image& im) {
    // At y 58 the circles' outer edges lie at about x 28.9 and 99.1, so the triangle's corners at
    // 29.5 and 98.5 fall just inside them and the sides run on without a visible step.
    const Shape heart = Union(Union(Circle({48, 52}, 20.0f), Circle({80, 52}, 20.0f)),
                              Polygon({{29.5f, 58}, {98.5f, 58}, {64, 100}}));
    // The gold is the heart grown by 4 pixels; the quarters painted next cover all but that
    // margin.
    Outlined(im, Grow(heart, 4.0f), Lit(C, 44.0f, Hex(0xf0c850), 0.7f), Hex(0x2a1a04));
    const Rgba quarters[] = {Hex(0x3a78ff), Hex(0xff4030), Hex(0x36c45a), Hex(0xf6f0ff)};
    // Each box is 20 pixels to a side from its centre, so the four meet at x 64 and y 64 without
    // overlapping and together cover the heart. The order must match quarters.
    const Vec corners[] = {{44, 44}, {84, 44}, {44, 84}, {84, 84}};
    for (int i = 0; i < 4; ++i) {
        Draw(im, Intersect(heart, Box(corners[i], 20.0f, 20.0f)),
             Lit(corners[i], 30.0f, quarters[i], 0.6f));
    }
    // The gold bars lie over the lines where the quarters meet and hide the seams.
    Draw(im, Intersect(heart, Union(Box({64, 64}, 1.2f, 40.0f), Box({64, 64}, 40.0f, 1.2f))),
         Solid(Hex(0xf0c850)));
    Draw(im, Polygon({{64, 52}, {74, 64}, {64, 78}, {54, 64}}),
         Lit({62, 62}, 12.0f, Hex(0xe8f4ff), 1.0f));
    Sparkle(im, {40, 40}, 7.0f);
    Sparkle(im, {88, 76}, 5.0f, 0.8f);
}

// 10 Emerald of Wisdom: a step-cut emerald in a claw setting, with a halo of diamonds.
void EmeraldOfWisdom(Image& im) {
    // Corners run clockwise from the left end of the top edge. Both octagons use the same order,
    // so equal indices face each other and can be joined into facets.
    const auto octagon = [](float hw, float hh, float cut) {
        return std::vector<Vec>{{64 - hw + cut, 64 - hh}, {64 + hw - cut, 64 - hh},
                                {64 + hw, 64 - hh + cut}, {64 + hw, 64 + hh - cut},
                                {64 + hw - cut, 64 + hh}, {64 - hw + cut, 64 + hh},
                                {64 - hw, 64 + hh - cut}, {64 - hw, 64 - hh + cut}};
    };
    const std::vector<Vec> outer = octagon(28.0f, 36.0f, 11.0f);
    const std::vector<Vec> table = octagon(15.0f, 22.0f, 6.0f);
    for (int i = 0; i < 8; ++i) {
        const Vec at = C + Rotate({0.0f, -47.0f}, 45.0f * static_cast<float>(i) + 22.5f);
        Draw(im, Star(at, 4, 5.5f, 1.6f), Solid({1, 1, 1, 0.9f}));
    }
    Outlined(im, Grow(Polygon(outer), 4.0f), Lit(C, 44.0f, Hex(0xe6b640), 0.7f), Hex(0x2a1c04));
    Draw(im, Polygon(outer), Solid(Hex(0x1f9a4e)));
    // One brightness per facet, clockwise from the top edge: the upper left cut, index 7, is
    // brightest at 1.5 and the lower right cut, index 3, darkest at 0.7, which puts the light at
    // the top left.
    const float shades[] = {1.35f, 1.1f, 0.8f, 0.7f, 0.75f, 0.9f, 1.2f, 1.5f};
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        Draw(im, Polygon({outer[i], outer[j], table[j], table[i]}),
             Solid(Scale(Hex(0x2fc46a), shades[i])));
    }
    Draw(im, Polygon(table), Linear({50, 42}, Hex(0x8cf5b0), {78, 86}, Hex(0x1c8a46)));
    for (const Vec claw : {outer[0], outer[2], outer[4], outer[6]}) {
        Draw(im, Circle(claw, 4.0f), Lit(claw, 4.0f, Hex(0xf0c850), 0.9f));
    }
    Sparkle(im, {56, 50}, 8.0f);
}

// 11 Axis of Total Unity: a radiant orb on a golden axis, circled by two orbits of gems.
void AxisOfTotalUnity(Image& im) {
    // Both stars fade to zero alpha at the radius of their points, so the rays dissolve instead of
    // ending in a hard edge.
    Draw(im, Star(C, 12, 60.0f, 26.0f, 7.5f),
         Radial(C, 60.0f, Hex(0xfff2b0, 0.9f), Hex(0xffb040, 0.0f)));
    Draw(im, Star(C, 8, 52.0f, 18.0f), Radial(C, 52.0f, Hex(0xffffff, 0.9f), Hex(0xffe080, 0.0f)));
    // The tips stop at y 2 and y 126, leaving just the two pixels the outline needs inside the
    // image.
    const Shape axis = Union(
        Capsule({64, 10}, {64, 118}, 4.0f),
        Union(Polygon({{64, 2}, {71, 14}, {57, 14}}), Polygon({{64, 126}, {71, 114}, {57, 114}})));
    Outlined(im, axis, Lit(C, 60.0f, Hex(0xe9b83a), 0.6f), Hex(0x3a2404), 2.0f);
    // Subtracting a smaller ellipse with the same tilt leaves a band 4 pixels wide at the long
    // ends and 3 at the short ones. Both tilts must change together, or the band becomes uneven.
    const Shape orbitA = Subtract(Ellipse(C, 46.0f, 15.0f, 28.0f), Ellipse(C, 42.0f, 12.0f, 28.0f));
    const Shape orbitB =
        Subtract(Ellipse(C, 46.0f, 15.0f, -28.0f), Ellipse(C, 42.0f, 12.0f, -28.0f));
    Draw(im, Grow(orbitA, 1.0f), Solid(Hex(0x102040)));
    Draw(im, orbitA, Solid(Hex(0x50e0ff)));
    Draw(im, Grow(orbitB, 1.0f), Solid(Hex(0x401030)));
    Draw(im, orbitB, Solid(Hex(0xff60d0)));
    // From here the orb covers the middle of the axis and both orbits, so they appear to pass
    // behind it.
    DrawGlow(im, Circle(C, 20.0f), Hex(0xffffff), 12.0f, 0.8f);
    Outlined(
        im, Circle(C, 20.0f),
        [](Vec p) {
            // A rainbow sphere: the hue turns around the centre, lit from the top left.
            const float angle = std::atan2(p.y - C.y, p.x - C.x) / (2.0f * Pi) + 0.5f;
            // The angle runs from 0 to 1 round the centre, and the cosines repeat after 1, so no
            // seam shows on the left where it jumps. Directly right of the centre it is 0.5,
            // giving about (0, 0.74, 0.77), a teal, before white is mixed in.
            const Rgba hue{0.5f + 0.5f * std::cos(2 * Pi * angle),
                           0.5f + 0.5f * std::cos(2 * Pi * (angle - 0.33f)),
                           0.5f + 0.5f * std::cos(2 * Pi * (angle - 0.66f)), 1.0f};
            return Lit(C, 20.0f, Mix(hue, {1, 1, 1, 1}, 0.35f), 0.9f)(p);
        },
        Hex(0x302010), 2.0f);
    // Distance 44 is the middle of each band, between 42 and 46, and the angles repeat the orbits'
    // tilts. Changing an orbit means moving its gems too.
    const Vec gems[] = {C + Rotate({-44.0f, 0.0f}, 28.0f), C + Rotate({44.0f, 0.0f}, 28.0f),
                        C + Rotate({-44.0f, 0.0f}, -28.0f), C + Rotate({44.0f, 0.0f}, -28.0f)};
    const Rgba gemColours[] = {Hex(0xff4040), Hex(0x40ff80), Hex(0x4080ff), Hex(0xffd040)};
    for (int i = 0; i < 4; ++i) {
        Outlined(im, Circle(gems[i], 6.0f), Lit(gems[i], 6.0f, gemColours[i], 0.9f), Hex(0x101010),
                 1.5f);
    }
    Sparkle(im, {50, 52}, 9.0f);
}

}  // namespace

void AddRelics(std::vector<Sprite>& sprites) {
    using Painter = void (*)(Image&);
    // The position in this table is the relic's level and the number in its sprite names, so
    // reordering changes which picture a name shows. The loop's bound of 12 must match the number
    // of entries.
    const Painter painters[] = {LunarOre,           EnchantedCopper, DragonsEye,
                                JungleReceptacle,   SilverTear,      FieryLight,
                                StoneOfDesolation,  SealOfTime,      KeyOfTheAncients,
                                HeartOfTheElements, EmeraldOfWisdom, AxisOfTotalUnity};
    for (int level = 0; level < 12; ++level) {
        Image relic(Size, Size);
        painters[level](relic);
        char name[32];
        std::snprintf(name, sizeof name, "Items_Glow_%02d", level);
        // The glow grows with the level, as the relics do.
        Image glow = SilhouetteGlow(relic, 14.0f + static_cast<float>(level), 1.6f);
        sprites.push_back({name, std::move(glow)});
        std::snprintf(name, sizeof name, "Items_%03d", level);
        // The relic is moved away only now, because the glow had to be made from its pixels first.
        // Each level thus adds two sprites, glow then relic, such as Items_Glow_07 and Items_007.
        sprites.push_back({name, std::move(relic)});
    }
}

}  // namespace Art
