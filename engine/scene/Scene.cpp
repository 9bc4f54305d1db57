#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

struct Roots {
    std::vector<std::unique_ptr<GameObject>> persistent;
    std::vector<std::unique_ptr<GameObject>> scene;
    // Reused by every pass, so that a frame allocates nothing once the scene is built.
    std::vector<Behaviour*> pass;
};

Roots& GetRoots() {
    static Roots roots;
    return roots;
}

void Collect(const GameObject& object, std::vector<Behaviour*>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* behaviour = object.BehaviourAt(i)) {
            out.push_back(behaviour);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.Child(i), out);
    }
}

}  // namespace

std::vector<std::unique_ptr<GameObject>>& Scene::Roots(bool persistent) {
    return persistent ? GetRoots().persistent : GetRoots().scene;
}

std::size_t Scene::RootCount() {
    return GetRoots().persistent.size() + GetRoots().scene.size();
}

GameObject* Scene::Root(std::size_t index) {
    auto& roots = GetRoots();
    if (index < roots.persistent.size()) {
        return roots.persistent[index].get();
    }
    return roots.scene.at(index - roots.persistent.size()).get();
}

void Scene::CollectBehaviours(std::vector<Behaviour*>& out) {
    out.clear();
    for (std::size_t i = 0; i < RootCount(); ++i) {
        Collect(*Root(i), out);
    }
}

void Scene::Update() {
    // A pass may run inside another (a test stepping frames from a callback is a bug), so the
    // shared list is taken for the pass and handed back after it.
    std::vector<Behaviour*> pass = std::move(GetRoots().pass);
    CollectBehaviours(pass);
    for (Behaviour* behaviour : pass) {
        if (!behaviour->mStarted && behaviour->IsActiveAndEnabled()) {
            behaviour->mStarted = true;
            behaviour->Start();
        }
    }
    for (Behaviour* behaviour : pass) {
        if (behaviour->mStarted && behaviour->IsActiveAndEnabled()) {
            behaviour->Update();
        }
    }
    GetRoots().pass = std::move(pass);
}

void Scene::BroadcastFocus(bool focused) {
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(behaviours);
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsActiveAndEnabled()) {
            behaviour->OnApplicationFocus(focused);
        }
    }
}

void Scene::BroadcastPause(bool paused) {
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(behaviours);
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsActiveAndEnabled()) {
            behaviour->OnApplicationPause(paused);
        }
    }
}

void Scene::Clear() {
    auto& roots = GetRoots();
    std::vector<Behaviour*> behaviours;
    auto all = [&](const auto& list) {
        for (const auto& root : list) {
            root->template CollectInChildren<Behaviour>(true, behaviours);
        }
    };
    all(roots.persistent);
    all(roots.scene);
    for (Behaviour* behaviour : behaviours) {
        behaviour->Destroy();
    }
    // Moved out first: a destructor that looks at the scene finds it already empty.
    auto persistent = std::move(roots.persistent);
    auto scene = std::move(roots.scene);
    roots.persistent.clear();
    roots.scene.clear();
    roots.pass.clear();
}

}  // namespace Engine
