#pragma once

// Stand-ins for the board on screen, for tests and benchmarks of the board rules: a grid of
// unit cells, items that remember what they were asked to play, and a pooling factory that
// counts what it hands out. Header only and free of GoogleTest, so benchmarks can use it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/BoardView.h"
#include "board/Field.h"
#include "engine/core/Time.h"
#include "sequencer/IAct.h"

namespace Support::Board {

using Game::Mechanics::IItem;
using Game::Mechanics::Position;

// Cell (x, y) lies at world (x, y) times the spacing, at z 0.
class FakeGrid final : public Game::Mechanics::IGrid {
public:
    explicit FakeGrid(std::int32_t size = 4, float spacing = 1.0f)
        : mSize(size), mSpacing(spacing) {}

    std::int32_t Size() const override { return mSize; }
    Engine::Vector3 GetCellPosition(Position position) const override {
        return {mSpacing * static_cast<float>(position.x),
                mSpacing * static_cast<float>(position.y), 0.0f};
    }
    void SetClickableState(bool isClickable, std::int32_t x, std::int32_t y) override {
        Clicks.push_back({isClickable, {x, y}});
    }

    struct Click {
        bool isClickable;
        Position position;
    };
    std::vector<Click> Clicks;

private:
    std::int32_t mSize;
    float mSpacing;
};

// Lasts a given number of seconds of frame time, then one more update (as animator waits do).
class TimedAct final : public Frame::IAct {
public:
    using Callback = std::function<void()>;

    TimedAct(float seconds, Callback onStart) : mLeft(seconds), mOnStart(std::move(onStart)) {}

    bool IsDone() const override { return mDone; }
    void OnUpdate() override {
        if (mDone) {
            return;
        }
        if (mOnStart) {
            Callback start = std::move(mOnStart);
            mOnStart = nullptr;
            start();
        }
        mLeft -= Engine::Time::DeltaTime();
        mDone = mLeft < 0.0f;
    }

private:
    float mLeft;
    Callback mOnStart;
    bool mDone = false;
};

class FakeItem final : public IItem {
public:
    // Every state act lasts this long.
    static constexpr float StateTime = 0.3f;

    explicit FakeItem(int serial) : Serial(serial) {}

    std::int32_t Level() const override { return mLevel; }
    std::int32_t Score() const override { return 1; }
    void SetLevel(std::int32_t level) override { mLevel = std::clamp(level, 0, 11); }
    void SetState(States state) override { Record(state); }
    void SetState(std::int32_t level, States state) override {
        SetLevel(level);
        SetState(state);
    }
    std::shared_ptr<Frame::IAct> SetStateAct(States state) override {
        return std::make_shared<TimedAct>(StateTime, [this, state] { Record(state); });
    }
    std::shared_ptr<Frame::IAct> SetStateAct(std::int32_t level, States state) override {
        return std::make_shared<TimedAct>(StateTime, [this, level, state] {
            SetLevel(level);
            Record(state);
        });
    }
    Engine::Vector3 WorldPosition() const override { return mPosition; }
    void SetWorldPosition(Engine::Vector3 position) override {
        mPosition = position;
        ++Moves;
    }
    void SetFade(float alpha) override { Fade = alpha; }

    // Different for every item object the factory ever made.
    const int Serial;
    // What it played since it was last handed out, and when (frame time).
    std::vector<States> Played;
    std::vector<double> PlayedAt;
    bool Active = false;
    // Every place it was put at.
    int Moves = 0;
    float Fade = 1.0f;

private:
    void Record(States state) {
        Played.push_back(state);
        PlayedAt.push_back(Engine::Time::Elapsed());
    }

    std::int32_t mLevel = 0;
    Engine::Vector3 mPosition{};
};

// Pools its items like the real factory: the last one returned is the first reused.
class FakeFactory final : public Game::Mechanics::IItemFactory {
public:
    explicit FakeFactory(const Game::Mechanics::IGrid& grid) : mGrid(&grid) {}

    FakeItem* Create(Position position) override {
        FakeItem* item = nullptr;
        if (!mPool.empty()) {
            item = mPool.back();
            mPool.pop_back();
        } else {
            mItems.push_back(std::make_unique<FakeItem>(static_cast<int>(mItems.size())));
            item = mItems.back().get();
        }
        item->Active = true;
        item->SetLevel(0);
        item->Played.clear();
        item->PlayedAt.clear();
        ++Creates;
        item->SetWorldPosition(mGrid->GetCellPosition(position));
        mLive.insert(item);
        return item;
    }

    void Delete(IItem* item) override {
        auto* fake = static_cast<FakeItem*>(item);
        if (mLive.erase(fake) == 0) {
            ++BadDeletes;
            return;
        }
        fake->Active = false;
        mPool.push_back(fake);
    }

    // A straight slide over time: forward from from's place to to's, backward the other way
    // and ending exactly on from's place.
    std::shared_ptr<Frame::IAct> MoveItem(Game::Mechanics::Field& field, Position from, Position to,
                                          float time, Frame::Easings::Ease ease,
                                          Flows flow) override {
        Slides.push_back(std::make_shared<SlideCall>(SlideCall{time, ease, flow}));
        return std::make_shared<Slide>(field, from, to, time, flow, Slides.back());
    }

    std::size_t LiveCount() const { return mLive.size(); }
    std::size_t PooledCount() const { return mPool.size(); }
    std::size_t MadeCount() const { return mItems.size(); }
    bool IsLive(const IItem* item) const {
        return mLive.count(static_cast<const FakeItem*>(item)) != 0;
    }

    struct SlideCall {
        float time;
        Frame::Easings::Ease ease;
        Flows flow;
        // Frame counts of the slide's first and last update.
        std::int64_t firstFrame = -1;
        std::int64_t lastFrame = -1;
    };

    int BadDeletes = 0;
    int Creates = 0;
    std::vector<std::shared_ptr<SlideCall>> Slides;

private:
    class Slide final : public Frame::IAct {
    public:
        Slide(Game::Mechanics::Field& field, Position from, Position to, float time, Flows flow,
              std::shared_ptr<SlideCall> call)
            : mField(&field),
              mFrom(from),
              mTo(to),
              mTime(time),
              mLeft(time),
              mFlow(flow),
              mCall(std::move(call)) {}

        bool IsDone() const override { return mDone; }
        void OnUpdate() override {
            if (mDone) {
                return;
            }
            if (mCall->firstFrame < 0) {
                mCall->firstFrame = Engine::Time::FrameCount();
            }
            mCall->lastFrame = Engine::Time::FrameCount();
            const float elapsed = mTime > 0.0f ? 1.0f - mLeft / mTime : 1.0f;
            const float t = mFlow == Flows::Forward ? elapsed : 1.0f - elapsed;
            const Engine::Vector3 a = mField->GetCellPosition(mFrom);
            const Engine::Vector3 b = mField->GetCellPosition(mTo);
            if (IItem* item = mField->GetItem(mFrom)) {
                item->SetWorldPosition(Engine::Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)));
            }
            mLeft -= Engine::Time::DeltaTime();
            mDone = mLeft <= 0.0f;
            if (mDone && mFlow == Flows::Backward) {
                if (IItem* item = mField->GetItem(mFrom)) {
                    item->SetWorldPosition(a);
                }
            }
        }

    private:
        Game::Mechanics::Field* mField;
        Position mFrom;
        Position mTo;
        float mTime;
        float mLeft;
        Flows mFlow;
        std::shared_ptr<SlideCall> mCall;
        bool mDone = false;
    };

    const Game::Mechanics::IGrid* mGrid;
    std::vector<std::unique_ptr<FakeItem>> mItems;
    std::vector<FakeItem*> mPool;
    std::unordered_set<const FakeItem*> mLive;
};

// Levels of a board as text, rows from the top (y = 3) down, "." for an empty cell and a level
// in hexadecimal otherwise: {"....", "1.1.", "....", "3210"}.
inline void Fill(Game::Mechanics::Field& field, const std::vector<std::string>& rows) {
    const auto size = static_cast<std::int32_t>(rows.size());
    for (std::int32_t row = 0; row < size; ++row) {
        const std::int32_t y = size - 1 - row;
        for (std::int32_t x = 0;
             x < static_cast<std::int32_t>(rows[static_cast<std::size_t>(row)].size()); ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            if (c == '.') {
                continue;
            }
            const int level = c <= '9' ? c - '0' : c - 'a' + 10;
            field.CreateItem({x, y})->SetLevel(level);
        }
    }
}

// The board's levels in the same text form.
inline std::vector<std::string> Levels(const Game::Mechanics::Field& field) {
    std::vector<std::string> rows;
    for (std::int32_t y = field.SizeY() - 1; y >= 0; --y) {
        std::string row;
        for (std::int32_t x = 0; x < field.SizeX(); ++x) {
            const IItem* item = field.GetItem(x, y);
            row += item == nullptr ? '.' : "0123456789ab"[std::clamp(item->Level(), 0, 11)];
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Support::Board
