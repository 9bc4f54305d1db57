// The interface kit: panels, buttons, booster icons, the sound switch, the header plaque, the
// message bubble, the tutorial's speech panel and finger, and the pieces of the reward and
// leaderboard popups, the shop's titles, icons and buttons, the home screen's logo and the
// continue countdown's ring and bar. Carved stone with jade and old gold, in the board's light.
// Every piece is drawn at twice the 540 × 960 reference, so one atlas pixel is half a canvas
// unit (the flat leaderboard rows at the reference size); each piece is one function, added to
// the list at the end.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/Art.h"
#include "tools/art/Lettering.h"

namespace Art {
namespace {

constexpr float Pi = 3.14159265358979f;

// ---- palette --------------------------------------------------------------------------------

const Rgba Outline = Hex(0x0a1113);
const Rgba StoneLight = Hex(0x4d5f66);
const Rgba StoneDark = Hex(0x1f2a2f);
const Rgba GoldLight = Hex(0xf6dc8c);
const Rgba Gold = Hex(0xc99a3e);
const Rgba GoldDark = Hex(0x6e4a17);
const Rgba JadeLight = Hex(0x7fe0a8);
const Rgba Jade = Hex(0x2f9e68);
const Rgba JadeDark = Hex(0x145238);
const Rgba Ember = Hex(0xff9a3c);
const Rgba Ivory = Hex(0xfbf3dc);

Vec Centre(const Image& im) {
    return {im.Width() * 0.5f, im.Height() * 0.5f};
}

// A slab of the given half size: dark outline, a bevel lit from the top, a face with a
// vertical gradient.
void Slab(Image& im, Vec c, float hw, float hh, float corner, Rgba top, Rgba bottom,
          float rim = 3.0f) {
    const Shape body = Box(c, hw, hh, corner);
    Draw(im, Grow(body, rim), Solid(Outline));
    Draw(im, body, Linear({0, c.y - hh}, top, {0, c.y + hh}, bottom));
    // Upper bevel light and lower shade.
    Draw(im, Subtract(body, Box(c + Vec{0, 4}, hw, hh, corner)), Solid(Hex(0xffffff, 0.28f)));
    Draw(im, Subtract(body, Box(c - Vec{0, 5}, hw, hh, corner)), Solid(Hex(0x000000, 0.35f)));
}

// An old-gold frame line inside a slab.
void GoldRim(Image& im, Vec c, float hw, float hh, float corner, float width) {
    const Shape outer = Box(c, hw, hh, corner);
    const Shape inner = Box(c, hw - width, hh - width, std::max(corner - width, 1.0f));
    Draw(im, Subtract(outer, inner), Linear({0, c.y - hh}, GoldLight, {0, c.y + hh}, GoldDark));
}

// A small cut gem, for corners.
void Gem(Image& im, Vec at, float r, Rgba colour) {
    Draw(im, Circle(at, r + 2.0f), Solid(Outline));
    Draw(im, Circle(at, r), Lit(at, r, colour, 0.9f));
}

// Stone speckles, as on the board's cells.
void Speckle(Image& im, Vec c, float hw, float hh, std::uint32_t seed, int count) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const Vec at{random.Range(c.x - hw, c.x + hw), random.Range(c.y - hh, c.y + hh)};
        Draw(im, Circle(at, random.Range(0.8f, 2.0f)), Solid(Hex(0x8aa0a8, 0.22f)));
    }
}

// A round stone button face: rim, dish and a soft light.
void RoundFace(Image& im, Vec c, float r, Rgba face, Rgba ring) {
    Draw(im, Circle(c + Vec{0, 5}, r + 3), Solid(Hex(0x000000, 0.45f)), 1.0f, 6.0f);
    Draw(im, Circle(c, r + 3), Solid(Outline));
    Draw(im, Circle(c, r),
         Linear({0, c.y - r}, Scale(ring, 1.35f), {0, c.y + r}, Scale(ring, 0.5f)));
    Draw(im, Circle(c, r * 0.84f), Lit(c, r * 0.84f, face, 0.25f));
    Draw(im, Ring(c, r * 0.84f, 2.0f), Solid(Hex(0x000000, 0.35f)));
}

// ---- panels ---------------------------------------------------------------------------------

// The popup frame: a carved slab with a gold rim and jade corner gems.
Image Panel() {
    Image im(640, 440);
    const Vec c = Centre(im);
    Slab(im, c, 310, 210, 34, Hex(0x33444b), Hex(0x161f23), 4.0f);
    GoldRim(im, c, 296, 196, 26, 5);
    Draw(im, Box(c, 284, 184, 20), Solid(Hex(0x0b1214, 0.35f)));
    Speckle(im, c, 270, 170, 31, 140);
    for (const Vec corner : {Vec{44, 44}, Vec{596, 44}, Vec{44, 396}, Vec{596, 396}}) {
        Gem(im, corner, 10, Jade);
    }
    return im;
}

// A low dark plate for lists and small boxes.
Image PanelDark() {
    Image im(480, 160);
    const Vec c = Centre(im);
    Slab(im, c, 232, 72, 26, Hex(0x26343a), Hex(0x121a1d));
    Speckle(im, c, 220, 60, 37, 60);
    return im;
}

// ---- buttons --------------------------------------------------------------------------------

Image WideButton(Rgba light, Rgba dark, Rgba rim) {
    Image im(400, 128);
    const Vec c = Centre(im);
    Draw(im, Box(c + Vec{0, 6}, 192, 54, 30), Solid(Hex(0x000000, 0.45f)), 1.0f, 6.0f);
    Slab(im, c, 190, 52, 30, light, dark, 3.5f);
    Draw(im, Subtract(Box(c, 190, 52, 30), Box(c, 184, 46, 26)), Solid(WithAlpha(rim, 0.85f)));
    // A glossy upper half.
    Draw(im, Intersect(Box(c, 180, 42, 24), Box(c - Vec{0, 26}, 200, 22)),
         Solid(Hex(0xffffff, 0.12f)));
    return im;
}

Image ButtonPrimary() {
    return WideButton(JadeLight, JadeDark, GoldLight);
}

Image ButtonSecondary() {
    return WideButton(Hex(0xd9b26a), Hex(0x7a5320), GoldLight);
}

Image ButtonDisabled() {
    return WideButton(Hex(0x7a8488), Hex(0x3a4246), Hex(0x9aa4a8));
}

Image ButtonClose() {
    Image im(96, 96);
    const Vec c = Centre(im);
    RoundFace(im, c, 40, Hex(0xb8432e), Gold);
    const float a = 15.0f;
    const Shape cross = Union(Capsule(c + Vec{-a, -a}, c + Vec{a, a}, 5.5f),
                              Capsule(c + Vec{-a, a}, c + Vec{a, -a}, 5.5f));
    Draw(im, Grow(cross, 2.0f), Solid(Hex(0x3a0e08, 0.8f)));
    Draw(im, cross, Solid(Ivory));
    return im;
}

// The round base of a booster button; the icon sits on it.
Image BoosterButton() {
    Image im(200, 200);
    const Vec c = Centre(im);
    RoundFace(im, c, 88, Hex(0x3d5057), Gold);
    Speckle(im, c, 50, 50, 41, 40);
    return im;
}

// The red-rimmed base of the Cancel button.
Image CancelButton() {
    Image im(200, 200);
    const Vec c = Centre(im);
    RoundFace(im, c, 88, Hex(0x5a2a24), Hex(0xd0603c));
    return im;
}

// ---- icons (128 px, drawn light on the stone) ------------------------------------------------

void IconShadow(Image& im, const Shape& shape) {
    Draw(im, Grow(shape, 4.0f), Solid(Hex(0x000000, 0.55f)), 1.0f, 3.0f);
}

// A curved arrow turning back to the left.
Image IconUndo() {
    Image im(128, 128);
    const Vec c{68, 70};
    const Shape arc =
        Subtract(Intersect(Circle(c, 38), Box(c + Vec{0, -2}, 60, 60)), Circle(c, 22));
    const Shape cut = Polygon({c, c + Vec{-70, 10}, c + Vec{-70, 70}, c + Vec{0, 70}});
    const Shape body = Subtract(arc, cut);
    const Shape head = Polygon({{14, 66}, {46, 38}, {50, 92}});
    const Shape icon = Union(body, head);
    IconShadow(im, icon);
    Draw(im, icon, Linear({0, 30}, Ivory, {0, 110}, GoldLight));
    return im;
}

// A cracked stone under a falling hammer blow: a burst with a crack.
Image IconDestroy() {
    Image im(128, 128);
    const Vec c{64, 68};
    const Shape burst = Star(c, 8, 48, 26, 12.0f);
    IconShadow(im, burst);
    Draw(im, burst, Linear({0, 20}, Hex(0xffd27a), {0, 116}, Ember));
    const Shape crack = Union(Union(Capsule(c + Vec{-6, -22}, c + Vec{4, -4}, 3.0f),
                                    Capsule(c + Vec{4, -4}, c + Vec{-4, 10}, 3.0f)),
                              Capsule(c + Vec{-4, 10}, c + Vec{8, 26}, 3.0f));
    Draw(im, crack, Solid(Hex(0x5a1c08)));
    Draw(im, Circle(c, 14), Solid(Hex(0xffffff, 0.25f)), 1.0f, 8.0f);
    return im;
}

// A jade arrow rising over a spark.
Image IconUpgrade() {
    Image im(128, 128);
    const Shape arrow =
        Polygon({{64, 10}, {108, 58}, {82, 58}, {82, 112}, {46, 112}, {46, 58}, {20, 58}});
    IconShadow(im, arrow);
    Draw(im, arrow, Linear({0, 10}, Hex(0xc8ffe0), {0, 112}, Jade));
    Draw(im, Star({98, 92}, 4, 16, 4), Solid(GoldLight));
    return im;
}

// A cross for abandoning a pending booster.
Image IconCancel() {
    Image im(128, 128);
    const Vec c = Centre(im);
    const float a = 30.0f;
    const Shape cross = Union(Capsule(c + Vec{-a, -a}, c + Vec{a, a}, 10.0f),
                              Capsule(c + Vec{-a, a}, c + Vec{a, -a}, 10.0f));
    IconShadow(im, cross);
    Draw(im, cross, Linear({0, 20}, Ivory, {0, 108}, Hex(0xf2b0a0)));
    return im;
}

// The mark that a video will be offered: a play triangle in a rounded frame.
Image IconPlay() {
    Image im(72, 72);
    const Vec c = Centre(im);
    Draw(im, Box(c, 32, 25, 9), Solid(Outline));
    Draw(im, Box(c, 29, 22, 7), Linear({0, 12}, Hex(0xff7a5a), {0, 60}, Hex(0xb8281a)));
    Draw(im, Polygon({c + Vec{-8, -12}, c + Vec{13, 0}, c + Vec{-8, 12}}), Solid(Ivory));
    return im;
}

// The round badge that carries a booster's count.
Image Badge() {
    Image im(76, 76);
    const Vec c = Centre(im);
    Draw(im, Circle(c, 34), Solid(Outline));
    Draw(im, Circle(c, 31), Linear({0, 8}, GoldLight, {0, 68}, GoldDark));
    Draw(im, Circle(c, 25), Linear({0, 12}, Hex(0x223036), {0, 64}, Hex(0x0e1618)));
    return im;
}

// ---- sound switch ----------------------------------------------------------------------------

Shape Speaker(Vec c) {
    return Union(Box(c + Vec{-16, 0}, 8, 11, 2),
                 Polygon({c + Vec{-12, -11}, c + Vec{4, -25}, c + Vec{4, 25}, c + Vec{-12, 11}}));
}

Image SoundOn() {
    Image im(112, 112);
    const Vec c = Centre(im);
    RoundFace(im, c, 48, Hex(0x2a6a4e), Gold);
    const Vec s = c + Vec{-4, 0};
    Shape icon = Speaker(s);
    for (const float r : {16.0f, 28.0f}) {
        icon = Union(icon, Intersect(Ring(s + Vec{6, 0}, r, 3.0f), Box(s + Vec{6 + r, 0}, r, r)));
    }
    IconShadow(im, icon);
    Draw(im, icon, Solid(Ivory));
    return im;
}

Image SoundOff() {
    Image im(112, 112);
    const Vec c = Centre(im);
    RoundFace(im, c, 48, Hex(0x4a4f52), Hex(0x8a8f92));
    const Vec s = c + Vec{-8, 0};
    const Shape icon = Union(Speaker(s), Union(Capsule(s + Vec{14, -10}, s + Vec{32, 10}, 3.5f),
                                               Capsule(s + Vec{14, 10}, s + Vec{32, -10}, 3.5f)));
    IconShadow(im, icon);
    Draw(im, icon, Solid(Hex(0xd8d2c4)));
    return im;
}

// ---- motion switch ---------------------------------------------------------------------------

// A ball speeding right with three trails behind it; off, the ball rests on the ground.
Image MotionOn() {
    Image im(112, 112);
    const Vec c = Centre(im);
    RoundFace(im, c, 48, Hex(0x2a6a4e), Gold);
    Shape icon = Circle(c + Vec{16, 0}, 11);
    icon = Union(icon, Capsule(c + Vec{-24, -13}, c + Vec{-2, -13}, 3.5f));
    icon = Union(icon, Capsule(c + Vec{-30, 0}, c + Vec{-6, 0}, 3.5f));
    icon = Union(icon, Capsule(c + Vec{-24, 13}, c + Vec{-2, 13}, 3.5f));
    IconShadow(im, icon);
    Draw(im, icon, Solid(Ivory));
    return im;
}

Image MotionOff() {
    Image im(112, 112);
    const Vec c = Centre(im);
    RoundFace(im, c, 48, Hex(0x4a4f52), Hex(0x8a8f92));
    const Shape icon =
        Union(Circle(c + Vec{0, -4}, 11), Capsule(c + Vec{-22, 14}, c + Vec{22, 14}, 3.5f));
    IconShadow(im, icon);
    Draw(im, icon, Solid(Hex(0xd8d2c4)));
    return im;
}

// ---- header, crown and medallion -------------------------------------------------------------

Image Crown() {
    Image im(128, 96);
    const Shape crown =
        Polygon({{14, 80}, {8, 26}, {38, 50}, {64, 12}, {90, 50}, {120, 26}, {114, 80}});
    Draw(im, Grow(crown, 3.0f), Solid(Outline));
    Draw(im, crown, Linear({0, 12}, GoldLight, {0, 80}, GoldDark));
    Draw(im, Box({64, 76}, 50, 6, 2), Solid(Hex(0x8a5e1c)));
    Gem(im, {64, 54}, 7, Hex(0xe04848));
    Gem(im, {36, 64}, 5, Jade);
    Gem(im, {92, 64}, 5, Jade);
    for (const Vec tip : {Vec{8, 26}, Vec{64, 12}, Vec{120, 26}}) {
        Gem(im, tip, 5, GoldLight);
    }
    return im;
}

// The plaque that carries the score at the top of the game screen.
Image ScoreHeader() {
    Image im(560, 150);
    const Vec c = Centre(im);
    // Wings on both sides.
    for (const float side : {-1.0f, 1.0f}) {
        const Shape wing =
            Polygon({c + Vec{side * 200, -34}, c + Vec{side * 272, -16}, c + Vec{side * 258, 0},
                     c + Vec{side * 272, 16}, c + Vec{side * 200, 34}});
        Draw(im, Grow(wing, 3.0f), Solid(Outline));
        Draw(im, wing, Linear({0, c.y - 34}, Gold, {0, c.y + 34}, GoldDark));
    }
    Slab(im, c, 214, 56, 28, Hex(0x34464d), Hex(0x141c20), 3.5f);
    GoldRim(im, c, 206, 48, 22, 4);
    Draw(im, Box(c, 190, 36, 16), Solid(Hex(0x060b0c, 0.55f)));
    Gem(im, c + Vec{-206, 0}, 8, Jade);
    Gem(im, c + Vec{206, 0}, 8, Jade);
    return im;
}

// The ring behind the best artifact in the header.
Image Medallion() {
    Image im(200, 200);
    const Vec c = Centre(im);
    Draw(im, Circle(c, 92), Radial(c, 92, Hex(0x2d5a50, 0.9f), Hex(0x0d1a1c, 0.9f)));
    Draw(im, Ring(c, 90, 7), Linear({0, 0}, GoldLight, {0, 200}, GoldDark));
    Draw(im, Ring(c, 90, 11), Solid(Hex(0x000000, 0.25f)));
    for (int i = 0; i < 8; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / 8.0f;
        Gem(im, c + Vec{std::cos(angle) * 90, std::sin(angle) * 90}, 4.5f, JadeLight);
    }
    return im;
}

// ---- message and tutorial ----------------------------------------------------------------------

Image MessageBubble() {
    Image im(880, 260);
    const Vec c = Centre(im);
    Draw(im, Box(c + Vec{0, 8}, 426, 116, 50), Solid(Hex(0x000000, 0.5f)), 1.0f, 10.0f);
    Slab(im, c, 420, 110, 50, Hex(0x3a4c52), Hex(0x192226), 4.0f);
    GoldRim(im, c, 410, 100, 42, 4);
    Draw(im, Circle(c + Vec{-360, 0}, 30), Solid(Outline));
    Draw(im, Circle(c + Vec{-360, 0}, 27), Lit(c + Vec{-360, 0}, 27, Ember, 0.6f));
    Draw(im, Box(c + Vec{-360, -6}, 4, 13, 3), Solid(Ivory));
    Draw(im, Circle(c + Vec{-360, 15}, 4.5f), Solid(Ivory));
    return im;
}

// The tutorial's speech panel: an ivory parchment plate with a gold rim and a tail on top.
Image SpeechPanel() {
    Image im(960, 240);
    const Vec c{480, 130};
    const Shape plate = Box(c, 460, 96, 40);
    const Shape tail = Polygon({{430, 36}, {480, 4}, {530, 36}});
    const Shape body = Union(plate, tail);
    Draw(im, Grow(body, 10), Solid(Hex(0x000000, 0.35f)), 1.0f, 10.0f);
    Draw(im, Grow(body, 4), Solid(GoldDark));
    Draw(im, body, Linear({0, 10}, Hex(0xfff8e4), {0, 230}, Hex(0xe9d6a8)));
    Draw(im, Subtract(plate, Box(c, 452, 88, 34)), Solid(WithAlpha(Gold, 0.8f)));
    Random random(53);
    for (int i = 0; i < 90; ++i) {
        const Vec at{random.Range(40, 920), random.Range(50, 210)};
        Draw(im, Circle(at, random.Range(1.0f, 3.0f)), Solid(Hex(0xb89858, 0.12f)));
    }
    return im;
}

// The same parchment upright, for the column beside the board on wide screens; its tail points
// left at the board.
Image SpeechPanelTall() {
    Image im(360, 580);
    const Vec c{196, 290};
    const Shape plate = Box(c, 150, 270, 36);
    const Shape tail = Polygon({{50, 250}, {14, 290}, {50, 330}});
    const Shape body = Union(plate, tail);
    Draw(im, Grow(body, 10), Solid(Hex(0x000000, 0.35f)), 1.0f, 10.0f);
    Draw(im, Grow(body, 4), Solid(GoldDark));
    Draw(im, body, Linear({0, 20}, Hex(0xfff8e4), {0, 560}, Hex(0xe9d6a8)));
    Draw(im, Subtract(plate, Box(c, 142, 262, 30)), Solid(WithAlpha(Gold, 0.8f)));
    Random random(59);
    for (int i = 0; i < 70; ++i) {
        const Vec at{random.Range(60, 330), random.Range(36, 544)};
        Draw(im, Circle(at, random.Range(1.0f, 3.0f)), Solid(Hex(0xb89858, 0.12f)));
    }
    return im;
}

// A pointing hand, finger up; its pivot is the fingertip.
Image Finger() {
    Image im(160, 200);
    const Rgba skin = Hex(0xf7d2b0);
    const Shape finger = Capsule({64, 26}, {64, 104}, 15);
    const Shape palm = Box({80, 138}, 46, 44, 24);
    Shape knuckles = palm;
    for (const float x : {92.0f, 116.0f}) {
        knuckles = Union(knuckles, Capsule({x, 104}, {x, 130}, 13));
    }
    const Shape thumb = Capsule({38, 132}, {20, 104}, 13);
    const Shape cuff = Box({84, 186}, 42, 12, 5);
    const Shape hand = Union(Union(finger, knuckles), thumb);
    Draw(im, Grow(Union(hand, cuff), 4.0f), Solid(Hex(0x3a2418)));
    Draw(im, hand, Lit({70, 110}, 90, skin, 0.3f));
    Draw(im, cuff, Linear({0, 174}, Hex(0x3bb07a), {0, 198}, JadeDark));
    Draw(im, Ellipse({64, 32}, 8, 6), Solid(Hex(0xffffff, 0.5f)));
    return im;
}

// ---- reward and leaderboard ---------------------------------------------------------------

// The dimmed backdrop behind a popup opened from home: dark glass, clearer in the middle.
Image Backdrop() {
    Image im(32, 56);
    const Vec c = Centre(im);
    Draw(im, Box(c, 16, 28), Radial(c, 32, Hex(0x0b1a1c, 0.62f), Hex(0x020607, 0.9f)), 1.0f, 0.0f);
    return im;
}

// A bank of fog for the popups opened from the win screen: soft puffs, denser at the bottom.
Image Fog() {
    Image im(256, 128);
    Random random(71);
    for (int i = 0; i < 46; ++i) {
        const Vec at{random.Range(10, 246), random.Range(30, 125)};
        const float r = random.Range(18, 43);
        Draw(im, Circle(at, r), Radial(at, r, Hex(0xd8efe4, 0.16f), Hex(0xd8efe4, 0.0f)));
    }
    Draw(im, Box({128, 118}, 128, 10),
         Linear({0, 108}, Hex(0xd8efe4, 0.0f), {0, 128}, Hex(0xd8efe4, 0.35f)));
    return im;
}

// Rays of light behind a reward's artifact or score.
Image Rays() {
    Image im(256, 256);
    const Vec c = Centre(im);
    for (int i = 0; i < 16; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 16.0f;
        const float w = 0.09f;
        const Shape ray = Polygon({c, c + Vec{std::cos(a - w) * 128, std::sin(a - w) * 128},
                                   c + Vec{std::cos(a + w) * 128, std::sin(a + w) * 128}});
        Draw(im, ray, Radial(c, 128, Hex(0xffe7a0, 0.55f), Hex(0xffe7a0, 0.0f)));
    }
    Draw(im, Circle(c, 75), Radial(c, 75, Hex(0xfff3c8, 0.5f), Hex(0xfff3c8, 0.0f)));
    return im;
}

// The gold banner that carries a popup's title.
Image Ribbon() {
    Image im(720, 150);
    const Vec c = Centre(im);
    for (const float side : {-1.0f, 1.0f}) {
        const Shape tail =
            Polygon({c + Vec{side * 250, -26}, c + Vec{side * 352, -20}, c + Vec{side * 318, 14},
                     c + Vec{side * 352, 48}, c + Vec{side * 250, 48}});
        Draw(im, Grow(tail, 3.0f), Solid(Outline));
        Draw(im, tail, Linear({0, c.y - 26}, Gold, {0, c.y + 48}, GoldDark));
    }
    const Shape band = Box(c - Vec{0, 6}, 280, 46, 10);
    Draw(im, Box(c + Vec{0, 2}, 284, 48, 12), Solid(Hex(0x000000, 0.4f)), 1.0f, 6.0f);
    Draw(im, Grow(band, 3.5f), Solid(Outline));
    Draw(im, band, Linear({0, c.y - 52}, GoldLight, {0, c.y + 40}, Hex(0x9a6a24)));
    Draw(im, Subtract(band, Box(c - Vec{0, 6}, 272, 38, 7)), Solid(Hex(0xfff0b8, 0.55f)));
    return im;
}

// A thin gold line with a jade gem: stands between two reward rows.
Image Separator() {
    Image im(320, 32);
    const Vec c = Centre(im);
    Draw(im, Capsule(c + Vec{-150, 0}, c + Vec{150, 0}, 2.0f),
         Linear({0, 0}, Hex(0xc99a3e, 0.0f), {160, 0}, GoldLight));
    Draw(im, Capsule(c + Vec{0, 0}, c + Vec{150, 0}, 2.0f),
         Linear({160, 0}, GoldLight, {320, 0}, Hex(0xc99a3e, 0.0f)));
    Draw(im, Box(c, 9, 9, 2, 45), Solid(Outline));
    Draw(im, Box(c, 6, 6, 1, 45), Lit(c, 7, Jade, 0.9f));
    return im;
}

// One leaderboard row: a low stone plate; the player's own row is lit jade. Drawn at the
// reference size (one pixel a canvas unit): a flat plate loses nothing by it.
Image Row(Rgba top, Rgba bottom, Rgba rim) {
    Image im(470, 50);
    const Vec c = Centre(im);
    Slab(im, c, 230, 21, 10, top, bottom, 2.0f);
    Draw(im, Subtract(Box(c, 230, 21, 10), Box(c, 228, 19, 8)), Solid(WithAlpha(rim, 0.6f)));
    return im;
}

Image RowPlain() {
    return Row(Hex(0x2a393f), Hex(0x131b1e), Gold);
}

Image RowPlayer() {
    return Row(Hex(0x2f7a58), Hex(0x103626), GoldLight);
}

// The sunken field the player types their name into.
Image NameField() {
    Image im(440, 72);
    const Vec c = Centre(im);
    Draw(im, Box(c, 218, 34, 14), Solid(Outline));
    Draw(im, Box(c, 215, 31, 12), Linear({0, 4}, Hex(0xd9c9a0), {0, 68}, Hex(0xfbf3dc)));
    Draw(im, Subtract(Box(c, 215, 31, 12), Box(c + Vec{0, 4}, 215, 31, 12)),
         Solid(Hex(0x000000, 0.25f)));
    return im;
}

// A soft round mote for the popups' particles; tinted by them.
Image Mote() {
    Image im(32, 32);
    const Vec c = Centre(im);
    Draw(im, Circle(c, 15), Radial(c, 15, Hex(0xffffff, 1.0f), Hex(0xffffff, 0.0f)));
    return im;
}

// ---- the shop: titles, icons and buttons named as the shop's rows name them -----------------

// A picture laid over another, its top left corner at the given pixel.
void Stamp(Image& im, const Image& piece, Vec topLeft) {
    for (int y = 0; y < piece.Height(); ++y) {
        for (int x = 0; x < piece.Width(); ++x) {
            const int px = static_cast<int>(topLeft.x) + x;
            const int py = static_cast<int>(topLeft.y) + y;
            if (px >= 0 && py >= 0 && px < im.Width() && py < im.Height()) {
                const Rgba c = piece.At(x, y);
                im.Blend(px, py, WithAlpha(c, 1.0f), c.a);
            }
        }
    }
}

// A row's title: gold capitals on a dark outline.
Image ShopTitle(const std::string& text) {
    Image im(500, 96);
    Letter(im, text, Centre(im), 52.0f, Linear({0, 28}, Hex(0xfff0b0), {0, 92}, Gold),
           Hex(0x2a1606), 5.0f);
    return im;
}

// An offer's picture: the booster's icon on a jade stone.
Image ShopIcon(const Image& icon) {
    Image im(168, 168);
    const Vec c = Centre(im);
    RoundFace(im, c, 74, Hex(0x2d6b50), Gold);
    Draw(im, Circle(c, 60), Radial(c, 60, Hex(0xb8ffd8, 0.35f), Hex(0xb8ffd8, 0.0f)));
    Stamp(im, icon, c - Vec{icon.Width() * 0.5f, icon.Height() * 0.5f});
    return im;
}

// The continue offer's mark: a play triangle inside an arrow that comes round again.
Image IconContinue() {
    Image im(128, 128);
    const Vec c = Centre(im);
    const Shape loop = Subtract(Ring(c, 40, 9), Polygon({c, c + Vec{-60, -70}, c + Vec{10, -70}}));
    const Shape head = Polygon({c + Vec{-46, -50}, c + Vec{-6, -54}, c + Vec{-30, -20}});
    const Shape play = Polygon({c + Vec{-12, -20}, c + Vec{22, 0}, c + Vec{-12, 20}});
    const Shape icon = Union(Union(loop, head), play);
    IconShadow(im, icon);
    Draw(im, icon, Linear({0, 20}, Ivory, {0, 110}, GoldLight));
    return im;
}

// The video offer's button: a play mark and "WATCH" on jade, or on grey stone when no video
// can be shown.
Image ShopVideoButton(bool isEnabled) {
    Image im = isEnabled ? WideButton(JadeLight, JadeDark, GoldLight)
                         : WideButton(Hex(0x7a8488), Hex(0x3a4246), Hex(0x9aa4a8));
    const Vec c = Centre(im);
    Image mark = IconPlay();
    Stamp(im, mark, c + Vec{-150, -36});
    Letter(im, "WATCH", c + Vec{30, 0}, 50.0f, Solid(isEnabled ? Ivory : Hex(0xc8cdd0)),
           isEnabled ? Hex(0x0c2a1c) : Hex(0x23292c), 3.0f);
    return im;
}

// The exchange offer's small button; its caption is a label.
Image ShopSmallButton(bool isEnabled) {
    Image im(240, 128);
    const Vec c = Centre(im);
    const Rgba light = isEnabled ? Hex(0xd9b26a) : Hex(0x7a8488);
    const Rgba dark = isEnabled ? Hex(0x7a5320) : Hex(0x3a4246);
    Draw(im, Box(c + Vec{0, 6}, 112, 54, 28), Solid(Hex(0x000000, 0.45f)), 1.0f, 6.0f);
    Slab(im, c, 110, 52, 28, light, dark, 3.5f);
    Draw(im, Subtract(Box(c, 110, 52, 28), Box(c, 104, 46, 24)),
         Solid(WithAlpha(isEnabled ? GoldLight : Hex(0x9aa4a8), 0.85f)));
    Draw(im, Intersect(Box(c, 100, 42, 22), Box(c - Vec{0, 26}, 120, 22)),
         Solid(Hex(0xffffff, 0.12f)));
    return im;
}

// ---- home, win and continue ------------------------------------------------------------------

// The game's name over the home screen.
Image Logo() {
    Image im(900, 200);
    const Vec c = Centre(im);
    Draw(im, Ellipse(c, 420, 70), Radial(c, 420, Hex(0x7fe0a8, 0.22f), Hex(0x7fe0a8, 0.0f)));
    Letter(im, "PELLUCORVA", c, 118.0f, Linear({0, 40}, Hex(0xfff4c4), {0, 150}, Hex(0xc48a2e)),
           Hex(0x1a0e04), 7.0f);
    return im;
}

// The ring around the continue countdown's digits.
Image TimerRing() {
    Image im(280, 280);
    const Vec c = Centre(im);
    Draw(im, Circle(c + Vec{0, 6}, 128), Solid(Hex(0x000000, 0.45f)), 1.0f, 8.0f);
    Draw(im, Circle(c, 126), Solid(Outline));
    Draw(im, Circle(c, 122), Linear({0, 18}, GoldLight, {0, 262}, GoldDark));
    Draw(im, Circle(c, 108), Solid(Outline));
    Draw(im, Circle(c, 105), Radial(c + Vec{0, -30}, 140, Hex(0x2d4a44), Hex(0x0c1416)));
    Speckle(im, c, 70, 70, 53, 50);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * Pi / 6.0f;
        Gem(im, c + Vec{std::cos(a) * 115, std::sin(a) * 115}, 3.5f, Jade);
    }
    return im;
}

// The countdown's bar: a sunken track, and the jade fill that the timer shortens.
Image TimerTrack() {
    Image im(440, 44);
    const Vec c = Centre(im);
    Draw(im, Box(c, 216, 18, 17), Solid(Outline));
    Draw(im, Box(c, 213, 15, 14), Linear({0, 6}, Hex(0x0a1012), {0, 38}, Hex(0x22302f)));
    return im;
}

Image TimerFill() {
    Image im(424, 28);
    const Vec c = Centre(im);
    Draw(im, Box(c, 210, 12, 11), Linear({0, 2}, JadeLight, {0, 26}, JadeDark));
    Draw(im, Box(c - Vec{0, 5}, 204, 4, 3), Solid(Hex(0xffffff, 0.3f)));
    return im;
}

}  // namespace

void AddUI(std::vector<Sprite>& sprites) {
    const auto add = [&](const char* name, Image image, Vec pivot = {0.5f, 0.5f}) {
        sprites.push_back({name, std::move(image), pivot});
    };
    add("UI_Panel", Panel());
    add("UI_PanelDark", PanelDark());
    add("UI_ButtonPrimary", ButtonPrimary());
    add("UI_ButtonSecondary", ButtonSecondary());
    add("UI_ButtonDisabled", ButtonDisabled());
    add("UI_ButtonClose", ButtonClose());
    add("UI_BoosterButton", BoosterButton());
    add("UI_CancelButton", CancelButton());
    add("UI_IconUndo", IconUndo());
    add("UI_IconDestroy", IconDestroy());
    add("UI_IconUpgrade", IconUpgrade());
    add("UI_IconCancel", IconCancel());
    add("UI_IconPlay", IconPlay());
    add("UI_Badge", Badge());
    add("UI_SoundOn", SoundOn());
    add("UI_SoundOff", SoundOff());
    add("UI_MotionOn", MotionOn());
    add("UI_MotionOff", MotionOff());
    add("UI_Crown", Crown());
    add("UI_ScoreHeader", ScoreHeader());
    add("UI_Medallion", Medallion());
    add("UI_MessageBubble", MessageBubble());
    add("UI_SpeechPanel", SpeechPanel());
    add("UI_SpeechPanelTall", SpeechPanelTall());
    // The fingertip, near the top centre of the image (y up).
    add("UI_Finger", Finger(), {0.4f, 0.87f});
    add("UI_Backdrop", Backdrop());
    add("UI_Fog", Fog());
    add("UI_Rays", Rays());
    add("UI_Ribbon", Ribbon());
    add("UI_Separator", Separator());
    add("UI_Row", RowPlain());
    add("UI_RowPlayer", RowPlayer());
    add("UI_NameField", NameField());
    add("UI_Mote", Mote());

    add("shop_text_undo", ShopTitle("UNDO"));
    add("shop_text_continue", ShopTitle("CONTINUE"));
    add("shop_text_standartoffer", ShopTitle("STANDARD OFFER"));
    add("shop_text_upgrade", ShopTitle("UPGRADE"));
    add("shop_text_destroy", ShopTitle("DESTROY"));
    add("shop_text_freeoffer", ShopTitle("FREE OFFER"));
    add("shop_icon_undo", ShopIcon(IconUndo()));
    add("shop_icon_destroy", ShopIcon(IconDestroy()));
    add("shop_icon_upgrade", ShopIcon(IconUpgrade()));
    add("shop_icon_continue", ShopIcon(IconContinue()));
    add("shop_btn_video_text", ShopVideoButton(true));
    add("shop_btn_video_text_off", ShopVideoButton(false));
    add("shop_btn_small", ShopSmallButton(true));
    add("shop_btn_small_off", ShopSmallButton(false));

    add("UI_Logo", Logo());
    add("UI_TimerRing", TimerRing());
    add("UI_TimerTrack", TimerTrack());
    add("UI_TimerFill", TimerFill());
}

}  // namespace Art
