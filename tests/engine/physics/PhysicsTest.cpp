/*
 * Checks how rigid bodies, their transforms and the fixed-step world affect one another. The
 * fixture makes a frame exactly one fixed step long, so a number of frames is a number of physics
 * steps and expected values can be worked out by hand. Bodies are built by one helper as boxes,
 * then pushed, toggled or left to fall, and read back through the transform and the velocity. One
 * test shortens and lengthens the frame to show how leftover time carries over.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::Physics2D;
using Engine::Rigidbody2D;
using Engine::Vector2;
using Engine::Vector3;

class PhysicsTest : public Support::EngineTest {
protected:
    PhysicsTest() { SetFrameDelta(Physics2D::FixedDeltaTime); }

    // Places the object and gives it its collider before the body is added. At density 1 the mass
    // is the box's area: 1 for the default size, 4 for a size of 2.
    Rigidbody2D* MakeBody(const char* name, Vector3 at, bool kinematic, float boxSize = 1.0f) {
        auto* object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({boxSize, boxSize});
        auto* body = object->AddComponent<Rigidbody2D>();
        body->SetIsKinematic(kinematic);
        return body;
    }
};

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityAndDrivesItsTransform) {
    Rigidbody2D* body = MakeBody("Falling", {1.0f, 2.0f, 0.5f}, false);
    Step(50);  // one second of fixed steps
    const Vector3 at = body->GetTransform().Position();
    // Semi-implicit Euler over 50 steps: 9.81 × 0.02² × (1 + … + 50) ≈ 5.0.
    EXPECT_NEAR(at.y, 2.0f - 9.81f * 0.02f * 0.02f * 1275.0f, 0.05f);
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    // A 2D step has no depth to give, so writing the position back must keep the z the transform
    // already had.
    EXPECT_FLOAT_EQ(at.z, 0.5f);  // depth is the scene's, not the world's
    // 50 steps × 0.02 s × 9.81 = 9.81 units per second downwards.
    EXPECT_NEAR(body->Velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndIgnoresGravityAndPushes) {
    Rigidbody2D* body = MakeBody("Kinematic", {0.0f, 0.0f, 0.0f}, true);
    // Applied off centre, so a body that wrongly took the impulse would both move and turn.
    body->AddForceAtPosition({5.0f, 0.0f}, {0.0f, 0.5f}, Engine::ForceMode2D::Impulse);
    Step(10);
    EXPECT_EQ(body->GetTransform().Position(), Vector3(0.0f, 0.0f, 0.0f));

    // Moved and made dynamic with no step between: the switch itself has to pick up the new
    // position, or the body would fall from the origin.
    body->GetTransform().SetPosition({3.0f, -1.0f, 0.0f});
    body->SetIsKinematic(false);
    Step();
    // It was taken where the transform went, then it fell one step from there.
    EXPECT_NEAR(body->GetTransform().Position().x, 3.0f, 1e-4f);
    EXPECT_LT(body->GetTransform().Position().y, -1.0f);
    // One step falls 9.81 × 0.02² ≈ 0.004 units, well inside the 0.01 allowed.
    EXPECT_GT(body->GetTransform().Position().y, -1.01f);
}

TEST_F(PhysicsTest, BecomingKinematicStopsTheBody) {
    Rigidbody2D* body = MakeBody("Thrown", {0.0f, 0.0f, 0.0f}, false);
    body->AddForceAtPosition({2.0f, 1.0f}, {0.3f, 0.3f}, Engine::ForceMode2D::Impulse);
    Step(5);
    // Makes sure there is motion to stop. The impulse gives a body of mass 1 about 2 units per
    // second sideways, which gravity does not reduce.
    ASSERT_GT(body->Velocity().Magnitude(), 0.5f);
    body->SetIsKinematic(true);
    // Read before any step: the velocities are cleared by the switch, not by the next simulation
    // step.
    EXPECT_EQ(body->Velocity(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(body->AngularVelocity(), 0.0f);
    const Vector3 rest = body->GetTransform().Position();
    Step(10);
    EXPECT_EQ(body->GetTransform().Position(), rest);
}

TEST_F(PhysicsTest, AnImpulseChangesTheVelocityByItOverTheMassAndSpinsOffCentre) {
    Rigidbody2D* body = MakeBody("Pushed", {0.0f, 0.0f, 0.0f}, false, 2.0f);
    // Without gravity the velocities below come from the impulses alone.
    body->SetGravityScale(0.0f);
    ASSERT_NEAR(body->Mass(), 4.0f, 1e-4f);  // density 1 over 2 × 2
    body->AddForceAtPosition({2.0f, 0.0f}, {0.0f, 1.0f}, Engine::ForceMode2D::Impulse);
    // Impulse over mass: 2 / 4 = 0.5, visible at once without a step.
    EXPECT_NEAR(body->Velocity().x, 0.5f, 1e-5f);
    // The torque is x × Fy − y × Fx = 0 × 0 − 1 × 2 = −2, and negative is clockwise.
    EXPECT_LT(body->AngularVelocity(), 0.0f);  // pushed right above the centre: turns clockwise
    body->AddForce({0.0f, -2.0f}, Engine::ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().y, -0.5f, 1e-5f);
}

TEST_F(PhysicsTest, TheWorldStepsAtAFixedRateWhateverTheFrameRate) {
    Rigidbody2D* body = MakeBody("Timed", {0.0f, 0.0f, 0.0f}, false);
    SetFrameDelta(0.01f);
    Step();  // half a step
    EXPECT_EQ(body->GetTransform().Position().y, 0.0f);
    Step();  // one whole step
    const float afterOne = body->GetTransform().Position().y;
    EXPECT_LT(afterOne, 0.0f);
    Step();
    // This third 0.01 s frame brings the leftover to half a step only, so nothing moves yet.
    EXPECT_EQ(body->GetTransform().Position().y, afterOne);
    // A long frame catches up several steps at once.
    SetFrameDelta(0.07f);
    // 0.01 s left over plus 0.07 s makes 0.08 s, four steps. With the one already taken that is
    // five, hence the velocity of five steps below.
    Step();
    const float velocity = body->Velocity().y;
    EXPECT_NEAR(velocity, -9.81f * 0.02f * 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatingTakesTheBodyOutOfTheWorldAndActivatingPutsItBackWhereItStands) {
    Rigidbody2D* body = MakeBody("Toggled", {0.0f, 0.0f, 0.0f}, false);
    ASSERT_EQ(Physics2D::BodyCount(), 1u);
    body->GetGameObject().SetActive(false);
    EXPECT_EQ(Physics2D::BodyCount(), 0u);
    EXPECT_FALSE(body->IsInWorld());
    // Moved while out of the world, so the position set here must survive ten steps and be where
    // the body re-enters.
    body->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    Step(10);
    EXPECT_EQ(body->GetTransform().Position(), Vector3(5.0f, 5.0f, 0.0f));
    body->GetGameObject().SetActive(true);
    EXPECT_TRUE(body->IsInWorld());
    EXPECT_FALSE(body->IsKinematic());
    Step();
    EXPECT_NEAR(body->GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_LT(body->GetTransform().Position().y, 5.0f);
}

TEST_F(PhysicsTest, BodiesCollide) {
    Rigidbody2D* floor = MakeBody("Floor", {0.0f, -1.0f, 0.0f}, true, 4.0f);
    Rigidbody2D* box = MakeBody("Box", {0.0f, 2.0f, 0.0f}, false);
    // Three seconds, enough to fall the half unit from 1.5 to the floor's top at 1 and settle.
    Step(150);
    // Resting on the floor's top at y = 1: the box's centre half a unit above it.
    EXPECT_NEAR(box->GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_EQ(floor->GetTransform().Position(), Vector3(0.0f, -1.0f, 0.0f));
}

TEST_F(PhysicsTest, AnOutlineWithoutAreaFallsBackToABoxWithAWarning) {
    Engine::LogCapture log;
    auto* object = GameObject::Create("Flat");
    // Three points on one line, so the outline's area is zero.
    object->AddComponent<Engine::PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    auto* body = object->AddComponent<Rigidbody2D>();
    // A mass of 1 at density 1 means the fallback box covers one square unit, and the body stays
    // usable.
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-4f);
    EXPECT_EQ(log.CountContaining("[PolygonCollider2D] Outline of Flat encloses no area"), 1u);
}

}  // namespace
