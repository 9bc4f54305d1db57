#pragma once

#include <cassert>
#include <cstddef>

#include "engine/scene/GameObject.h"

namespace Frame {

// A copy of the template component's object under parent, and the copy's counterpart of the
// template component (the one at the same place, also when the object has several of a kind).
template <class T>
T* InstantiateComponent(const T& original, Engine::GameObject* parent) {
    const Engine::GameObject& object = original.GetGameObject();
    std::size_t index = 0;
    while (index < object.ComponentCount() &&
           &object.ComponentAt(index) != static_cast<const Engine::Component*>(&original)) {
        ++index;
    }
    assert(index < object.ComponentCount() && "a component is on its own object");
    Engine::GameObject* copy = Engine::GameObject::Instantiate(object, parent);
    return dynamic_cast<T*>(&copy->ComponentAt(index));
}

}  // namespace Frame
