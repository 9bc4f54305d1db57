/*
 * Builds fonts as a map from code point to textured quad and looks glyphs up in it. Load
 * rasterises the fixed ranges of a font file into a texture of its own, while LoadBaked takes
 * ready-made glyphs from a page of a sprite atlas. Both produce quads with y up and uv counted
 * from the texture's bottom row, so texts can treat them alike. Find ties them together: a baked
 * font that lacks a letter loads its face through Load on first need and keeps the result as a
 * second font.
 */
#include "engine/ui/Font.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/LateAssets.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/detail/BakedGlyphs.h"
#include "engine/ui/detail/FontCheck.h"

// The one translation unit that holds stb_truetype.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Engine {
namespace {

// The texture is this wide and as high as the glyphs need: the least power of two up to
// AtlasMaxHeight that holds them at the baked size.
constexpr int AtlasWidth = 1024;
constexpr int AtlasMinHeight = 64;
constexpr int AtlasMaxHeight = 1024;

// A run of count code points from first, so the end is exclusive: {0x20, 95} covers 0x20 to 0x7E.
struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, Latin Extended-A, and the dashes, quotes, bullet and ellipsis of
// general punctuation.
constexpr Range Ranges[] = {{0x20, 95}, {0xA0, 224}, {0x2010, 24}};

// Flattened once from Ranges, so the font check asks about the same code points that Load packs.
const std::vector<char32_t>& BakedCodepoints() {
    static const std::vector<char32_t> codepoints = [] {
        std::vector<char32_t> all;
        for (const auto& range : Ranges) {
            for (int i = 0; i < range.count; ++i) {
                all.push_back(range.first + static_cast<char32_t>(i));
            }
        }
        return all;
    }();
    return codepoints;
}

// Must agree with what Load packs: a code point outside Ranges would cost a rasterised face and
// still not be found.
bool InRanges(char32_t codepoint) {
    for (const auto& range : Ranges) {
        if (codepoint >= range.first &&
            codepoint < range.first + static_cast<char32_t>(range.count)) {
            return true;
        }
    }
    return false;
}

// A function-local static is built on first use, so the slot exists even for a caller that runs
// during static initialisation.
std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}

}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    return DefaultSlot();
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    DefaultSlot() = std::move(font);
}

// Nothing is published until the end: each failure sets error and returns null, and the half-built
// data goes with the locals.
std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error,
                                 float bakedPixelHeight) {
    const auto read = RegularFile::Read(path, RegularFile::AssetMaxSize);
    if (const auto* problem = std::get_if<RegularFile::Problem>(&read)) {
        error = "cannot read " + path + ": " + problem->message;
        return nullptr;
    }
    const auto& bytes = std::get<std::string>(read);
    // stb_truetype reads unsigned bytes and keeps a pointer to them in info, so this copy has to
    // live until packing and the metrics are done. The finished font no longer needs it.
    const std::vector<unsigned char> data(bytes.begin(), bytes.end());
    // Runs before stb_truetype touches the data, since that library follows the offsets in the
    // file without checking them against its size.
    if (const auto problem = FontCheck::Check(data, BakedCodepoints())) {
        error = path + " is not a usable TrueType font: " + *problem;
        return nullptr;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), 0)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }

    std::vector<unsigned char> coverage;
    std::vector<std::vector<stbtt_packedchar>> packed;
    int atlasHeight = AtlasMinHeight;
    // Each round packs everything afresh at twice the height: 64, 128, 256, 512, 1024. When 1024
    // is too small as well, the next doubling trips the limit and the load fails.
    for (;; atlasHeight *= 2) {
        if (atlasHeight > AtlasMaxHeight) {
            error = "the glyphs of " + path + " do not fit the font texture";
            return nullptr;
        }
        // Also wipes the coverage a failed, smaller attempt left behind.
        coverage.assign(static_cast<std::size_t>(AtlasWidth) * atlasHeight, 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows, which the flip below relies on; the padding of 1
        // keeps a texel between neighbouring glyphs.
        if (!stbtt_PackBegin(&pack, coverage.data(), AtlasWidth, atlasHeight, 0, 1, nullptr)) {
            error = "cannot start packing " + path;
            return nullptr;
        }
        // One texel per pixel, so a glyph's texel size matches its quad size at the baked height.
        stbtt_PackSetOversampling(&pack, 1, 1);
        packed.clear();
        bool fits = true;
        for (const auto& range : Ranges) {
            packed.emplace_back(static_cast<std::size_t>(range.count));
            // After the first range that doesn't fit, the rest are skipped; their empty entries in
            // packed are cleared by the next round.
            fits = fits && stbtt_PackFontRange(&pack, data.data(), 0, bakedPixelHeight,
                                               static_cast<int>(range.first), range.count,
                                               packed.back().data()) != 0;
        }
        stbtt_PackEnd(&pack);
        if (fits) {
            break;
        }
    }

    auto font = std::make_shared<Font>();
    font->mBakedHeight = bakedPixelHeight;
    // Font units to pixels, by the same height the glyphs were packed at, so the line metrics and
    // the quads share one scale.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->mAscent = static_cast<float>(ascent) * scale;
    font->mDescent = static_cast<float>(descent) * scale;
    font->mLineGap = static_cast<float>(lineGap) * scale;

    // White texels whose alpha is the coverage, rows flipped to bottom-up.
    const auto columns = static_cast<std::size_t>(AtlasWidth);
    const auto rows = static_cast<std::size_t>(atlasHeight);
    // Filled with 255 so that only the alpha byte of each texel needs writing.
    std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns; ++x) {
            // With 64 rows, stb's top row 0 lands in row 63; the + 3 selects the alpha byte.
            rgba[((rows - 1 - y) * columns + x) * 4 + 3] = coverage[y * columns + x];
        }
    }
    font->mTexture = std::make_shared<Texture>(AtlasWidth, atlasHeight, std::move(rgba), path);

    const auto width = static_cast<float>(AtlasWidth);
    const auto height = static_cast<float>(atlasHeight);
    for (std::size_t r = 0; r < std::size(Ranges); ++r) {
        for (int i = 0; i < Ranges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            // A glyph reaching from yoff -30 to yoff2 5 gets a quad with its bottom at -5 and a
            // height of 35, so 5 pixels hang below the baseline.
            Glyph glyph;
            // stb's y runs down from the top; ours runs up, and the texture's rows too.
            glyph.quad = {c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
            // The rows were flipped, so stb's lower edge y1 becomes the start of v: y1 = 16 in a
            // texture 64 high gives 0.75.
            glyph.uv = {c.x0 / width, 1.0f - c.y1 / height, (c.x1 - c.x0) / width,
                        (c.y1 - c.y0) / height};
            glyph.advance = c.xadvance;
            glyph.texture = font->mTexture.get();
            font->mGlyphs.emplace(Ranges[r].first + static_cast<char32_t>(i), glyph);
        }
    }
    return font;
}

std::shared_ptr<Font> Font::LoadBaked(const std::string& metricsPath, const SpriteAtlas& atlas,
                                      std::string fontPath, std::string& error) {
    const auto read = RegularFile::Read(metricsPath, RegularFile::AssetMaxSize);
    if (const auto* problem = std::get_if<RegularFile::Problem>(&read)) {
        error = "cannot read " + metricsPath + ": " + problem->message;
        return nullptr;
    }
    auto parsed = BakedGlyphs::Parse(std::get<std::string>(read));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        error = metricsPath + ": " + *problem;
        return nullptr;
    }
    const auto& metrics = std::get<BakedGlyphs::Metrics>(parsed);
    // The metrics name their page, and the atlas has to hold a sprite of that name.
    const auto page = atlas.GetSprite(metrics.page);
    if (page == nullptr) {
        error = metricsPath + ": the atlas " + atlas.Name() + " has no page " + metrics.page;
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->mBakedHeight = metrics.pixelHeight;
    font->mAscent = metrics.ascent;
    font->mDescent = metrics.descent;
    font->mLineGap = metrics.lineGap;
    // Shares ownership of the atlas's texture, so the glyphs' raw pointers outlast the atlas
    // object itself.
    font->mTexture = page->texture;
    font->mFontPath = std::move(fontPath);
    const auto width = static_cast<float>(page->texture->Width());
    const auto height = static_cast<float>(page->texture->Height());
    for (const auto& baked : metrics.glyphs) {
        const Rect& pixels = baked.pixels;
        // A glyph reaching past the page would draw texels that belong to other sprites. One such
        // glyph fails the whole font.
        if (pixels.XMax() > page->rect.width || pixels.YMax() > page->rect.height) {
            error = metricsPath + ": the glyph of code point " +
                    std::to_string(static_cast<std::uint32_t>(baked.codepoint)) +
                    " lies outside its page";
            return nullptr;
        }
        // The page's rect counts up from the texture's bottom row, the glyph's down from the
        // page's top.
        const float bottom = page->rect.YMax() - pixels.YMax();
        Glyph glyph;
        glyph.quad = {baked.corner.x, baked.corner.y, pixels.width, pixels.height};
        // For a page from y 100 to 300 and a glyph whose lower edge is 40 below the page's top,
        // bottom is 260. Dividing by the whole texture's size, not the page's, gives the uv.
        glyph.uv = {(page->rect.x + pixels.x) / width, bottom / height, pixels.width / width,
                    pixels.height / height};
        glyph.advance = baked.advance;
        glyph.texture = page->texture.get();
        font->mGlyphs.emplace(baked.codepoint, glyph);
    }
    return font;
}

// Yields null when the face can't supply the letter, leaving the choice of a substitute to Find.
const Font::Glyph* Font::Rasterised(char32_t codepoint) const {
    // Only what a rasterised font would hold is worth rasterising the face for.
    if (mFontPath.empty() || !InRanges(codepoint)) {
        return nullptr;
    }
    // The browser fetches the faces after the first frame: until then such a letter shows as
    // ?, and the face is tried once it is there.
    const auto relative =
        std::filesystem::path(mFontPath).lexically_relative(Resources::Root()).generic_string();
    // Returns before mRasterisedTried is set, so waiting for the face doesn't use up the single
    // attempt.
    if (!mRasterisedTried && LateAssets::IsPending(relative)) {
        return nullptr;
    }
    if (!mRasterisedTried) {
        // Set before loading, so a face that fails is not read again for each missing letter and
        // the warning appears once.
        mRasterisedTried = true;
        std::string error;
        // Loaded at the page's own baked height, so its quads and advances scale like the baked
        // glyphs beside them in a text.
        mRasterised = Load(mFontPath, error, mBakedHeight);
        if (mRasterised == nullptr) {
            Log::Warning("[Font.Rasterise] " + error + "; letters beyond the baked ones show as ?");
        }
    }
    if (mRasterised == nullptr) {
        return nullptr;
    }
    // Looks in the map directly rather than through Find, which would answer with the face's own ?
    // and hide that the letter is missing.
    const auto found = mRasterised->mGlyphs.find(codepoint);
    return found != mRasterised->mGlyphs.end() ? &found->second : nullptr;
}

// Tries the font's own glyphs, then the rasterised face, then its own ?. The texture can differ
// between glyphs of one text, so callers must take it from the glyph.
const Font::Glyph* Font::Find(char32_t codepoint) const {
    if (const auto found = mGlyphs.find(codepoint); found != mGlyphs.end()) {
        return &found->second;
    }
    if (const Glyph* rasterised = Rasterised(codepoint)) {
        return rasterised;
    }
    if (const auto fallback = mGlyphs.find(U'?'); fallback != mGlyphs.end()) {
        return &fallback->second;
    }
    return nullptr;
}

}  // namespace Engine
