#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "sequencer/IAct.h"

namespace Frame {

// Updates every running act once per frame. Lives on the persistent scene object
// "ActManager", made by the first Act::Run; persistent roots update before the rest of the
// scene, so acts advance before the level, the grid and the windows.
class ActManager final : public Engine::Behaviour {
public:
    ActManager() = default;
    ~ActManager() override;
    ActManager(const ActManager&) = delete;

    std::size_t RunningCount() const { return mActs.size(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class Act;

    void Add(std::shared_ptr<IAct> act);
    void Pass();

    std::vector<std::shared_ptr<IAct>> mActs;
    bool mInPass = false;
};

}  // namespace Frame
