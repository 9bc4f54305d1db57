#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "board/ITransition.h"
#include "framework/collections/StackList.h"

namespace Game::Mechanics {

// The level's bounded undo history: every turn and every applied Destroy or Upgrade is pushed,
// Undo, Continue and the shop's undo offer pop. The oldest falls off past MaxCount. Enumerates
// from the newest to the oldest. (The level names it Level::Transitions.)
class LevelTransitions {
public:
    explicit LevelTransitions(std::int32_t maxCount) : mMaxCount(maxCount) {}

    // Pushes on top, then drops the oldest while more than MaxCount are held.
    void Push(std::shared_ptr<ITransition> transition);
    // The newest transition, or none when the stack is empty.
    std::shared_ptr<ITransition> Pop() { return mTransitions.Pop(); }
    void Clear() { mTransitions.Clear(); }

    std::size_t Count() const { return mTransitions.Count(); }
    std::int32_t MaxCount() const { return mMaxCount; }
    // A smaller capacity takes effect at the next push.
    void SetMaxCount(std::int32_t maxCount) { mMaxCount = maxCount; }

    auto begin() const { return mTransitions.begin(); }
    auto end() const { return mTransitions.end(); }

private:
    Frame::Collections::StackList<std::shared_ptr<ITransition>> mTransitions;
    std::int32_t mMaxCount;
};

inline void LevelTransitions::Push(std::shared_ptr<ITransition> transition) {
    mTransitions.Push(std::move(transition));
    const std::size_t capacity = mMaxCount > 0 ? static_cast<std::size_t>(mMaxCount) : 0;
    while (mTransitions.Count() > capacity) {
        mTransitions.RemoveLast();
    }
}

}  // namespace Game::Mechanics
