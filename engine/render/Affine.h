#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace Engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. The renderer composes one per
// drawable, from its local space straight to clip space, so that batching never has to switch
// matrices.
struct Affine {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static constexpr Affine Translate(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
    static constexpr Affine Scale(float x, float y) { return {x, 0.0f, 0.0f, y, 0.0f, 0.0f}; }
    static Affine RotateDegrees(float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }
    // Translation, then z rotation, then scale, as a transform applies its local values.
    static Affine FromTrs(Vector2 position, float degrees, Vector2 scale) {
        Affine result = degrees != 0.0f ? RotateDegrees(degrees) : Affine{};
        result.a *= scale.x;
        result.b *= scale.x;
        result.c *= scale.y;
        result.d *= scale.y;
        result.tx = position.x;
        result.ty = position.y;
        return result;
    }

    // (this ∘ other): applies other first.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; the zero map when this one collapses the plane.
    constexpr Affine Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        }
        const float inv = 1.0f / det;
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

// An axis-aligned rectangle: x, y is the bottom-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// The lowest and highest corner of the box around a quad's four corners (anything with x and y).
// Kept as corners, not as a Rect: min + (max - min) need not give max back in floats.
struct Extent {
    Vector2 min;
    Vector2 max;
    constexpr Rect ToRect() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

template <class Point>
constexpr Extent ExtentOf(const Point (&corners)[4]) {
    Extent extent{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const auto& corner : corners) {
        extent.min.x = corner.x < extent.min.x ? corner.x : extent.min.x;
        extent.max.x = corner.x > extent.max.x ? corner.x : extent.max.x;
        extent.min.y = corner.y < extent.min.y ? corner.y : extent.min.y;
        extent.max.y = corner.y > extent.max.y ? corner.y : extent.max.y;
    }
    return extent;
}

}  // namespace Engine
