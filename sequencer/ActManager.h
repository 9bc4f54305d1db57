#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "sequencer/Act.h"

namespace Frame {

// Updates every running act once per frame. Lives on the persistent scene object
// "ActManager", made by the first Act::Run; persistent roots update before the rest of the
// scene, so acts advance before the level, the grid and the windows. An act that only counts
// down (IAct::Countdown) is parked in its place: the manager counts for it and updates it
// again in the frame it is due, or at once when it is disposed.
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

    struct Running {
        std::shared_ptr<Act::ActDisposable> act;
        // The act's own countdown while it is parked; null while it runs.
        float* countdown = nullptr;
        // The count while parked, kept here and handed back when the act is due.
        float left = 0.0f;
    };

    void Add(std::shared_ptr<Act::ActDisposable> act);
    void Pass();
    // Moves the act at read to write, closing the gap left by done acts.
    void Keep(std::size_t read, std::size_t& write) {
        if (read != write) {
            mActs[write] = std::move(mActs[read]);
        }
        ++write;
    }

    std::vector<Running> mActs;
    // Act::mDisposals when the last pass began: a parked act can only have been disposed since.
    std::uint64_t mDisposalsSeen = 0;
    bool mInPass = false;
};

}  // namespace Frame
