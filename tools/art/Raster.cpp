/*
 * Builds pictures out of small functions: the shape makers return one that measures the distance
 * to an edge, the paint makers one that picks a colour, and both keep copies of their arguments so
 * they can be nested and stored. Draw and DrawGlow ask the shape at each pixel centre, turn the
 * distance into coverage and pass the paint's colour to Image::Blend. Later calls lie over earlier
 * ones, so the order of calls is the order of layers. SilhouetteGlow starts from the alpha of a
 * finished image instead of a shape.
 */
#include "tools/art/Raster.h"

#include <algorithm>
#include <cmath>

namespace Art {
namespace {

constexpr float Pi = 3.14159265358979f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const Vec ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // t is held to the segment, so points past an end measure to that end: from (0,0)-(10,0), the
    // point (13,4) is 5 away. A segment of no length counts as the point a.
    const float t =
        lengthSquared > 0.0f ? Clamp01((ap.x * ab.x + ap.y * ab.y) / lengthSquared) : 0.0f;
    return Length(ap - ab * t);
}

}  // namespace

float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// As y runs down, positive degrees turn clockwise on screen: (1, 0) turned by 90 becomes (0, 1).
Vec Rotate(Vec v, float degrees) {
    const float r = degrees * Pi / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // The clamp is what makes the gradients hold their end colours beyond their range.
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Scale(Rgba c, float brightness) {
    return {Clamp01(c.r * brightness), Clamp01(c.g * brightness), Clamp01(c.b * brightness), c.a};
}

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// The pixels start out clear; a default Rgba would be opaque black.
Image::Image(int width, int height)
    : mWidth(width),
      mHeight(height),
      mPixels(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

// x and y must lie inside the image, since At does no check.
void Image::Blend(int x, int y, Rgba c, float coverage) {
    const float sa = Clamp01(c.a * coverage);
    if (sa <= 0.0f) {
        return;
    }
    Rgba& d = At(x, y);
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0.0f) {
        return;
    }
    // The colours are weighted by alpha and divided back to straight form: white at 0.5 over a
    // clear pixel stays white, with alpha 0.5. d.a is written last because these lines still need
    // its old value.
    d.r = (c.r * sa + d.r * d.a * (1.0f - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1.0f - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1.0f - sa)) / outA;
    d.a = outA;
}

// ---- shapes -----------------------------------------------------------------------------------

Shape Circle(Vec centre, float radius) {
    return [=](Vec p) { return Length(p - centre) - radius; };
}

Shape Ellipse(Vec centre, float rx, float ry, float degrees) {
    return [=](Vec p) {
        // The point is turned back instead of the shape being turned forward, so the rest can work
        // along the axes.
        const Vec q = Rotate(p - centre, -degrees);
        // A good-enough distance: exact on the axes, smooth elsewhere.
        const float k = Length({q.x / rx, q.y / ry});
        // k is 1 on the edge, and the smaller radius turns it into pixels: with radii 20 and 10, a
        // point 15 out on the short axis has k = 1.5 and distance 5.
        return k > 0.0f ? (k - 1.0f) * std::min(rx, ry) : -std::min(rx, ry);
    };
}

Shape Box(Vec centre, float halfWidth, float halfHeight, float corner, float degrees) {
    return [=](Vec p) {
        const Vec q = Rotate(p - centre, -degrees);
        // The corner radius is taken off here and given back at the end, so rounding does not
        // change the overall size. With half sizes 10 and 5 and corner 2, the point (13, 0) gives
        // dx = 5 and a distance of 3.
        const float dx = std::abs(q.x) - (halfWidth - corner);
        const float dy = std::abs(q.y) - (halfHeight - corner);
        const float outside = Length({std::max(dx, 0.0f), std::max(dy, 0.0f)});
        return outside + std::min(std::max(dx, dy), 0.0f) - corner;
    };
}

Shape Capsule(Vec a, Vec b, float radius) {
    return [=](Vec p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<Vec> points) {
    return [points = std::move(points)](Vec p) {
        float distance = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, which brings in the closing edge.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec a = points[i];
            const Vec b = points[j];
            distance = std::min(distance, SegmentDistance(p, a, b));
            // Each edge crossed by a ray to the right flips the side. Using the same comparison
            // for both ends counts a shared corner once and skips level edges, whose division
            // would be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -distance : distance;
    };
}

std::vector<Vec> StarPoints(Vec centre, int points, float outer, float inner, float degrees) {
    std::vector<Vec> result;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        // The first point is straight up and the rest follow clockwise, outer and inner in turn: 5
        // points give 10 corners, 36 degrees apart.
        result.push_back(
            centre + Rotate({0.0f, -radius}, degrees + 180.0f * static_cast<float>(i) / points));
    }
    return result;
}

Shape Star(Vec centre, int points, float outer, float inner, float degrees) {
    return Polygon(StarPoints(centre, points, outer, inner, degrees));
}

Shape Ring(Vec centre, float radius, float width) {
    // radius is the middle of the band: radius 20 and width 6 cover 17 to 23.
    return [=](Vec p) { return std::abs(Length(p - centre) - radius) - width * 0.5f; };
}

Shape Union(Shape a, Shape b) {
    return [=](Vec p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    // The edge is exact, but outside a corner made by the cut the larger distance falls short of
    // the true one, so a DrawGlow spreads further there. Subtract behaves the same way.
    return [=](Vec p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](Vec p) { return std::max(a(p), -b(p)); };
}
Shape Grow(Shape s, float pixels) {
    return [=](Vec p) { return s(p) - pixels; };
}

// ---- paints -----------------------------------------------------------------------------------

Paint Solid(Rgba c) {
    return [=](Vec) { return c; };
}

Paint Linear(Vec from, Rgba a, Vec to, Rgba b) {
    const Vec axis = to - from;
    // The floor avoids a division by zero when both ends coincide; the whole plane then gets
    // colour a.
    const float lengthSquared = std::max(axis.x * axis.x + axis.y * axis.y, 1e-6f);
    return [=](Vec p) {
        const Vec d = p - from;
        return Mix(a, b, (d.x * axis.x + d.y * axis.y) / lengthSquared);
    };
}

Paint Radial(Vec centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec p) { return Mix(inner, outer, Length(p - centre) / radius); };
}

Paint Lit(Vec centre, float radius, Rgba base, float shine) {
    return [=](Vec p) {
        Vec n = (p - centre) * (1.0f / radius);
        // The disc is treated as a half sphere facing the viewer. The cap keeps the root real
        // beyond radius, where nz is 0.
        const float d2 = std::min(n.x * n.x + n.y * n.y, 1.0f);
        const float nz = std::sqrt(1.0f - d2);
        // Light from the top left, towards the viewer.
        const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
        const float diffuse = std::max(0.0f, n.x * lx + n.y * ly + nz * lz);
        const float specular = std::pow(std::max(0.0f, diffuse), 24.0f) * shine;
        // At the centre diffuse is 0.70 and the brightness 0.975; towards the light it nears 1.2,
        // where Scale clips the channels.
        Rgba c = Scale(base, 0.45f + 0.75f * diffuse);
        c = Mix(c, Rgba{1, 1, 1, base.a}, specular);
        c.a = base.a;
        return c;
    };
}

// ---- drawing ----------------------------------------------------------------------------------

void Draw(Image& image, const Shape& shape, const Paint& paint, float opacity, float softness) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = shape(p);
            // The ramp is softness pixels wide and centred on the edge, where coverage is one
            // half. With softness 4, a point 1 pixel outside gets 0.25. softness must be above
            // zero.
            const float coverage = Clamp01(0.5f - d / softness);
            if (coverage > 0.0f) {
                image.Blend(x, y, paint(p), coverage * opacity);
            }
        }
    }
}

void DrawGlow(Image& image, const Shape& shape, Rgba colour, float radius, float opacity) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Points inside count as distance 0, so the glow fills the shape at full strength too;
            // a body meant to cover it has to be drawn afterwards.
            const float d = std::max(shape(p), 0.0f);
            const float t = Clamp01(1.0f - d / radius);
            if (t > 0.0f) {
                image.Blend(x, y, colour, t * t * opacity);
            }
        }
    }
}

Image SilhouetteGlow(const Image& source, float radius, float strength) {
    const int w = source.Width();
    const int h = source.Height();
    std::vector<float> alpha(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            alpha[static_cast<std::size_t>(y) * w + x] = source.At(x, y).a;
        }
    }
    // Three box blurs make a near-Gaussian.
    const int r = std::max(1, static_cast<int>(radius / 3.0f));
    std::vector<float> scratch(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int k = -r; k <= r; ++k) {
                    // Repeating the border pixel keeps the count at 2r + 1, so the average does
                    // not sink near the border.
                    const int xx = std::clamp(x + k, 0, w - 1);
                    sum += alpha[static_cast<std::size_t>(y) * w + xx];
                }
                // Rows are averaged into scratch and columns back into alpha. Averaging in place
                // would feed blurred values into the next sums.
                scratch[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>(2 * r + 1);
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int k = -r; k <= r; ++k) {
                    const int yy = std::clamp(y + k, 0, h - 1);
                    sum += scratch[static_cast<std::size_t>(yy) * w + x];
                }
                alpha[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>(2 * r + 1);
            }
        }
    }
    Image glow(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The rim of the sprite stays clear so nothing bleeds at the edge of the quad.
            const float edge = Clamp01(std::min({x, y, w - 1 - x, h - 1 - y}) / 6.0f);
            glow.At(x, y) = {1.0f, 1.0f, 1.0f,
                             Clamp01(alpha[static_cast<std::size_t>(y) * w + x] * strength) * edge};
        }
    }
    return glow;
}

float Random::Next() {
    // A state of zero would stay zero for good; the + 1 in the constructor keeps seed 0 clear of
    // it.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // A float holds 24 bits exactly, so the top 24 keep the result below 1; all 32 could round up
    // to it.
    return static_cast<float>(mState >> 8) / 16777216.0f;
}

}  // namespace Art
