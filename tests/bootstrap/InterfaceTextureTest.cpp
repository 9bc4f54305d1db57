// Every text and plain colour of the game's screens draws from the interface atlas: a letter
// missing from the baked pages would rasterise a face and add a texture, and draw calls with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/render/RecordingDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "prefabs/ui/UIAtlas.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

class InterfaceTextureTest : public GameSupport::GameTest {
protected:
    InterfaceTextureTest() { Prefabs::UI::UseAsEngineDefaults(); }
    ~InterfaceTextureTest() override {
        Engine::Font::SetDefault(nullptr);
        Engine::Image::SetPlainSprite(nullptr);
    }

    // The textures of a drawn frame.
    std::set<std::uint64_t> Textures() {
        Runtime().GetRenderer().Render(mDevice, 540, 960);
        std::set<std::uint64_t> textures;
        for (const auto& call : mDevice.DrawCalls()) {
            textures.insert(mDevice.TextureIdOf(call.texture));
        }
        return textures;
    }

    // Boots, plays three seconds, and checks the frame drew from two textures, one of them the
    // interface atlas (the other is the board's), with no error on the way.
    void ExpectTheBoardAtlasAndTheInterfaceAtlasAlone() {
        Boot();
        Step(Frames(3.0f));
        const auto textures = Textures();
        EXPECT_EQ(textures.size(), 2u);
        EXPECT_EQ(textures.count(Prefabs::UI::Atlas()->GetTexture()->Id()), 1u);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }

    Engine::RecordingDevice mDevice;
};

// A first launch: the board with the tutorial's words.
TEST_F(InterfaceTextureTest, TheFirstBoardDrawsFromTheBoardAtlasAndTheInterfaceAtlasAlone) {
    ExpectTheBoardAtlasAndTheInterfaceAtlasAlone();
}

// Home of a later launch, with its banner.
TEST_F(InterfaceTextureTest, HomeDrawsFromTheBoardAtlasAndTheInterfaceAtlasAlone) {
    Engine::PlayerPrefs::SetString("ScoreMax", R"({"Name":"ScoreMax","Value":50})");
    ExpectTheBoardAtlasAndTheInterfaceAtlasAlone();
}

}  // namespace
