/*
 * Collects quads as clip-space vertices and groups them into runs by texture. AddRect maps a local
 * rectangle; with a clip set and no rotation it cuts the rectangle to fit and goes straight to
 * Append, otherwise it goes through AddQuad, which tests the quad as a whole. Append drops what
 * lies outside the view and extends the last run or opens a new one. Clear also lifts the clip.
 */
#include "engine/render/detail/QuadBatch.h"

#include <algorithm>

namespace Engine {
namespace {

std::uint8_t ToByte(float value) {
    // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, while 1.0 gives
    // 255.5, cut to 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Vertex QuadBatch::MakeVertex(Vector2 position, Vector2 uv, Color color) {
    return {position.x,      position.y,      uv.x,           uv.y, ToByte(color.r),
            ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void QuadBatch::Clear() {
    mVertices.clear();
    mRuns.clear();
    mClip.reset();
}

void QuadBatch::AddRect(Texture& texture, const Affine& toClip, const Rect& local, const Rect& uv,
                        Color color) {
    // The zero sizes must leave here, since the uv cut below divides by width and height.
    if (color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) {
        return;
    }
    Rect area = local;
    Rect texels = uv;
    // An unrotated rectangle is cut exactly at the clip edges, uvs included.
    const bool exactClip =
        mClip && toClip.b == 0.0f && toClip.c == 0.0f && toClip.a != 0.0f && toClip.d != 0.0f;
    if (exactClip) {
        // The cut is made in local space. A negative scale swaps the clip's corners on the way
        // back, so min and max sort them again.
        const Affine back = toClip.Inverse();
        const Vector2 p0 = back.Apply(mClip->Min());
        const Vector2 p1 = back.Apply({mClip->XMax(), mClip->YMax()});
        const float x0 = std::max(area.x, std::min(p0.x, p1.x));
        const float x1 = std::min(area.XMax(), std::max(p0.x, p1.x));
        const float y0 = std::max(area.y, std::min(p0.y, p1.y));
        const float y1 = std::min(area.YMax(), std::max(p0.y, p1.y));
        if (x0 >= x1 || y0 >= y1) {
            return;
        }
        // Fractions are taken of the uncut rectangle: x from 0 to 10 cut to 5 to 10, with u from 0
        // to 0.5, gives u0 = 0.25 and u1 = 0.5.
        const float u0 = Mix(uv.x, uv.XMax(), (x0 - local.x) / local.width);
        const float u1 = Mix(uv.x, uv.XMax(), (x1 - local.x) / local.width);
        const float v0 = Mix(uv.y, uv.YMax(), (y0 - local.y) / local.height);
        const float v1 = Mix(uv.y, uv.YMax(), (y1 - local.y) / local.height);
        texels = {u0, v0, u1 - u0, v1 - v0};
        area = {x0, y0, x1 - x0, y1 - y0};
    }
    const Vertex corners[4] = {
        MakeVertex(toClip.Apply(area.Min()), texels.Min(), color),
        MakeVertex(toClip.Apply({area.XMax(), area.y}), {texels.XMax(), texels.y}, color),
        MakeVertex(toClip.Apply({area.XMax(), area.YMax()}), {texels.XMax(), texels.YMax()}, color),
        MakeVertex(toClip.Apply({area.x, area.YMax()}), {texels.x, texels.YMax()}, color)};
    if (exactClip) {
        Append(texture, corners);
    } else {
        AddQuad(texture, corners);
    }
}

void QuadBatch::AddQuad(Texture& texture, const Vertex (&corners)[4]) {
    if (mClip) {
        // Rotated quads are kept or dropped whole: enough for the few that sit under masks.
        const Extent extent = ExtentOf(corners);
        if (extent.max.x <= mClip->x || extent.min.x >= mClip->XMax() || extent.max.y <= mClip->y ||
            extent.min.y >= mClip->YMax()) {
            return;
        }
    }
    Append(texture, corners);
}

void QuadBatch::Append(Texture& texture, const Vertex (&corners)[4]) {
    // Quads wholly outside the view cost the device nothing but still cost us; drop them here.
    const Extent extent = ExtentOf(corners);
    const bool outside =
        extent.max.x < -1.0f || extent.min.x > 1.0f || extent.max.y < -1.0f || extent.min.y > 1.0f;
    if (outside) {
        return;
    }
    // Only the last run is compared, so textures A, B, A make three runs and the drawing order is
    // kept.
    if (mRuns.empty() || mRuns.back().texture != &texture) {
        mRuns.push_back({&texture, mVertices.size(), 0});
    }
    mVertices.insert(mVertices.end(), std::begin(corners), std::end(corners));
    mRuns.back().count += 4;
}

}  // namespace Engine
