/*
 * Exercises the scene's object lifecycle, hierarchy, cloning and component lookup by letting a
 * recording behaviour append each callback it gets to one shared list. Tests build objects, often
 * clear the list to drop set-up noise, then step frames or change state and compare the whole
 * list, so a missing, extra or misordered callback fails alike. Calls such as SetActive and
 * AddComponent are checked for what they trigger at once, while Start and Update are expected only
 * from a Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

std::vector<std::string> gCalls;

class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::string tag) : mTag(std::move(tag)) {}
    // Cloning keeps the tag, so a copy logs under the same name as its source. The copied partner
    // still points at the source's partner until OnCloned remaps it.
    Recorder(const Recorder&) = default;

    Recorder* partner = nullptr;

protected:
    void Awake() override { gCalls.push_back(mTag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(mTag + ".OnEnable"); }
    void Start() override { gCalls.push_back(mTag + ".Start"); }
    void Update() override { gCalls.push_back(mTag + ".Update"); }
    void OnDisable() override { gCalls.push_back(mTag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(mTag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        gCalls.push_back(mTag + (paused ? ".Pause" : ".Resume"));
    }
    // Map is expected to turn a pointer into the cloned subtree's counterpart, and to return a
    // pointer to something outside that subtree unchanged.
    void OnCloned(const Engine::CloneMap& map) override { partner = map.Map(partner); }

private:
    std::string mTag;
};

using Calls = std::vector<std::string>;

class SceneTest : public Support::EngineTest {
protected:
    // The list is global and outlives each fixture, so it is emptied here before every test body
    // runs.
    SceneTest() { gCalls.clear(); }
};

TEST_F(SceneTest, LifecycleRunsInOrderAndUpdatesFollowHierarchyOrder) {
    auto* root = Engine::GameObject::Create("root");
    root->AddComponent<Recorder>("a");
    auto* child = Engine::GameObject::Create("child", root);
    child->AddComponent<Recorder>("b");
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    gCalls.clear();
    Step(2);
    // Both Starts come before the first Update, and the second frame adds Updates only: Start runs
    // once per behaviour.
    EXPECT_EQ(gCalls,
              (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));

    gCalls.clear();
    root->SetActive(false);
    // A frame stepped while the root is inactive must leave no Update in the list, for the child
    // as well.
    Step();
    root->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto* object = Engine::GameObject::Create("object");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>("a");
    Step();
    EXPECT_TRUE(gCalls.empty());
    // Disabling the component first separates the two conditions: Awake needs only an active
    // object, while OnEnable also needs the component enabled.
    recorder->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"a.Awake"}));
    recorder->SetEnabled(true);
    Step();
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(SceneTest, PersistentRootsUpdateFirst) {
    Engine::GameObject::Create("scene")->AddComponent<Recorder>("scene");
    auto* manager = Engine::GameObject::Create("manager");
    manager->AddComponent<Recorder>("manager");
    // The manager was created second, so its coming first below is due to this call and not to
    // creation order.
    Engine::GameObject::DontDestroyOnLoad(*manager);
    gCalls.clear();
    Step();
    EXPECT_EQ(gCalls, (Calls{"manager.Start", "scene.Start", "manager.Update", "scene.Update"}));
}

TEST_F(SceneTest, BehaviourAddedDuringAPassStartsInTheNextFrame) {
    class Spawner : public Engine::Behaviour {
    protected:
        void Update() override {
            if (!mSpawned) {
                mSpawned = true;
                // Awake and OnEnable run inside AddComponent, in the middle of the update pass;
                // Start and Update wait for the next Step.
                Engine::GameObject::Create("spawned")->AddComponent<Recorder>("s");
            }
        }

    private:
        bool mSpawned = false;
    };
    Engine::GameObject::Create("spawner")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(gCalls, (Calls{"s.Awake", "s.OnEnable"}));
    Step();
    EXPECT_EQ(gCalls, (Calls{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));
}

TEST_F(SceneTest, InstantiateCopiesTheSubtreeAndRemapsInnerReferences) {
    auto* templ = Engine::GameObject::Create("Item");
    // Deactivated before any component is added, so neither the template's recorders nor the
    // child's wake up.
    templ->SetActive(false);
    templ->GetTransform().SetLocalPosition({1, 2});
    auto* glow = Engine::GameObject::Create("Glow", templ);
    auto* outer = Engine::GameObject::Create("Outer")->AddComponent<Recorder>("outer");
    auto* inner = glow->AddComponent<Recorder>("inner");
    // The two links cover both remapping cases: item points inside the subtree, and inner points
    // out of it to outer.
    templ->AddComponent<Recorder>("item")->partner = inner;
    inner->partner = outer;
    gCalls.clear();

    auto* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform().SetLocalPosition({10, 0});
    auto* copy = Engine::GameObject::Instantiate(*templ, parent);

    EXPECT_EQ(copy->Name(), "Item(Clone)");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), parent);
    // The template's local position (1, 2) is kept under the new parent at (10, 0), which gives
    // (11, 2) in the world.
    EXPECT_EQ(copy->GetTransform().Position(), Engine::Vector3(11, 2));
    ASSERT_EQ(copy->ChildCount(), 1u);
    auto* copiedInner = copy->Child(0)->GetComponent<Recorder>();
    EXPECT_EQ(copy->GetComponent<Recorder>()->partner, copiedInner);
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copiedInner->partner, outer);
    EXPECT_TRUE(gCalls.empty()) << "an inactive copy is not awake";

    copy->SetActive(true);
    // Activation wakes the copy parent first, finishing Awake and OnEnable for one object before
    // going to its child.
    EXPECT_EQ(gCalls, (Calls{"item.Awake", "item.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

// GetComponent remembers its answers; a component added later, and a copy's own components,
// are still what it finds.
TEST_F(SceneTest, GetComponentFindsComponentsAddedAfterALookupAndACopyFindsItsOwn) {
    struct Marker : Engine::Component {};
    auto* object = Engine::GameObject::Create("Object");
    // These misses come before the component exists, so a remembered null must not hide the one
    // added next. The base-class lookup needs the same care as the exact type.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object->GetComponent<Engine::Behaviour>(), nullptr);
    auto* recorder = object->AddComponent<Recorder>("first");
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(object->GetComponent<Engine::Behaviour>(), recorder);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    auto* marker = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), marker);
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);

    auto* copy = Engine::GameObject::Instantiate(*object, nullptr);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(copy->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(&copy->GetComponent<Marker>()->GetGameObject(), copy);
}

TEST_F(SceneTest, SiblingIndexReordersChildren) {
    auto* parent = Engine::GameObject::Create("parent");
    auto* a = Engine::GameObject::Create("a", parent);
    auto* b = Engine::GameObject::Create("b", parent);
    auto* c = Engine::GameObject::Create("c", parent);
    // The order goes from a, b, c to c, a, b here, then to c, b, a once a is moved last.
    c->SetSiblingIndex(0);
    EXPECT_EQ(parent->Child(0), c);
    EXPECT_EQ(parent->Child(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(1), b);
    EXPECT_EQ(a->SiblingIndex(), 2);
    EXPECT_EQ(parent->FindChild("b"), b);
}

TEST_F(SceneTest, ReparentingKeepsWorldPoseAndUpdatesActivity) {
    auto* hidden = Engine::GameObject::Create("hidden");
    hidden->GetTransform().SetLocalPosition({5, 5});
    hidden->GetTransform().SetLocalRotationZ(90);
    hidden->SetActive(false);
    auto* object = Engine::GameObject::Create("object");
    object->GetTransform().SetLocalPosition({6, 5});
    object->AddComponent<Recorder>("o");
    gCalls.clear();

    object->SetParent(hidden);
    // Moving under an inactive parent disables the behaviour at once but does not destroy it.
    EXPECT_EQ(gCalls, (Calls{"o.OnDisable"}));
    const auto world = object->GetTransform().Position();
    EXPECT_NEAR(world.x, 6, 1e-5);
    EXPECT_NEAR(world.y, 5, 1e-5);
    // The world offset from the parent is (1, 0). Undoing the parent's 90 degree turn makes it (0,
    // -1) locally, and the tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, -1, 1e-5);
}

TEST_F(SceneTest, PauseReachesBehavioursAndClearDestroysEverything) {
    Engine::GameObject::Create("a")->AddComponent<Recorder>("a");
    gCalls.clear();
    Runtime().NotifyPause(true);
    EXPECT_EQ(gCalls, (Calls{"a.Pause"}));
    // Teardown happens within the call, with no Step needed, and an enabled behaviour gets
    // OnDisable before OnDestroy.
    Engine::Scene::Clear();
    EXPECT_EQ(gCalls, (Calls{"a.Pause", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(Engine::Scene::RootCount(), 0u);
}

}  // namespace
