/*
 * Renders one red square over a blue background off screen, writes the frame to a PNG in a
 * temporary directory, then loads that file back to check its size, orientation and opacity. The
 * scene is built first and stepped once, so the write has a finished scene to work from. A second
 * write, to a directory that does not exist, must return false and leave an error text.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/StbImage.h"
#include "engine/scene/GameObject.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/TempDirectory.h"

namespace {

class ScreenshotTest : public Support::OffscreenTest {};

TEST_F(ScreenshotTest, WritesTheFrameAsAnOpaquePngTheRightWayUp) {
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(1.0f);
    // The half-transparent clear colour gives the opacity check its meaning: the file must hold
    // 255 where the camera cleared with 0.5.
    camera->SetBackgroundColor({0, 0, 1, 0.5f});
    // A red unit square on the upper half of the view.
    auto texture =
        std::make_shared<Engine::Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    const auto atlas =
        Engine::SpriteAtlas::Create("red", texture, {{"red", {0, 0, 1, 1}, {0.5f, 0.5f}, 1}});
    auto* square = Engine::GameObject::Create("Square");
    // One texel at one pixel per unit, centred at 0.5, covers y from 0 to 1, while the view runs
    // from -1 to 1.
    square->GetTransform().SetLocalPosition({0, 0.5f, 0});
    square->AddComponent<Engine::SpriteRenderer>()->SetSprite(atlas->GetSprite("red"));
    Support::TempDirectory directory;
    const std::string path = (directory.Path() / "shot.png").string();
    Step();
    Capture();

    std::string error;
    Engine::IGraphicsDevice* device = Backend().Graphics();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(
        Engine::Screenshot::Write(Runtime().GetRenderer(), *device, Width, Height, path, error))
        << error;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(Engine::StbImage::Load(path, width, height, rgba, error)) << error;
    EXPECT_EQ(width, Width);
    EXPECT_EQ(height, Height);
    auto at = [&](int x, int y) {
        // The pointer leads to four bytes: red, green, blue and alpha at offsets 0 to 3.
        return &rgba[(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4];
    };
    // Rows come back bottom-up: the bottom is background, the top is the square.
    EXPECT_EQ(at(64, 10)[2], 255);
    EXPECT_EQ(at(64, 10)[3], 255);
    EXPECT_EQ(at(64, Height - 10)[0], 255);
    EXPECT_EQ(at(64, Height - 10)[2], 0);

    EXPECT_FALSE(Engine::Screenshot::Write(Runtime().GetRenderer(), *device, Width, Height,
                                           (directory.Path() / "no" / "such" / "dir.png").string(),
                                           error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
