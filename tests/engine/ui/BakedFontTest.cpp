// Fonts whose glyphs tools/art baked into the interface atlas: the same glyphs as the face
// rasterised at start would give, letters beyond the page rasterised when a text needs them,
// and metrics that cannot be used refused in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/LateAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

const std::string Assets = PELLUCORVA_ASSET_DIR;

// Pairs a file of baked metrics with the face it must match. The height is the one the page was
// baked at: the test rasterises the face at this size and expects the baked font to report the
// same.
struct Face {
    const char* glyphs;
    const char* file;
    float pixelHeight;
};
const Face Faces[] = {
    {"/Sprites/Glyphs-DejaVuSans.json", "/fonts/DejaVuSans.ttf", 48.0f},
    {"/Sprites/Glyphs-DejaVuSerif-Bold.json", "/fonts/DejaVuSerif-Bold.ttf", 64.0f}};

// Loaded on the first call and shared from then on. The tests tell a baked glyph from a rasterised
// one by comparing texture pointers, which works only while they all use this one atlas.
const std::shared_ptr<Engine::SpriteAtlas>& Atlas() {
    static const auto atlas = Engine::SpriteAtlas::Load(Assets + "/Sprites/UI.json");
    return atlas;
}

// Alpha of the texel at the glyph's uv corner plus (x, y) texels, y up.
int Alpha(const Engine::Font::Glyph& glyph, int x, int y) {
    const Engine::Texture& texture = *glyph.texture;
    // The uv corner is a fraction of the texture, so multiplying by its size gives the texel back.
    // Rounding matters: a product a hair below a whole number would otherwise be cut to the texel
    // before it.
    const int left = static_cast<int>(std::lround(glyph.uv.x * texture.Width()));
    const int bottom = static_cast<int>(std::lround(glyph.uv.y * texture.Height()));
    // Four bytes per texel, alpha last. In a texture 64 wide, the corner (2, 24) with x and y at 0
    // gives (24 * 64 + 2) * 4 = 6152, so alpha is byte 6155.
    const auto at = (static_cast<std::size_t>(bottom + y) * texture.Width() + left + x) * 4;
    return texture.Pixels()[at + 3];
}

// The characters the page is expected to hold: two single signs, the 95 printable ASCII characters
// from 0x20 to 0x7E, and the 24 from U+2010 to U+2027, 121 in all. Both upper bounds are
// exclusive.
std::vector<char32_t> BakedCodepoints() {
    std::vector<char32_t> codepoints{U'\u00B7', U'\u00D7'};
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        codepoints.push_back(c);
    }
    for (char32_t c = 0x2010; c < 0x2028; ++c) {
        codepoints.push_back(c);
    }
    return codepoints;
}

TEST(BakedFontTest, EveryBakedGlyphIsWhatTheFaceRasterisedWouldDraw) {
    for (const Face& face : Faces) {
        SCOPED_TRACE(face.glyphs);
        std::string error;
        const auto baked =
            Engine::Font::LoadBaked(Assets + face.glyphs, *Atlas(), Assets + face.file, error);
        ASSERT_NE(baked, nullptr) << error;
        // The reference is rasterised at the baked height, so quads, advances and texels can be
        // compared one to one without scaling.
        const auto rasterised = Engine::Font::Load(Assets + face.file, error, face.pixelHeight);
        ASSERT_NE(rasterised, nullptr) << error;
        EXPECT_EQ(baked->BakedPixelHeight(), face.pixelHeight);
        EXPECT_FLOAT_EQ(baked->Ascent(), rasterised->Ascent());
        EXPECT_FLOAT_EQ(baked->Descent(), rasterised->Descent());
        EXPECT_FLOAT_EQ(baked->LineGap(), rasterised->LineGap());
        // The largest alpha difference over all glyphs of the face, so that one check covers them
        // instead of one for every texel.
        int worst = 0;
        for (const char32_t c : BakedCodepoints()) {
            SCOPED_TRACE(static_cast<unsigned>(c));
            const Engine::Font::Glyph& b = *baked->Find(c);
            const Engine::Font::Glyph& r = *rasterised->Find(c);
            // The same texture pointer proves that the glyph came from the page and was not
            // rasterised from the face as a fallback.
            EXPECT_EQ(b.texture, Atlas()->GetTexture().get());
            EXPECT_EQ(b.quad, r.quad);
            EXPECT_FLOAT_EQ(b.advance, r.advance);
            // The quad is measured in pixels at the baked height, so its size is also the number
            // of texels to compare. A glyph with an empty quad skips the loops.
            const int width = static_cast<int>(r.quad.width);
            const int height = static_cast<int>(r.quad.height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    worst = std::max(worst, std::abs(Alpha(b, x, y) - Alpha(r, x, y)));
                }
            }
        }
        // The atlas keeps 256 colours: coverage may move a little, never turn into another
        // glyph or an offset copy of it.
        EXPECT_LE(worst, 24);
    }
}

class BakedFontLettersTest : public Support::EngineTest {};

TEST_F(BakedFontLettersTest, ALetterBeyondThePageIsRasterisedWhenATextFirstShowsIt) {
    std::string error;
    const auto font =
        Engine::Font::LoadBaked(Assets + Faces[0].glyphs, *Atlas(), Assets + Faces[0].file, error);
    ASSERT_NE(font, nullptr) << error;

    // A name as a player may type it: a Latin letter of the face that the page lacks, and one
    // the face does not have at all.
    auto& text = *Engine::GameObject::Create("Name")->AddComponent<Engine::Text>();
    text.SetFont(font);
    // The size equals the height the page was baked at, so laid-out quads keep the glyphs' own
    // widths and can be compared with them directly below.
    text.SetFontSize(48.0f);
    text.SetWordWrap(false);
    text.SetText("Łukasz Жe");
    const auto& glyphs = text.Layout({0.0f, 0.0f, 1000.0f, 100.0f});
    // The text has nine characters but the space yields no quad, so eight remain: index 0 is the
    // first letter, 6 is the one after the space and 7 is the last "e".
    ASSERT_EQ(glyphs.size(), 8u);

    const auto rasterised = Engine::Font::Load(Assets + Faces[0].file, error, 48.0f);
    ASSERT_NE(rasterised, nullptr) << error;
    const Engine::Font::Glyph& stroke = *rasterised->Find(U'Ł');
    EXPECT_NE(glyphs[0].texture, Atlas()->GetTexture().get()) << "Ł comes from the face";
    EXPECT_EQ(glyphs[0].uv, stroke.uv);
    EXPECT_EQ(glyphs[0].quad.width, stroke.quad.width);
    EXPECT_EQ(glyphs[1].texture, Atlas()->GetTexture().get()) << "u stays on the page";
    EXPECT_EQ(glyphs[6].uv, font->Find(U'?')->uv) << "Ж is beyond the face: a question mark";
    EXPECT_EQ(glyphs[7].texture, Atlas()->GetTexture().get());
    // The face is rasterised once, not again for the next such letter.
    EXPECT_EQ(font->Find(U'ő')->texture, glyphs[0].texture);
}

TEST_F(BakedFontLettersTest, WithoutItsFaceALetterBeyondThePageIsAQuestionMarkAndOneWarning) {
    Engine::LogCapture log;
    std::string error;
    const auto font = Engine::Font::LoadBaked(Assets + Faces[0].glyphs, *Atlas(),
                                              Assets + "/fonts/no-such-face.ttf", error);
    ASSERT_NE(font, nullptr) << error;
    // Comparing pointers, not pictures: Find hands back the question mark's own glyph for a letter
    // it cannot supply.
    EXPECT_EQ(font->Find(U'Ł'), font->Find(U'?'));
    EXPECT_EQ(font->Find(U'ő'), font->Find(U'?'));
    // Two letters were missed but the face is reported once, so a long text in a foreign script
    // cannot flood the log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.CountContaining("no-such-face.ttf"), 1u);
}

TEST_F(BakedFontLettersTest, WhileTheFaceIsStillOnItsWayALetterBeyondThePageWaitsForIt) {
    Engine::LogCapture log;
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(Assets);
    // Late files are named relative to the resource root, so the leading slash is dropped:
    // "/fonts/DejaVuSans.ttf" becomes "fonts/DejaVuSans.ttf". This and the root set above let the
    // font recognise its face as one still to come.
    Engine::LateAssets::Expect({std::string(Faces[0].file).substr(1)});
    std::string error;
    const auto font =
        Engine::Font::LoadBaked(Assets + Faces[0].glyphs, *Atlas(), Assets + Faces[0].file, error);
    ASSERT_NE(font, nullptr) << error;

    // This early miss must not be remembered as final, or the same letter would still be a
    // question mark after the face has arrived.
    EXPECT_EQ(font->Find(U'Ł'), font->Find(U'?')) << "the face has not come yet";
    Engine::LateAssets::Arrived(std::string(Faces[0].file).substr(1));
    EXPECT_NE(font->Find(U'Ł'), font->Find(U'?')) << "once it is there, the letter is drawn";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);

    // The expected files and the root are global, so both are put back for the tests that run
    // after this one.
    Engine::LateAssets::Expect({});
    Engine::Resources::SetRoot(previous);
}

TEST(BakedFontTest, MetricsThatCannotBeUsedAreOneClearError) {
    auto texture =
        std::make_shared<Engine::Texture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4));
    // The page is a 32 by 32 square in a 64 by 64 texture, smaller than the texture so that a
    // glyph can leave the page and still lie inside the atlas.
    const auto atlas =
        Engine::SpriteAtlas::Create("test atlas", texture, {{"Page", {0, 32, 32, 32}}});
    // Leaves the glyph list open: each case adds its entries and closes it. An entry is eight
    // numbers: code point, x and y on the page counted from its top left, width, height, the
    // quad's left and bottom, and the advance.
    const std::string head = R"({"page": "Page", "pixelHeight": 48, "ascent": 38, "descent": -10,
                                 "lineGap": 0, "glyphs": [)";
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Most glyph cases change one number of a good entry. 1114112 is 0x110000, one past the last
    // Unicode code point, and 30 + 4 = 34 overruns the 32 texels of the page. The index in a
    // message counts from 0, so the bad second entry is glyph 1.
    const Case cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"no page", R"({"pixelHeight": 48})", "\"page\""},
        {"a page the atlas lacks",
         R"({"page": "Other", "pixelHeight": 48, "ascent": 38, "descent": -10, "lineGap": 0,
             "glyphs": []})",
         "has no page Other"},
        {"no size", R"({"page": "Page", "ascent": 38, "descent": -10, "lineGap": 0})",
         "\"pixelHeight\""},
        {"a size of nothing",
         R"({"page": "Page", "pixelHeight": 0, "ascent": 38, "descent": -10, "lineGap": 0})",
         "\"pixelHeight\""},
        {"no glyphs",
         R"({"page": "Page", "pixelHeight": 48, "ascent": 38, "descent": -10, "lineGap": 0})",
         "\"glyphs\""},
        {"a short glyph", head + "[65, 0, 0, 4, 4, 0, 0]]}", "glyph 0 is not"},
        {"a code point beyond Unicode", head + "[1114112, 0, 0, 4, 4, 0, 0, 5]]}",
         "glyph 0 is not"},
        {"a fraction of a code point", head + "[65.5, 0, 0, 4, 4, 0, 0, 5]]}", "glyph 0 is not"},
        {"left of the page", head + "[65, 0, 0, 4, 4, 0, 0, 5], [66, -1, 0, 4, 4, 0, 0, 5]]}",
         "glyph 1 is not"},
        {"a huge advance", head + "[65, 0, 0, 4, 4, 0, 0, 1e300]]}", "glyph 0 is not"},
        {"text for a number", head + "[65, \"0\", 0, 4, 4, 0, 0, 5]]}", "glyph 0 is not"},
        {"beyond the page's right edge", head + "[65, 30, 0, 4, 4, 0, 0, 5]]}",
         "lies outside its page"},
        {"below the page", head + "[65, 0, 30, 4, 4, 0, 0, 5]]}", "lies outside its page"},
    };
    Support::TempDirectory directory;
    const std::string path = (directory.Path() / "glyphs.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded; opening it also clears the text of the case before.
        std::ofstream(path) << c.text;
        std::string error;
        EXPECT_EQ(Engine::Font::LoadBaked(path, *atlas, "", error), nullptr);
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(Engine::Font::LoadBaked(path + ".missing", *atlas, "", error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    // And what reads well lands where the page lies: the lower half of the texture (counted from
    // the top, as the index does), the glyph at the page's top, 24 texels above the bottom.
    std::ofstream(path) << head + "[65, 2, 0, 4, 8, 1, -2, 5]]}";
    const auto font = Engine::Font::LoadBaked(path, *atlas, "", error);
    ASSERT_NE(font, nullptr) << error;
    const Engine::Font::Glyph& a = *font->Find(U'A');
    EXPECT_EQ(a.quad, (Engine::Rect{1, -2, 4, 8}));
    // From the bottom, the page covers rows 0 to 32. A glyph 8 high at its top therefore starts at
    // 32 - 8 = 24, and x is the page's 0 plus 2.
    EXPECT_EQ(a.uv, (Engine::Rect{2.0f / 64, 24.0f / 64, 4.0f / 64, 8.0f / 64}));
    EXPECT_EQ(a.texture, texture.get());
    EXPECT_EQ(font->Find(U'B'), nullptr) << "no glyph and no question mark either";
}

}  // namespace
