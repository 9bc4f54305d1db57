/*
 * Checks that a view shows one of two objects by a toggle's state, both at the start and after a
 * change, once for each start state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "tests/support/EngineTest.h"
#include "windows/behaviours/UIToggle.h"

namespace {

using Frame::Behaviours::UIToggle;

class UIToggleTest : public Support::EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIToggleTest, ShowsTheObjectOfTheToggleStateAndTellsEveryListenerTheStartState) {
    const bool startOn = GetParam();
    auto* object = Engine::GameObject::Create("Sound");
    auto* toggle = object->AddComponent<Engine::Toggle>();
    // Set silently, so the first value in heard can come only from the start notice that the view
    // causes during the Step below.
    toggle->SetIsOnWithoutNotify(startOn);
    std::vector<bool> heard;
    toggle->OnValueChanged().AddListener([&heard](bool isOn) { heard.push_back(isOn); });
    auto* on = Engine::GameObject::Create("On", object);
    auto* off = Engine::GameObject::Create("Off", object);
    auto* view = object->AddComponent<UIToggle>();
    view->SetEnabledObject(on);
    view->SetDisabledObject(off);

    Step();
    EXPECT_EQ(heard, std::vector<bool>{startOn});
    EXPECT_EQ(on->ActiveSelf(), startOn);
    EXPECT_EQ(off->ActiveSelf(), !startOn);

    // A change takes effect within the call, with no Step, and the listener hears it once.
    toggle->SetIsOn(!startOn);
    EXPECT_EQ(heard, (std::vector<bool>{startOn, !startOn}));
    EXPECT_EQ(on->ActiveSelf(), !startOn);
    EXPECT_EQ(off->ActiveSelf(), startOn);
}

INSTANTIATE_TEST_SUITE_P(StartStates, UIToggleTest, ::testing::Bool());

}  // namespace
