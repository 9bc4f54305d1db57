#pragma once

// A tiny software painter for the generated art: shapes are signed distance functions in
// pixels (negative inside), paints give a colour per point, and drawing blends the shape's
// anti-aliased coverage over the image. Everything is deterministic.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Art {

struct Vec {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}
float Length(Vec v);
Vec Rotate(Vec v, float degrees);

// Straight (not premultiplied) colour, channels in [0, 1].
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Scale(Rgba c, float brightness);
Rgba WithAlpha(Rgba c, float alpha);

// Pixels with y down from the top row, as PNG stores them.
class Image {
public:
    Image(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Rgba& At(int x, int y) { return mPixels[static_cast<std::size_t>(y) * mWidth + x]; }
    const Rgba& At(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * mWidth + x]; }
    // Source-over blending of c with the given coverage.
    void Blend(int x, int y, Rgba c, float coverage);

private:
    int mWidth;
    int mHeight;
    std::vector<Rgba> mPixels;
};

using Shape = std::function<float(Vec)>;
using Paint = std::function<Rgba(Vec)>;

// ---- shapes ----
Shape Circle(Vec centre, float radius);
Shape Ellipse(Vec centre, float rx, float ry, float degrees = 0.0f);
Shape Box(Vec centre, float halfWidth, float halfHeight, float corner = 0.0f, float degrees = 0.0f);
Shape Capsule(Vec a, Vec b, float radius);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vec> points);
Shape Star(Vec centre, int points, float outer, float inner, float degrees = 0.0f);
Shape Ring(Vec centre, float radius, float width);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// The shape grown (positive) or shrunk (negative) by pixels.
Shape Grow(Shape s, float pixels);
std::vector<Vec> StarPoints(Vec centre, int points, float outer, float inner, float degrees);

// ---- paints ----
Paint Solid(Rgba c);
Paint Linear(Vec from, Rgba a, Vec to, Rgba b);
Paint Radial(Vec centre, float radius, Rgba inner, Rgba outer);
// A rounded body lit from the top left, with a soft specular spot.
Paint Lit(Vec centre, float radius, Rgba base, float shine = 0.6f);

// Blends the shape over the image; softness widens the anti-aliased edge (pixels).
void Draw(Image& image, const Shape& shape, const Paint& paint, float opacity = 1.0f,
          float softness = 1.0f);
// A glow that fades from the shape's edge outwards over radius pixels.
void DrawGlow(Image& image, const Shape& shape, Rgba colour, float radius, float opacity = 1.0f);

// A white glow of the image's silhouette: alpha blurred over radius pixels.
Image SilhouetteGlow(const Image& source, float radius, float strength);

// A reproducible stream of numbers.
class Random {
public:
    explicit Random(std::uint32_t seed) : mState(seed * 2654435761u + 1u) {}
    float Next();  // [0, 1)
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t mState;
};

}  // namespace Art
