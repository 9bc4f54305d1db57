#include "framework/utils/FadeVolume.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class FadeVolumeTest : public Support::EngineTest {
protected:
    FadeVolumeTest() {
        SetFrameDelta(0.05f);
        mSource = Engine::GameObject::Create("Source")->AddComponent<Engine::AudioSource>();
    }

    Engine::AudioSource* mSource = nullptr;
};

TEST_F(FadeVolumeTest, StepsTheVolumeFromTheNextFrameAndEndsExactlyOnTarget) {
    mSource->SetVolume(1.0f);
    const auto fade = Platform::Utils::FadeVolume(*mSource, 0.2f, 0.8f, 0.5f);
    EXPECT_FLOAT_EQ(mSource->Volume(), 1.0f);  // nothing in the frame of the call
    std::vector<float> volumes;
    for (int frame = 0; frame < 14 && !fade.IsCompleted(); ++frame) {
        Step();
        volumes.push_back(mSource->Volume());
    }
    ASSERT_TRUE(fade.IsCompleted());
    // Ten steps of 0.05 s add up to half a second give or take a float's last bit.
    ASSERT_GE(volumes.size(), 11u);
    ASSERT_LE(volumes.size(), 12u);
    EXPECT_FLOAT_EQ(volumes.front(), 0.2f);
    EXPECT_NEAR(volumes[5], 0.5f, 1e-5f);  // a quarter second in: half way
    EXPECT_FLOAT_EQ(volumes.back(), 0.8f);
    for (std::size_t i = 1; i < volumes.size(); ++i) {
        EXPECT_GE(volumes[i], volumes[i - 1]);
    }
}

TEST_F(FadeVolumeTest, AFadeOfNoTimeSetsTheTargetOneFrameLater) {
    const auto fade = Platform::Utils::FadeVolume(*mSource, 1.0f, 0.3f, 0.0f);
    EXPECT_FLOAT_EQ(mSource->Volume(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(mSource->Volume(), 0.3f);
    EXPECT_TRUE(fade.IsCompleted());
}

}  // namespace
