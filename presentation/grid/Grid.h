#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardView.h"
#include "board/Position.h"
#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/scene/Behaviour.h"
#include "framework/signals/Listeners.h"
#include "presentation/grid/Cell.h"
#include "presentation/input/InputController.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Frame {
class IAct;
}

namespace Game::Mechanics {

// The board's background: Size × Size cells centred on the grid's own origin, x to the right
// and y upwards. It builds the cells from a template, knows where each lies in the world, flies
// them in and out, and turns a pointer release over the board into a tap on a cell.
class Grid : public Engine::Behaviour, public IGrid {
public:
    // Flies one cell between the grid's centre and its place, fading and scaling it.
    class CellAnimator {
    public:
        explicit CellAnimator(Cell& cell);

        // Under reduced motion the cell only fades, at its place and size.
        void Show(float progress);
        void Hide(float progress);

    private:
        void Settle();

        Engine::Transform* mTransform;
        Engine::SpriteRenderer* mSprite;
        Engine::Vector3 mStartPosition{};
        Engine::Vector3 mFinishPosition{};
    };

    Grid() = default;
    Grid(const Grid&) = delete;

    // Builds the cells and the tap area once; a later call changes nothing (another size is
    // logged).
    void Initialize(int size);
    bool IsInitialized() const { return !mCells.empty(); }

    std::int32_t Size() const override { return mSize; }
    // Null outside 0 … Size − 1.
    Cell* GetCell(int x, int y) const;
    Cell* GetCell(Position position) const { return GetCell(position.x, position.y); }
    // Every cell, x outer, y inner, both ascending.
    std::vector<Cell*> GetCells() const;

    // The world point of the cell's centre at rest (where it sits once shown), whatever its
    // show animation is doing. Positions outside the board are extrapolated along the grid.
    Engine::Vector3 GetCellPosition(int x, int y) const;
    Engine::Vector3 GetCellPosition(Position position) const override {
        return GetCellPosition(position.x, position.y);
    }
    // The world rectangle taps are tested against: half a unit beyond the outer cell centres.
    Engine::Rect CellArea() const { return mCellArea; }

    void SetClickableState(bool isClickable, std::int32_t x, std::int32_t y) override;
    void SetClickableState(bool isClickable, Position position) {
        SetClickableState(isClickable, position.x, position.y);
    }

    // Acts that fly every cell in (out), in random order, step seconds apart, each over time
    // seconds. The caller runs them.
    std::shared_ptr<Frame::IAct> ShowAnimated(float time, float step);
    std::shared_ptr<Frame::IAct> HideAnimated(float time, float step);

    // Raised with the tapped cell.
    Frame::Signals::Listeners<Cell*>& OnClick() { return mOnClick; }

    // ---- scene content ----
    Cell* CellTemplate() const { return mCell; }
    void SetCellTemplate(Cell* cell) { mCell = cell; }
    // Distance between neighbouring cell centres, in the grid's local units.
    float Step() const { return mStep; }
    void SetStep(float step) { mStep = step; }

protected:
    void Update() override;

private:
    Cell* CreateCell(int x, int y);
    Engine::Vector3 CellLocalPosition(int x, int y) const;
    std::shared_ptr<Frame::IAct> Animate(float time, float step, bool show);

    Cell* mCell = nullptr;
    float mStep = 1.0f;
    int mSize = 0;
    // [x][y]
    std::vector<std::vector<Cell*>> mCells;
    std::vector<std::vector<std::shared_ptr<CellAnimator>>> mAnimators;
    Engine::Rect mCellArea{};
    Frame::Behaviours::InputController mInput;
    Frame::Signals::Listeners<Cell*> mOnClick;
};

}  // namespace Game::Mechanics
