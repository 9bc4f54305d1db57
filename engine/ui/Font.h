#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Affine.h"
#include "engine/render/Texture.h"

namespace Engine {

class SpriteAtlas;

// Glyphs of a TrueType font at one pixel size; texts of other sizes scale the quads. Either
// rasterised from the font file with stb_truetype (printable ASCII, Latin-1, Latin Extended-A
// and common punctuation), or baked at build time into a page of a sprite atlas, so that texts
// draw with the sprites of that atlas and nothing is rasterised at start.
class Font {
public:
    struct Glyph {
        // Quad relative to the pen on the baseline, y up, in baked pixels.
        Rect quad;
        Rect uv;
        float advance = 0.0f;
        // What the uv rectangle lies in; the font keeps it alive.
        Texture* texture = nullptr;
    };

    // Null, with the reason in error, when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error,
                                      float bakedPixelHeight = 48.0f);
    // The glyphs baked into the atlas's page that the metrics file (tools/art writes it beside
    // the atlas) names. A code point the page lacks is rasterised from fontPath, the face the
    // page was baked from, when a text first asks for one (while the face is a late asset that
    // has not arrived, such a letter shows as ?). Null, with the reason in error, when
    // the metrics cannot be read or do not fit the page.
    static std::shared_ptr<Font> LoadBaked(const std::string& metricsPath, const SpriteAtlas& atlas,
                                           std::string fontPath, std::string& error);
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
    // The texture of the font's own glyphs: the rasterised one, or the atlas's.
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }

private:
    const Glyph* Rasterised(char32_t codepoint) const;

    float mBakedHeight = 0.0f;
    float mAscent = 0.0f;
    float mDescent = 0.0f;
    float mLineGap = 0.0f;
    std::unordered_map<char32_t, Glyph> mGlyphs;
    std::shared_ptr<Texture> mTexture;
    // A baked font's face, rasterised on first need of a glyph its page lacks.
    std::string mFontPath;
    mutable std::shared_ptr<Font> mRasterised;
    mutable bool mRasterisedTried = false;
};

}  // namespace Engine
