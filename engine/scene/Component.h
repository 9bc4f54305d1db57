#pragma once

#include <unordered_map>

namespace Engine {

class GameObject;
class Transform;
class Component;

// Originals of an instantiated subtree and their copies, so that copied components can point at
// their new neighbours instead of the template's.
class CloneMap {
public:
    // The copy of an object or component of the template; anything outside it maps to itself.
    GameObject* Map(GameObject* original) const;
    template <class T>
    T* Map(T* original) const {
        if (original == nullptr) {
            return nullptr;
        }
        const auto found = mComponents.find(original);
        return found != mComponents.end() ? static_cast<T*>(found->second) : original;
    }

    void Add(const GameObject& original, GameObject& copy) { mObjects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { mComponents[&original] = &copy; }

private:
    std::unordered_map<const GameObject*, GameObject*> mObjects;
    std::unordered_map<const Component*, Component*> mComponents;
};

// A piece of a scene object. Scene objects own their components; everyone else holds plain
// pointers, valid for the object's life.
class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;

protected:
    Component() = default;
    // A copy belongs to no object until instantiation attaches it.
    Component(const Component&) {}

    // Called on a copy after its whole subtree was copied, before any Awake.
    virtual void OnCloned(const CloneMap& map) { static_cast<void>(map); }

private:
    friend class GameObject;
    GameObject* mGameObject = nullptr;
};

}  // namespace Engine
