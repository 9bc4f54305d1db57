#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "framework/Instantiate.h"

namespace Platform::Utils {

// Whether a position and rotation given to the pool are world values or relative to the parent.
enum class ObjectPoolSpace : std::int32_t { World = 0, Local = 1 };

// Reuses scene objects. A released instance is only deactivated; the next Create that takes it
// reapplies parent, position, rotation and activation and nothing else. T is a component type.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(ObjectPoolSpace space = ObjectPoolSpace::World) {
        static_cast<void>(space);
    }

    // Rotation is about z, in degrees. With no template and nothing released, logs
    // "Prefab not found" and throws std::invalid_argument.
    T* Create(const T* prefab, std::optional<Engine::Vector3> position = std::nullopt,
              std::optional<float> rotation = std::nullopt, Engine::GameObject* parent = nullptr,
              ObjectPoolSpace space = ObjectPoolSpace::World) {
        T* instance = nullptr;
        if (!mCreatedObjects.empty()) {
            instance = mCreatedObjects.back();
            mCreatedObjects.pop_back();
        } else {
            if (prefab == nullptr) {
                Engine::Log::Error("Prefab not found");
                throw std::invalid_argument("ObjectPool.Create: there is no template to copy");
            }
            instance = Frame::InstantiateComponent(*prefab, nullptr);
        }
        Engine::GameObject& object = instance->GetGameObject();
        if (parent != nullptr) {
            object.SetParent(parent, false);
        }
        Engine::Transform& transform = object.GetTransform();
        if (position) {
            if (space == ObjectPoolSpace::Local) {
                transform.SetLocalPosition(*position);
            } else {
                transform.SetPosition(*position);
            }
        }
        if (rotation) {
            if (space == ObjectPoolSpace::Local) {
                transform.SetLocalRotationZ(*rotation);
            } else {
                transform.SetRotationZ(*rotation);
            }
        }
        object.SetActive(true);
        return instance;
    }

    void Destroy(T* instance) {
        mCreatedObjects.push_back(instance);
        instance->GetGameObject().SetActive(false);
    }

    std::size_t ReleasedCount() const { return mCreatedObjects.size(); }

private:
    // A stack: the last released is the first reused.
    std::vector<T*> mCreatedObjects;
};

}  // namespace Platform::Utils
