#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Affine.h"
#include "engine/render/Texture.h"

namespace Engine {

// Glyphs of a TrueType font baked once into a texture with stb_truetype, at one pixel size;
// texts of other sizes scale the quads. Covers printable ASCII, Latin-1 and common punctuation.
class Font {
public:
    struct Glyph {
        // Quad relative to the pen on the baseline, y up, in baked pixels.
        Rect quad;
        Rect uv;
        float advance = 0.0f;
    };

    // Null, with the reason in error, when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error,
                                      float bakedPixelHeight = 48.0f);
    // The font texts use when they name none (the app sets the bundled one).
    static const std::shared_ptr<Font>& Default();
    static void SetDefault(std::shared_ptr<Font> font);

    // The glyph of a code point; '?' for one the font does not cover, null for none at all.
    const Glyph* Find(char32_t codepoint) const;
    float BakedPixelHeight() const { return mBakedHeight; }
    // Above and below the baseline and between lines, in baked pixels (descent is negative).
    float Ascent() const { return mAscent; }
    float Descent() const { return mDescent; }
    float LineGap() const { return mLineGap; }
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }

private:
    float mBakedHeight = 0.0f;
    float mAscent = 0.0f;
    float mDescent = 0.0f;
    float mLineGap = 0.0f;
    std::unordered_map<char32_t, Glyph> mGlyphs;
    std::shared_ptr<Texture> mTexture;
};

}  // namespace Engine
