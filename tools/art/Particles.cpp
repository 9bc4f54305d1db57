// Particle sprites: white shapes with soft alpha, tinted per level by the particles.

#include <algorithm>
#include <cmath>

#include "tools/art/Art.h"

namespace Art {
namespace {

constexpr int Size = 64;
// This must stay at half of Size. The outer radii below are 30 or 31 pixels, just short of the
// sprite's border at 32.
constexpr Vec C{32.0f, 32.0f};
constexpr float Pi = 3.14159265358979f;

// Alpha from a function of the point, white.
template <class Alpha>
Image Soft(Alpha alpha) {
    // The clamp lets the alpha functions add up layers that pass 1. Clear pixels are white too, so
    // filtering the sprite brings no dark fringe into its edge.
    Image im(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            im.At(x, y) = {1.0f, 1.0f, 1.0f, std::clamp(alpha(p), 0.0f, 1.0f)};
        }
    }
    return im;
}

float Falloff(Vec p, float radius, float power) {
    const float d = Length(p - C) / radius;
    // The test also keeps a negative base out of pow, which gives no number for fractional powers.
    // Halfway out, a power of 1.6 leaves 0.5^1.6 = 0.33.
    return d >= 1.0f ? 0.0f : std::pow(1.0f - d, power);
}

// A spiral of arms turning inwards.
Image Vortex(int arms, float twist, float width) {
    return Soft([=](Vec p) {
        const Vec d = p - C;
        const float r = Length(d) / 30.0f;
        if (r >= 1.0f) {
            return 0.0f;
        }
        const float angle = std::atan2(d.y, d.x);
        // A whole number of arms hides the jump of atan2 from pi to -pi, as the phase then shifts
        // by full turns. The twist is shared among the arms: 2 arms with twist 9 wind 4.5 radians
        // from centre to rim.
        const float phase = angle * static_cast<float>(arms) + r * twist;
        // width works as an exponent, so a larger value makes thinner arms: midway between crest
        // and trough, 3 leaves 0.125 and 6 leaves 0.016.
        const float band = std::pow(0.5f + 0.5f * std::cos(phase), width);
        // The arms fade out over the inner quarter of the radius, where they would crowd together,
        // and the round core fills that space.
        return band * std::pow(1.0f - r, 0.8f) * std::min(1.0f, r * 4.0f) +
               Falloff(p, 10.0f, 2.0f) * 0.6f;
    });
}

// A star of rays with a glowing core.
Image Burst(int rays, float sharpness, float core) {
    return Soft([=](Vec p) {
        const Vec d = p - C;
        const float r = Length(d) / 31.0f;
        if (r >= 1.0f) {
            return 0.0f;
        }
        const float angle = std::atan2(d.y, d.x);
        // Half the angle with the absolute value gives one peak per ray, and also closes the atan2
        // seam for odd counts. With 4 rays and sharpness 40, 10 degrees off a ray leaves
        // cos(20°)^40, about 0.08.
        const float ray =
            std::pow(std::abs(std::cos(angle * static_cast<float>(rays) * 0.5f)), sharpness);
        return ray * std::pow(1.0f - r, 1.5f) + Falloff(p, 31.0f * core, 2.0f);
    });
}

}  // namespace

void AddParticles(std::vector<Sprite>& sprites) {
    sprites.push_back({"Light_Circle_7", Soft([](Vec p) { return Falloff(p, 30.0f, 1.6f); })});
    sprites.push_back({"Light_Circle_9", Soft([](Vec p) {
                           const float d = Length(p - C);
                           // A ring 22 pixels out that falls to 0.37 at 4 pixels to either side,
                           // over a faint disc.
                           return std::exp(-std::pow((d - 22.0f) / 4.0f, 2.0f)) +
                                  Falloff(p, 18.0f, 2.0f) * 0.35f;
                       })});
    sprites.push_back({"Light_Circle_21", Soft([](Vec p) {
                           return Falloff(p, 30.0f, 3.0f) + Falloff(p, 8.0f, 1.0f);
                       })});
    sprites.push_back({"Light_Circle_22", Soft([](Vec p) {
                           // A soft hexagonal bokeh with a brighter rim.
                           const Vec d = p - C;
                           const float angle = std::atan2(d.y, d.x);
                           // The hexagon's edge relative to its corners: 1 at angle 0 and 0.87 at
                           // 30 degrees, so r reaches 1 at 26 pixels on a corner and at 22.5 on a
                           // flat side.
                           const float hex =
                               std::cos(Pi / 6.0f) /
                               std::cos(std::fmod(std::abs(angle), Pi / 3.0f) - Pi / 6.0f);
                           const float r = Length(d) / (26.0f * hex);
                           // Inside, alpha climbs from 0.45 to 0.9 at the rim; outside it starts
                           // at 0.86 and is gone by r = 1.08, which smooths the edge.
                           return r >= 1.0f ? std::clamp((1.08f - r) * 12.0f, 0.0f, 1.0f) * 0.9f
                                            : 0.45f + 0.45f * r * r;
                       })});
    sprites.push_back({"Vortex_3", Vortex(2, 9.0f, 3.0f)});
    sprites.push_back({"Vortex_4", Vortex(3, 7.0f, 4.0f)});
    sprites.push_back({"Vortex_14", Vortex(4, 10.0f, 5.0f)});
    sprites.push_back({"Vortex_19", Vortex(5, 6.0f, 6.0f)});
    sprites.push_back({"Big_Glow_1", Burst(4, 40.0f, 0.35f)});
    sprites.push_back({"Big_Glow_4", Burst(6, 24.0f, 0.3f)});
    // The factor 1.2 saturates the middle: alpha is held at 1 up to about 2.5 pixels from the
    // centre.
    sprites.push_back({"Big_Glow_5", Soft([](Vec p) { return Falloff(p, 31.0f, 2.2f) * 1.2f; })});
    sprites.push_back({"Big_Glow_9", Burst(8, 14.0f, 0.45f)});
}

}  // namespace Art
