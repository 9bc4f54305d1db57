// The interface's one texture: the faces' glyphs and the plain colours draw from the atlas of
// the panels, and a face whose baked glyphs are missing is still drawn, rasterised from its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/detail/QuadBatch.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/ui/UIAtlas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDirectory.h"

namespace {

// Shares the shipped asset root among the tests and undoes the process-wide settings that they
// change.
class UIAtlasTest : public Support::EngineTest {
protected:
    UIAtlasTest() { Engine::Resources::SetRoot(Support::AssetDirectory()); }
    ~UIAtlasTest() override {
        // The default font and the plain sprite outlive a test, so they are cleared here and do
        // not carry this atlas into the next one. The root is set again because a test may have
        // left it on a temporary directory, which is already deleted when this destructor runs.
        Engine::Font::SetDefault(nullptr);
        Engine::Image::SetPlainSprite(nullptr);
        Engine::Resources::SetRoot(Support::AssetDirectory());
    }
};

TEST_F(UIAtlasTest, TextsAndPlainColoursDrawFromTheAtlasOfThePanels) {
    Prefabs::UI::UseAsEngineDefaults();
    Engine::Texture* atlas = Prefabs::UI::Atlas()->GetTexture().get();
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(Engine::Font::Default(), nullptr);
    for (const auto& font : {Engine::Font::Default(), Prefabs::UI::DisplayFont()}) {
        // A letter, a digit, and two signs outside ASCII: the ellipsis and the multiplication
        // sign.
        for (const char32_t c : {U'A', U'7', U'\u2026', U'\u00D7'}) {
            EXPECT_EQ(font->Find(c)->texture, atlas) << static_cast<unsigned>(c);
        }
    }

    auto* object = Engine::GameObject::Create("Plain");
    Engine::EnsureRectTransform(*object);
    auto* image = object->AddComponent<Engine::Image>();
    Engine::QuadBatch batch;
    // The image has no sprite of its own, so it draws with the plain sprite installed above.
    image->Emit(batch, {{}, {0.0f, 0.0f, 10.0f, 10.0f}, 1.0f});
    ASSERT_EQ(batch.Runs().size(), 1u);
    EXPECT_EQ(batch.Runs()[0].texture, atlas);
    // It samples the inside of the white patch only: every texel it may blend is white.
    const auto white = Prefabs::UI::Atlas()->GetSprite("UI_White");
    ASSERT_NE(white, nullptr);
    const auto& pixels = atlas->Pixels();
    const auto& vertices = batch.Vertices();
    // Texture coordinates run from 0 to 1, so they are scaled to texels: 0.25 in a texture 1024
    // wide is texel 256. Staying at least one texel inside the patch keeps linear filtering from
    // blending in the art beside it.
    const float u0 = vertices[0].u * static_cast<float>(atlas->Width());
    const float v0 = vertices[0].v * static_cast<float>(atlas->Height());
    EXPECT_GE(u0, white->rect.x + 1.0f);
    EXPECT_GE(v0, white->rect.y + 1.0f);
    for (int y = static_cast<int>(white->rect.y); y < static_cast<int>(white->rect.YMax()); ++y) {
        for (int x = static_cast<int>(white->rect.x); x < static_cast<int>(white->rect.XMax());
             ++x) {
            const auto at = (static_cast<std::size_t>(y) * atlas->Width() + x) * 4;
            // Each channel is at most 255, so the sum reaches 1020 only when all four are full.
            EXPECT_EQ(pixels[at] + pixels[at + 1] + pixels[at + 2] + pixels[at + 3], 4 * 255);
        }
    }
}

TEST_F(UIAtlasTest, AFaceWithoutItsBakedGlyphsIsRasterisedFromItsFileWithAnErrorLine) {
    // The shipped assets without the display face's metrics.
    Support::TempDirectory root;
    const auto shipped = Support::AssetDirectory();
    std::filesystem::copy(shipped / "fonts", root.Path() / "fonts");
    std::filesystem::create_directory(root.Path() / "Sprites");
    // The text face's metrics are copied but the display face's are left out, so just one of the
    // two faces has to fall back.
    for (const char* file : {"UI.json", "UI.png", "Glyphs-DejaVuSans.json"}) {
        std::filesystem::copy(shipped / "Sprites" / file, root.Path() / "Sprites" / file);
    }
    Engine::Resources::SetRoot(root.Path());
    // Listens before the display face is first requested from this root, since that request writes
    // the error line.
    Engine::LogCapture log;
    const auto display = Prefabs::UI::DisplayFont();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display, Prefabs::UI::TextFont()) << "the display face itself, not the text face";
    EXPECT_EQ(display->BakedPixelHeight(), 64.0f);
    EXPECT_NE(display->Find(U'A')->texture, Prefabs::UI::Atlas()->GetTexture().get());
    // Exactly one error, naming the absent file: the fallback is reported once and nothing else in
    // this root fails to load.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("Glyphs-DejaVuSerif-Bold.json"), 1u);
    // The other face still draws from the shared atlas.
    EXPECT_EQ(Prefabs::UI::TextFont()->Find(U'A')->texture,
              Prefabs::UI::Atlas()->GetTexture().get());
}

TEST_F(UIAtlasTest, TheFacesFollowTheAtlasWhenTheAssetRootMovesAndComesBack) {
    const auto before = Prefabs::UI::TextFont();
    ASSERT_NE(before, nullptr);
    Support::TempDirectory elsewhere;
    // A full copy, so the content is the same and only the path differs. A face kept from the old
    // root would still point into the old atlas's texture.
    std::filesystem::copy(Support::AssetDirectory(), elsewhere.Path(),
                          std::filesystem::copy_options::recursive);
    Engine::Resources::SetRoot(elsewhere.Path());
    EXPECT_EQ(Prefabs::UI::TextFont()->Find(U'A')->texture,
              Prefabs::UI::Atlas()->GetTexture().get());
    // Going back must pair the faces with the current atlas again, not with the one from the copy.
    Engine::Resources::SetRoot(Support::AssetDirectory());
    for (const auto& font : {Prefabs::UI::TextFont(), Prefabs::UI::DisplayFont()}) {
        EXPECT_EQ(font->Find(U'A')->texture, Prefabs::UI::Atlas()->GetTexture().get())
            << "texts and panels share the atlas loaded now";
    }
}

}  // namespace
