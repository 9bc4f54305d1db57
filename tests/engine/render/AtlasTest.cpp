/*
 * Loads sprite atlases from small JSON files written into a temporary directory and checks the
 * sprites and the error lines that result. The fixture writes one image, items.png, which the JSON
 * texts name; each test adds its own JSON and reads the captured log afterwards. Broken entries
 * must cost one error line and leave the remaining sprites usable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/detail/StbImage.h"
#include "tests/support/TempDirectory.h"

namespace {

// The directory and the log capture are members, so they exist before the constructor body writes
// the image. Console output is a global switch and is turned on again at the end.
class AtlasTest : public ::testing::Test {
protected:
    AtlasTest() {
        Engine::Log::SetConsoleOutput(false);
        // A 16 × 8 image: left half red, right half blue.
        std::vector<std::uint8_t> pixels(16 * 8 * 4);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Four bytes a pixel, rows one after another: x = 8, y = 1 starts at byte (16 + 8)
                // × 4 = 96. Green is left at the vector's zero.
                auto* p = &pixels[static_cast<std::size_t>(y * 16 + x) * 4];
                p[0] = x < 8 ? 255 : 0;
                p[2] = x < 8 ? 0 : 255;
                p[3] = 255;
            }
        }
        std::string error;
        EXPECT_TRUE(Engine::StbImage::WritePng(Path("items.png"), 16, 8, pixels, error)) << error;
    }
    ~AtlasTest() override { Engine::Log::SetConsoleOutput(true); }

    std::string Path(const std::string& name) const { return (mDirectory.Path() / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a caller loads the path.
        std::ofstream(Path(name)) << text;
        return Path(name);
    }

    Support::TempDirectory mDirectory;
    Engine::LogCapture mLog;
};

TEST_F(AtlasTest, LoadsNamedSpritesWithTheirRectanglesFlippedToTextureRows) {
    const auto atlas = Engine::SpriteAtlas::Load(Write("items.json", R"({
        "image": "items.png",
        "sprites": {
            "red": {"rect": [0, 0, 8, 8]},
            "blue": {"rect": [8, 2, 8, 4], "pivot": [0.5, 0], "pixelsPerUnit": 4}
        }})"));
    EXPECT_EQ(mLog.Count(Engine::LogLevel::Error), 0u);
    ASSERT_EQ(atlas->SpriteCount(), 2u);
    const auto blue = atlas->GetSprite("blue");
    ASSERT_NE(blue, nullptr);
    // Two rows from the top of an 8-row image and 4 tall: texture rows 2 … 5 from the bottom.
    EXPECT_EQ(blue->rect, (Engine::Rect{8, 2, 8, 4}));
    EXPECT_FLOAT_EQ(blue->pivot.y, 0.0f);
    // 8 pixels at 4 per unit make 2 world units.
    EXPECT_FLOAT_EQ(blue->WorldSize().x, 2.0f);
    // Sprites of one atlas share a single texture object, which is what lets them be drawn
    // together.
    EXPECT_EQ(blue->texture, atlas->GetSprite("red")->texture);
    EXPECT_EQ(atlas->GetSprite("green"), nullptr);
}

struct BrokenCase {
    const char* name;
    const char* json;      // null: no file at all
    const char* fragment;  // in the error line
    std::size_t goodSprites;
};

// AtlasTest is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class AtlasErrorTest : public AtlasTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(AtlasErrorTest, ReportsTheFileAndTheEntryAndKeepsTheGoodOnes) {
    const BrokenCase& c = GetParam();
    const std::string path = c.json != nullptr ? Write("atlas.json", c.json) : Path("missing.json");
    const auto atlas = Engine::SpriteAtlas::Load(path);
    // Even a missing file gives an atlas, just an empty one, so callers get no null here.
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), c.goodSprites);
    EXPECT_EQ(atlas->GetSprite("bad"), nullptr);
    // Exactly one line: a fault must not be reported again by a later step of the load.
    ASSERT_EQ(mLog.Count(Engine::LogLevel::Error), 1u);
    const std::string line = mLog.Lines().back().message;
    EXPECT_NE(line.find("[SpriteAtlas.Load] " + path), std::string::npos) << line;
    EXPECT_NE(line.find(c.fragment), std::string::npos) << line;
}

// In OutOfBounds the rectangle starts inside the image but ends at 12 + 8 = 20, past its width of
// 16. The cases with a "good" sprite expect a count of 1, so one bad entry does not discard its
// neighbours.
INSTANTIATE_TEST_SUITE_P(
    Broken, AtlasErrorTest,
    ::testing::Values(
        BrokenCase{"MissingFile", nullptr, "missing.json: it does not exist", 0},
        BrokenCase{"BadJson", R"({"image": "items.png", "sprites": {)", "not valid JSON", 0},
        BrokenCase{"MissingImage", R"({"image": "nothing.png", "sprites": {}})", "nothing.png", 0},
        BrokenCase{"OutOfBounds",
                   R"({"image": "items.png", "sprites": {"good": {"rect": [0, 0, 16, 8]},
                       "bad": {"rect": [12, 0, 8, 8]}}})",
                   "sprite \"bad\" rectangle [12, 0, 8, 8] lies outside the 16x8 image", 1},
        BrokenCase{"NegativeOrigin",
                   R"({"image": "items.png", "sprites": {"good": {"rect": [0, 0, 1, 1]},
                       "bad": {"rect": [-1, 0, 2, 2]}}})",
                   "sprite \"bad\" rectangle", 1},
        BrokenCase{"RectNotNumbers",
                   R"({"image": "items.png", "sprites": {"good": {"rect": [0, 0, 1, 1]},
                       "bad": {"rect": "all"}}})",
                   "sprite \"bad\" needs \"rect\"", 1},
        BrokenCase{"ZeroPixelsPerUnit",
                   R"({"image": "items.png", "sprites": {"good": {"rect": [0, 0, 1, 1]},
                       "bad": {"rect": [0, 0, 1, 1], "pixelsPerUnit": 0}}})",
                   "sprite \"bad\" \"pixelsPerUnit\"", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
