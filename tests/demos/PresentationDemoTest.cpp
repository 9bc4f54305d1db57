#include <gtest/gtest.h>

#include "demos/PresentationDemo.h"
#include "engine/core/Screen.h"
#include "engine/render/RecordingDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "tests/support/OffscreenTest.h"

namespace {

class PresentationDemoTest : public Support::EngineTest {
protected:
    PresentationDemoTest() {
        Engine::Screen::SetSize(540, 960);
        Backend().SetGraphics(&mDevice);
        Demos::BuildPresentation(Support::BundledFont());
    }
    ~PresentationDemoTest() override { Backend().SetGraphics(nullptr); }

    Engine::GameObject* Find(const char* root, const char* child) const {
        for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
            if (Engine::Scene::Root(i)->Name() == root) {
                return child != nullptr ? Engine::Scene::Root(i)->FindChild(child)
                                        : Engine::Scene::Root(i);
            }
        }
        return nullptr;
    }

    Engine::RecordingDevice mDevice;
};

TEST_F(PresentationDemoTest, DrawsItsSpritesAtlasAndTextsInAFewCalls) {
    Step();
    const auto& frame = Runtime().GetRenderer().LastFrame();
    // Sprites and sparkles share the generated atlas; the panel and button images too, then
    // the texts: a handful of runs, whatever the number of sprites.
    EXPECT_GE(frame.quads, 16u + 9u + 2u + 3u);
    EXPECT_LE(frame.drawCalls, 6);
}

TEST_F(PresentationDemoTest, ThePlayButtonCountsItsPresses) {
    auto* label = Find("Canvas", "ButtonPlay")->FindChild("Label")->GetComponent<Engine::Text>();
    // The button sits centred at the bottom: 56 units up, 76 high, in a 540 × 960 reference.
    const Engine::Vector2 button{270, 56 + 38};
    for (int i = 0; i < 2; ++i) {
        MouseDown(button);
        Step();
        MouseUp(button);
        Step();
    }
    EXPECT_NE(label->GetText().find("2"), std::string::npos) << label->GetText();
}

}  // namespace
