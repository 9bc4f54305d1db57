#pragma once

#include <cassert>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

// A named node of the scene: a transform, ordered children and components. Objects are made by
// Create or Instantiate, owned by their parent (or by the scene when they are roots) and live
// until the scene is cleared, so plain pointers to them stay valid.
class GameObject {
    struct Key {};

public:
    GameObject(Key, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object under parent, or a new scene root when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A copy of the original's subtree (objects, components, transforms, activity) under
    // parent; the copy's root is named after the original with "(Clone)" appended.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Moves a root object among the persistent roots, which are updated before the others.
    static void DontDestroyOnLoad(GameObject& object);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }

    GameObject* Parent() const { return mParent; }
    // Keeps the world position unless worldPositionStays is false.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return mChildren.size(); }
    GameObject* Child(std::size_t index) const { return mChildren.at(index).get(); }
    // The first direct child with this name, or null.
    GameObject* FindChild(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // Depth-first from this object; inactive objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return mComponents.size(); }
    Component& ComponentAt(std::size_t index) const { return *mComponents[index].component; }
    // The component at index when it is a behaviour, else null.
    Behaviour* BehaviourAt(std::size_t index) const { return mComponents[index].behaviour; }

private:
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    struct Entry {
        std::unique_ptr<Component> component;
        Cloner cloner;
        // The component as a behaviour, or null; found once so the frame pass needs no cast.
        Behaviour* behaviour;
    };

    template <class T>
    static Cloner MakeCloner() {
        if constexpr (std::is_copy_constructible_v<T>) {
            return [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        } else {
            return nullptr;
        }
    }

    void Attach(std::unique_ptr<Component> component, Cloner cloner);
    // Delivers activation or deactivation to this subtree after its hierarchy state changed.
    void PropagateActivation(bool active);
    std::vector<std::unique_ptr<GameObject>>& Siblings();
    std::unique_ptr<GameObject> DetachFromOwner();
    static GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map);
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const;

    std::string mName;
    bool mActiveSelf = true;
    bool mPersistent = false;
    GameObject* mParent = nullptr;
    Transform mTransform;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<Entry> mComponents;
    // GetComponent's answers by the type asked for (a found component or none): the renderer
    // and the pointer ask the same few every frame. Components are only ever added, and adding
    // one clears this.
    struct Found {
        const std::type_info* type;
        void* component;
    };
    mutable std::vector<Found> mFound;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), MakeCloner<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Found& found : mFound) {
        if (found.type == type) {
            return static_cast<T*>(found.component);
        }
    }
    T* result = nullptr;
    for (const auto& entry : mComponents) {
        if (auto* found = dynamic_cast<T*>(entry.component.get())) {
            result = found;
            break;
        }
    }
    mFound.push_back({type, result});
    return result;
}

template <class T>
void GameObject::CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !mActiveSelf) {
        return;
    }
    for (const auto& entry : mComponents) {
        if (auto* found = dynamic_cast<T*>(entry.component.get())) {
            out.push_back(found);
        }
    }
    for (const auto& child : mChildren) {
        child->CollectInChildren(includeInactive, out);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (auto* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : mChildren) {
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (includeInactive || ActiveInHierarchy()) {
        CollectInChildren(includeInactive, found);
    }
    return found;
}

}  // namespace Engine
