#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Behaviour;
class GameObject;

// The one scene: its root objects, persistent ones first, and the per-frame pass over their
// behaviours in hierarchy order.
class Scene {
public:
    static std::size_t RootCount();
    static GameObject* Root(std::size_t index);

    // Start for behaviours that have not started, then Update, for every active and enabled
    // behaviour that existed when the pass began, in hierarchy order.
    static void Update();
    static void BroadcastFocus(bool focused);
    static void BroadcastPause(bool paused);

    // Destroys every object, persistent ones too: OnDisable and OnDestroy, then the memory.
    static void Clear();

private:
    friend class GameObject;
    static std::vector<std::unique_ptr<GameObject>>& Roots(bool persistent);
    static void CollectBehaviours(std::vector<Behaviour*>& out);
};

}  // namespace Engine
