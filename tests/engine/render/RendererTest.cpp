/*
 * Draws scenes through the renderer into a RecordingDevice and checks the draw calls, their order,
 * the texture uploads and the vertices. Most tests use the fixture's device: they create sprites,
 * call Step to run frames, then read what the device kept. Atlases made by MakeAtlas each have a
 * texture of their own, so a texture id in a draw call tells which sprite was drawn. One test
 * detaches that device and drives a Renderer of its own, to see when a frame is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/StbImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using Engine::GameObject;

// The 64 bytes are 4 × 4 pixels of four bytes, all opaque white. Sprites "a" and "b" cover
// opposite corners of the same texture, so they can share a batch, while sprites from two calls of
// this function cannot.
std::shared_ptr<Engine::SpriteAtlas> MakeAtlas(const std::string& name) {
    auto texture =
        std::make_shared<Engine::Texture>(4, 4, std::vector<std::uint8_t>(64, 255), name);
    return Engine::SpriteAtlas::Create(name, texture, {{"a", {0, 0, 2, 2}}, {"b", {2, 2, 2, 2}}});
}

// Frames drawn into a recording device: what was drawn, in which order, in how many calls.
class RendererTest : public Support::EngineTest {
protected:
    RendererTest() {
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->AddComponent<Engine::Camera>();
        Backend().SetGraphics(&mDevice);
    }
    // mDevice is destroyed before the base fixture, so the backend must drop its pointer here,
    // ahead of the base's teardown.
    ~RendererTest() override { Backend().SetGraphics(nullptr); }

    // Without a parent the object is a root. Sprites of equal sorting order are drawn in hierarchy
    // order, so the order of calls to this function matters.
    Engine::SpriteRenderer* AddSprite(const std::string& name,
                                      std::shared_ptr<const Engine::Sprite> sprite, int order,
                                      GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, parent);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // The texture id of each draw call of the last frame.
    std::vector<std::uint64_t> DrawnTextures() const {
        std::vector<std::uint64_t> ids;
        for (const auto& call : mDevice.DrawCalls()) {
            // A call holds the device's own handle; it is turned back into the Texture's id so
            // that tests can compare it with Texture::Id.
            ids.push_back(mDevice.TextureIdOf(call.texture));
        }
        return ids;
    }

    Engine::RecordingDevice mDevice{true};
};

TEST_F(RendererTest, SpritesSharingAnAtlasBatchIntoOneCallWhateverTheirOrder) {
    const auto atlas = MakeAtlas("one");
    for (int i = 0; i < 20; ++i) {
        // Orders run from 10 down to -9 and the two sprites alternate, yet the shared texture
        // allows one call: 20 quads of 4 vertices are 80.
        AddSprite("s" + std::to_string(i), atlas->GetSprite(i % 2 == 0 ? "a" : "b"), 10 - i);
    }
    Step();
    ASSERT_EQ(mDevice.DrawCalls().size(), 1u);
    EXPECT_EQ(mDevice.DrawCalls()[0].vertexCount, 80u);
    EXPECT_EQ(Runtime().GetRenderer().LastFrame().quads, 20u);
}

TEST_F(RendererTest, SortingOrderThenHierarchyDecideTheDrawingOrder) {
    const auto first = MakeAtlas("first");
    const auto second = MakeAtlas("second");
    const auto third = MakeAtlas("third");
    // Hierarchy order: top, middle, bottom; sorting puts bottom first and the two 5s in
    // hierarchy order.
    AddSprite("top", first->GetSprite("a"), 5);
    AddSprite("middle", second->GetSprite("a"), 5);
    AddSprite("bottom", third->GetSprite("a"), -1);
    Step();
    EXPECT_EQ(DrawnTextures(),
              (std::vector<std::uint64_t>{third->GetTexture()->Id(), first->GetTexture()->Id(),
                                          second->GetTexture()->Id()}));
}

TEST_F(RendererTest, HiddenOrDisabledOrTransparentThingsDrawNothing) {
    const auto atlas = MakeAtlas("one");
    auto* parent = GameObject::Create("parent");
    AddSprite("child", atlas->GetSprite("a"), 0, parent);
    // Switched off on the parent only; the child must vanish with it although it is active itself.
    parent->SetActive(false);
    AddSprite("disabled", atlas->GetSprite("a"), 0)->SetEnabled(false);
    AddSprite("clear", atlas->GetSprite("a"), 0)->SetColor({1, 1, 1, 0});
    // A renderer without a sprite is valid and must be passed over, not dereferenced.
    AddSprite("empty", nullptr, 0);
    Step();
    EXPECT_TRUE(mDevice.DrawCalls().empty());
}

TEST_F(RendererTest, OverlayCanvasDrawsAfterEveryCameraSpriteWhateverItsOrder) {
    const auto atlas = MakeAtlas("one");
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(-100);
    auto* imageObject = GameObject::Create("Image", canvasObject);
    // The image is given no sprite, so it draws with the shared white texture, and that id marks
    // the canvas in the list below.
    imageObject->AddComponent<Engine::Image>();
    AddSprite("sprite", atlas->GetSprite("a"), 100);
    Step();
    EXPECT_EQ(DrawnTextures(), (std::vector<std::uint64_t>{atlas->GetTexture()->Id(),
                                                           Engine::Texture::White()->Id()}));
}

TEST_F(RendererTest, TexturesUploadOnceAndGoWhenNothingHoldsThem) {
    auto atlas = MakeAtlas("one");
    auto* renderer = AddSprite("s", atlas->GetSprite("a"), 0);
    Step(3);
    // LastFrame covers only the third frame; the upload came earlier and must not be repeated.
    EXPECT_EQ(Runtime().GetRenderer().LastFrame().textureUploads, 0);
    EXPECT_EQ(mDevice.LiveTextures(), 1);

    // New pixels of the same size update the texture the device already has, without creating
    // another.
    atlas->GetTexture()->SetPixels(4, 4, std::vector<std::uint8_t>(64, 0));
    Step();
    EXPECT_EQ(mDevice.TextureUpdates(), 1);

    // The sprite holds the texture as the atlas does, so both references must go before the
    // device's copy can. The 60 frames leave the renderer time to let go later than the very next
    // frame.
    renderer->SetSprite(nullptr);
    atlas.reset();
    Step(60);
    EXPECT_EQ(mDevice.LiveTextures(), 0);
}

// A texture from a file holds no pixels until something draws it, and none once a device has
// them; asked for them again, it decodes the file anew. Damaged pixels behind a sound header are
// one error line and clear pixels.
// Each upload lets its pixels go before the next decodes: with the largest first, the peak is
// that one image and not it on top of the others already held.
TEST_F(RendererTest, NewTexturesUploadLargestFirstAndDrawInTheirOrder) {
    const auto small = MakeAtlas("small");
    const auto large = Engine::SpriteAtlas::Create(
        "large",
        std::make_shared<Engine::Texture>(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)),
        {{"all", {0, 0, 16, 16}}});
    AddSprite("front", small->GetSprite("a"), 0);
    AddSprite("back", large->GetSprite("all"), 1);
    Step(1);
    // The device numbers its textures from 1 in the order they are created. The large one takes 16
    // × 16 × 4 = 1024 bytes against 64, so it comes first although its sprite has the higher
    // sorting order and is drawn last.
    EXPECT_EQ(mDevice.TextureIdOf(1), large->GetTexture()->Id());
    EXPECT_EQ(mDevice.TextureIdOf(2), small->GetTexture()->Id());
    EXPECT_EQ(DrawnTextures(),
              (std::vector<std::uint64_t>{small->GetTexture()->Id(), large->GetTexture()->Id()}));
}

TEST_F(RendererTest, FileTexturesDecodeWhenDrawnAndLetGoOfThePixelsOnceUploaded) {
    Support::TempDirectory directory;
    const std::string path = (directory.Path() / "art.png").string();
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Red climbs by 4 from pixel to pixel, 0 to 124, so swapped or shifted pixels would show
        // in the comparison.
        rgba[i] = static_cast<std::uint8_t>(i);
        rgba[i + 3] = 255;
    }
    std::string error;
    ASSERT_TRUE(Engine::StbImage::WritePng(path, 8, 4, rgba, error)) << error;
    const auto texture = Engine::Texture::LoadPng(path, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 4);
    // The size is known at this point without any pixels having been decoded.
    EXPECT_FALSE(texture->HoldsPixels());
    const auto atlas = Engine::SpriteAtlas::Create("art", texture, {{"all", {0, 0, 8, 4}}});
    AddSprite("s", atlas->GetSprite("all"), 0);
    Step(2);
    EXPECT_EQ(mDevice.LiveTextures(), 1);
    // 8 × 4 × 4 = 128 bytes after two frames, so the pixels went up once only.
    EXPECT_EQ(mDevice.UploadedBytes(), rgba.size());
    // Must be checked before Pixels is called below, since that call decodes the file anew.
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_TRUE(std::ranges::equal(texture->Pixels(), rgba));

    const std::string png = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const std::string cut = (directory.Path() / "cut.png").string();
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes. Keeping 40 preserves the size and
    // cuts off the image data, so loading succeeds and only decoding fails.
    std::ofstream(cut, std::ios::binary) << png.substr(0, 40);
    const auto damaged = Engine::Texture::LoadPng(cut, error);
    ASSERT_NE(damaged, nullptr) << error;
    Engine::LogCapture log;
    EXPECT_TRUE(std::ranges::equal(damaged->Pixels(), std::vector<std::uint8_t>(rgba.size(), 0)));
    // Asked a second time on purpose: the clear pixels come again, but the log below must still
    // hold a single error line.
    EXPECT_TRUE(std::ranges::equal(damaged->Pixels(), std::vector<std::uint8_t>(rgba.size(), 0)));
    EXPECT_EQ(log.CountContaining("cannot decode " + cut), 1u);
    EXPECT_EQ(Engine::Texture::LoadPng((directory.Path() / "none.png").string(), error), nullptr);
}

// A window's frame that would show what it shows already is not drawn; any change that shows —
// a moved or recoloured sprite, new pixels in a texture, another size or background — is.
TEST_F(RendererTest, OnlyFramesThatShowSomethingNewReachTheDevice) {
    // The fixture's device is taken away so that only the local renderer and device are involved;
    // no frame is stepped here.
    Backend().SetGraphics(nullptr);
    const auto atlas = MakeAtlas("one");
    auto* sprite = AddSprite("s", atlas->GetSprite("a"), 0);
    Engine::Renderer renderer;
    Engine::RecordingDevice device;
    const auto drawn = [&](int width = 540, int height = 960) {
        return renderer.RenderIfChanged(device, width, height);
    };
    // Nothing has been shown yet, so the first frame always counts as new.
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    EXPECT_FALSE(drawn());
    // The changes pile up and are not undone. Hiding the sprite comes last, because a hidden
    // sprite could no longer show any change made to it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             sprite->GetGameObject().GetTransform().SetLocalPosition({1, 0, 0});
         }},
        {"recoloured",
         [&] {
             sprite->SetColor({1, 0, 0, 0.5f});
         }},
        {"new pixels",
         [&] { atlas->GetTexture()->SetPixels(4, 4, std::vector<std::uint8_t>(64)); }},
        {"another sprite", [&] { sprite->SetSprite(atlas->GetSprite("b")); }},
        {"background",
         [&] {
             Engine::Camera::Main()->SetBackgroundColor({0, 0, 1, 1});
         }},
        {"hidden", [&] { sprite->GetGameObject().SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Each change must be drawn once and then count as shown, so the second call finds nothing
        // new.
        EXPECT_TRUE(drawn());
        EXPECT_FALSE(drawn());
    }
    EXPECT_TRUE(drawn(600, 960));
    EXPECT_FALSE(drawn(600, 960));
    // Drawing always, as headless devices do, draws the same frame again too.
    renderer.Render(device, 600, 960);
    EXPECT_FALSE(drawn(600, 960));
    // Releasing also forgets the last frame shown, so the same scene at the same size is drawn
    // again.
    renderer.Release(device);
    EXPECT_TRUE(drawn(600, 960));
}

TEST_F(RendererTest, SpriteQuadFollowsTransformPivotAndPixelsPerUnit) {
    // 200 × 100 pixels at 100 per unit: 2 × 1 world units, pivot at its left edge.
    auto texture =
        std::make_shared<Engine::Texture>(200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255));
    const auto atlas =
        Engine::SpriteAtlas::Create("wide", texture, {{"w", {0, 0, 200, 100}, {0.0f, 0.5f}, 100}});
    auto* sprite = AddSprite("s", atlas->GetSprite("w"), 0);
    sprite->GetTransform().SetLocalPosition({1, 0, 0});
    sprite->GetTransform().SetLocalScale({2, 2, 1});
    Step();
    ASSERT_EQ(mDevice.DrawCalls().size(), 1u);
    const auto& v = mDevice.DrawCalls()[0].vertices;
    // Camera: orthographic size 5 on a 1080 × 1920 screen; half width 5 × 1080 / 1920.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    // With the pivot at the left edge the quad spans x 0 to 2 and y -0.5 to 0.5. Scaled by 2 and
    // moved by 1 it spans x 1 to 5 and y -1 to 1. Dividing by the half width 2.8125 and the half
    // height 5 gives the expected values. Vertex 0 is the lower left corner and vertex 2 the upper
    // right.
    EXPECT_NEAR(v[0].x, 1.0f / halfWidth, 1e-5);
    EXPECT_NEAR(v[0].y, -1.0f / 5.0f, 1e-5);
    // 5 / 2.8125 is about 1.78, beyond the screen's edge at 1: vertices are passed on unclipped.
    EXPECT_NEAR(v[2].x, 5.0f / halfWidth, 1e-5);
    EXPECT_NEAR(v[2].y, 1.0f / 5.0f, 1e-5);
}

}  // namespace
