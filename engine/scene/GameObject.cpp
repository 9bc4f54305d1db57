/*
 * Builds and rearranges the tree of scene objects, and tells behaviours when their place in it
 * makes them active or inactive. Each object is owned by exactly one list, its parent's children
 * or one of the scene's two root lists, and moves by being detached from one and pushed to
 * another. An object's effective activity depends on all its ancestors, so SetActive, SetParent
 * and Attach work it out and deliver callbacks only where it matters. Instantiate copies a subtree
 * silently, lets the copies fix their references, and only then activates it.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace Engine {

// Null is never a key, so a null reference also comes back as null.
GameObject* CloneMap::Map(GameObject* original) const {
    const auto found = mObjects.find(original);
    return found != mObjects.end() ? found->second : original;
}

GameObject::GameObject(Key, std::string name) : mName(std::move(name)), mTransform(*this) {}

// Members go in reverse order of declaration: the components first, then the children, and the
// transform after them.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject* raw = object.get();
    raw->mParent = parent;
    if (parent != nullptr) {
        parent->mChildren.push_back(std::move(object));
    } else {
        Scene::Roots(false).push_back(std::move(object));
    }
    return raw;
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    assert(object.mParent == nullptr && "only root objects can be persistent");
    if (object.mPersistent) {
        return;
    }
    // Detach before setting the flag: Siblings uses mPersistent to choose the root list, and would
    // otherwise search the persistent one, where the object is not yet.
    auto owned = object.DetachFromOwner();
    object.mPersistent = true;
    Scene::Roots(true).push_back(std::move(owned));
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->mParent) {
        if (!object->mActiveSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) {
        return;
    }
    // Under an inactive parent the object is inactive both before and after, so only its own flag
    // changes and no callback is due.
    const bool parentActive = mParent == nullptr || mParent->ActiveInHierarchy();
    mActiveSelf = active;
    if (parentActive) {
        PropagateActivation(active);
    }
}

// Both loops go by index and read the size again each round, because a callback may add components
// or children and reallocate the vector.
void GameObject::PropagateActivation(bool active) {
    // Components first, then children: a parent is awake before its children wake.
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        if (auto* behaviour = mComponents[i].behaviour) {
            if (active) {
                behaviour->Activate();
            } else {
                behaviour->Deactivate();
            }
        }
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        // A child switched off by itself was inactive before and stays so, and its whole subtree
        // with it.
        if (mChildren[i]->mActiveSelf) {
            mChildren[i]->PropagateActivation(active);
        }
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return mParent != nullptr ? mParent->mChildren : Scene::Roots(mPersistent);
}

// The caller must put the returned pointer into another list, or the object is destroyed with it.
// mParent is left as it was.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = Siblings();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& sibling) { return sibling.get() == this; });
    assert(found != siblings.end());
    auto owned = std::move(*found);
    siblings.erase(found);
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent) {
        return;
    }
    for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->mParent) {
        assert(ancestor != this && "an object cannot become its own descendant");
    }
    // Activity and world placement are read before the move, since both depend on the old parent.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 world = mTransform.Position();
    const float worldRotation = mTransform.RotationZ();

    // Must come before mParent and mPersistent change, because both decide which list is searched.
    // The object then joins the end of its new list.
    auto owned = DetachFromOwner();
    mParent = parent;
    mPersistent = false;
    if (parent != nullptr) {
        parent->mChildren.push_back(std::move(owned));
    } else {
        Scene::Roots(false).push_back(std::move(owned));
    }
    if (worldPositionStays) {
        mTransform.SetPosition(world);
        mTransform.SetRotationZ(worldRotation);
    }
    const bool isActive = ActiveInHierarchy();
    // Moving between two active parents, or two inactive ones, triggers no callbacks.
    if (wasActive != isActive) {
        PropagateActivation(isActive);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : mChildren) {
        if (child->mName == name) {
            return child.get();
        }
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = const_cast<GameObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    assert(false && "an object is always among its siblings");
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = SiblingIndex();
    // Rotating only the span between the two positions keeps the others in order. In A B C D,
    // moving B from 1 to 3 gives A C D B; moving D from 3 to 1 gives A D B C.
    if (current < target) {
        std::rotate(siblings.begin() + current, siblings.begin() + current + 1,
                    siblings.begin() + target + 1);
    } else if (current > target) {
        std::rotate(siblings.begin() + target, siblings.begin() + current,
                    siblings.begin() + current + 1);
    }
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

void GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
    component->mGameObject = this;
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    mComponents.push_back({std::move(component), cloner, behaviour});
    // The cache also remembers types that were not found, so an old null could hide the new
    // component.
    mFound.clear();
    // On an active object this runs before AddComponent returns, so settings made on the returned
    // pointer come after activation.
    if (behaviour != nullptr && ActiveInHierarchy()) {
        behaviour->Activate();
    }
}

GameObject* GameObject::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    GameObject* copy = Create(original.mName, parent);
    copy->mActiveSelf = original.mActiveSelf;
    copy->mTransform.CopyLocalFrom(original.mTransform);
    map.Add(original, *copy);
    for (const auto& entry : original.mComponents) {
        // MakeCloner gives null for a component type that cannot be copied.
        assert(entry.cloner != nullptr && "a component of a template must be copyable");
        auto component = entry.cloner(*entry.component);
        component->mGameObject = copy;
        map.Add(*entry.component, *component);
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        // Added directly rather than through Attach, which would activate the behaviour while the
        // rest of the subtree is still uncopied.
        copy->mComponents.push_back({std::move(component), entry.cloner, behaviour});
        copy->mFound.clear();
    }
    for (const auto& child : original.mChildren) {
        CloneTree(*child, copy, map);
    }
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    // Built inactive, so that no Awake runs before every reference is mapped.
    GameObject* copy = CloneTree(original, parent, map);
    const bool activeSelf = copy->mActiveSelf;
    copy->mActiveSelf = false;
    copy->mName += "(Clone)";

    // Walks the finished copy with an explicit stack, by which time the map knows every pair.
    // Later siblings are visited first, so OnCloned must not count on the order.
    std::vector<GameObject*> pending{copy};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        for (auto& entry : object->mComponents) {
            entry.component->OnCloned(map);
        }
        for (auto& child : object->mChildren) {
            pending.push_back(child.get());
        }
    }
    // The flag was forced to false above, so a true value counts as a change and wakes the subtree
    // if the parent is active; a false one returns at once.
    copy->SetActive(activeSelf);
    return copy;
}

}  // namespace Engine
