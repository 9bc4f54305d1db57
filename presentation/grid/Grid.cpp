/*
 * Builds a square of cells, animates them and maps pointer releases to cells. Initialize has to
 * come first: it clones the template, gives each cell an animator that remembers its rest place,
 * and measures the tap rectangle in world space. Animate then drives those animators through one
 * flow of acts in shuffled order. Update reads the pointer each frame, converts a release to world
 * space and then to a column and row, and raises the click with the cell found there.
 */
#include "presentation/grid/Grid.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>
#include <utility>

#include "engine/anim/AmbientMotion.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Extensions.h"
#include "framework/Instantiate.h"
#include "sequencer/Act.h"
#include "sequencer/Easings.h"

namespace Game::Mechanics {

// ---- CellAnimator -----------------------------------------------------------------------------

Grid::CellAnimator::CellAnimator(Cell& cell)
    : mTransform(&cell.GetTransform()),
      mSprite(cell.Default()),
      mFinishPosition(cell.GetTransform().LocalPosition()) {
    // CreateCell left the cell inactive. It becomes active here, but its sprite stays at alpha 0
    // until Show raises it.
    cell.GetGameObject().SetActive(true);
    if (mSprite != nullptr) {
        Frame::Extensions::SetAlpha(*mSprite, 0.0f);
    }
}

void Grid::CellAnimator::Show(float progress) {
    if (mSprite != nullptr) {
        Frame::Extensions::SetAlpha(*mSprite, progress);
    }
    if (Engine::AmbientMotion::IsReduced()) {
        Settle();
        return;
    }
    // The position eases while scale and alpha stay linear: at progress 0.5 the cell has covered 1
    // − 0.5³ = 0.875 of the way at half its size.
    const float eased = Frame::Easings::EaseOutCubic(0.0f, 1.0f, progress);
    mTransform->SetLocalPosition(Engine::Vector3::Lerp(mStartPosition, mFinishPosition, eased));
    mTransform->SetLocalScale({progress, progress, progress});
}

void Grid::CellAnimator::Hide(float progress) {
    if (mSprite != nullptr) {
        Frame::Extensions::SetAlpha(*mSprite, 1.0f - progress);
    }
    if (Engine::AmbientMotion::IsReduced()) {
        Settle();
        return;
    }
    // The mirror of Show: at progress 0.5 the cell has gone only 0.125 of the way to the centre.
    const float eased = Frame::Easings::EaseInCubic(0.0f, 1.0f, progress);
    mTransform->SetLocalPosition(Engine::Vector3::Lerp(mFinishPosition, mStartPosition, eased));
    const float scale = 1.0f - progress;
    mTransform->SetLocalScale({scale, scale, scale});
}

void Grid::CellAnimator::Settle() {
    // Set on every reduced frame, so a cell caught in mid-flight when the setting changes goes
    // straight to rest.
    mTransform->SetLocalPosition(mFinishPosition);
    mTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// ---- building ---------------------------------------------------------------------------------

void Grid::Initialize(int size) {
    if (IsInitialized()) {
        // The cells exist for the whole run; a second build would leave Size and the cells apart.
        if (size != mSize) {
            Engine::Log::Warning("[Grid.Initialize] The grid is already built with size " +
                                 std::to_string(mSize));
        }
        return;
    }
    // A bad size or a missing template is the scene's mistake: it stops a debug build, and a
    // release build keeps its error line and builds nothing.
    assert(size >= 1 && "a grid needs at least one cell per side");
    assert(mCell != nullptr && "the scene sets the cell template before the build");
    if (size < 1) {
        Engine::Log::Error("[Grid.Initialize] A grid needs at least one cell per side, not " +
                           std::to_string(size));
        return;
    }
    if (mCell == nullptr) {
        Engine::Log::Error("[Grid.Initialize] No cell template");
        return;
    }
    // Set before the cells are made, because CellLocalPosition centres them by mSize.
    mSize = size;
    const auto count = static_cast<std::size_t>(size);
    mCells.assign(count, std::vector<Cell*>(count, nullptr));
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            mCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = CreateCell(x, y);
        }
    }

    // A second pass, since each animator takes the cell's present local position as its rest
    // place; CreateCell must have placed it by then.
    mAnimators.assign(count, std::vector<std::shared_ptr<CellAnimator>>(count));
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            mAnimators[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                std::make_shared<CellAnimator>(*GetCell(x, y));
        }
    }

    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    // The cells still stand at rest here. The area is measured this once, so the grid's own
    // transform has to be final before the build.
    for (Cell* cell : GetCells()) {
        const Engine::Vector3 position = cell->GetTransform().Position();
        minX = std::min(minX, position.x);
        minY = std::min(minY, position.y);
        maxX = std::max(maxX, position.x);
        maxY = std::max(maxY, position.y);
    }
    // With size 4, step 1 and an unscaled grid at the origin, the centres run from −1.5 to 1.5 and
    // the area from −2 to 2.
    mCellArea = {minX - 0.5f, minY - 0.5f, maxX - minX + 1.0f, maxY - minY + 1.0f};
}

Engine::Vector3 Grid::CellLocalPosition(int x, int y) const {
    // Half the board less half a cell: size 4 and step 1 give 1.5, so x = 0 lies at −1.5 and x = 3
    // at 1.5.
    const float offset = mStep * static_cast<float>(mSize) * 0.5f - mStep * 0.5f;
    return {mStep * static_cast<float>(x) - offset, mStep * static_cast<float>(y) - offset, 0.0f};
}

Cell* Grid::CreateCell(int x, int y) {
    Cell* cell = Frame::InstantiateComponent(*mCell, &GetGameObject());
    assert(cell != nullptr);
    Engine::GameObject& object = cell->GetGameObject();
    object.GetTransform().SetLocalPosition(CellLocalPosition(x, y));
    object.SetName("Cell[" + std::to_string(x) + "," + std::to_string(y) + "]");
    object.SetActive(false);
    cell->SetPosition({x, y});
    return cell;
}

// ---- queries ----------------------------------------------------------------------------------

Cell* Grid::GetCell(int x, int y) const {
    // Negative values are refused before the casts below, which would turn them into huge indices.
    if (x < 0 || y < 0 || x >= mSize || y >= mSize || mCells.empty()) {
        return nullptr;
    }
    return mCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

std::vector<Cell*> Grid::GetCells() const {
    std::vector<Cell*> cells;
    cells.reserve(static_cast<std::size_t>(mSize) * static_cast<std::size_t>(mSize));
    for (const auto& column : mCells) {
        cells.insert(cells.end(), column.begin(), column.end());
    }
    return cells;
}

Engine::Vector3 Grid::GetCellPosition(int x, int y) const {
    return GetTransform().TransformPoint(CellLocalPosition(x, y));
}

void Grid::SetClickableState(bool isClickable, std::int32_t x, std::int32_t y) {
    if (Cell* cell = GetCell(x, y)) {
        cell->SetIsClicable(isClickable);
    }
}

// ---- animations -------------------------------------------------------------------------------

std::shared_ptr<Frame::IAct> Grid::ShowAnimated(float time, float step) {
    return Animate(time, step, true);
}

std::shared_ptr<Frame::IAct> Grid::HideAnimated(float time, float step) {
    return Animate(time, step, false);
}

std::shared_ptr<Frame::IAct> Grid::Animate(float time, float step, bool show) {
    std::vector<Position> order;
    for (int x = 0; x < mSize; ++x) {
        for (int y = 0; y < mSize; ++y) {
            order.emplace_back(x, y);
        }
    }
    Frame::Extensions::RandomizeOrder(order);

    auto flow = Frame::Act::Flow();
    float offset = 0.0f;
    for (const Position position : order) {
        std::shared_ptr<CellAnimator> animator =
            mAnimators[static_cast<std::size_t>(position.x)][static_cast<std::size_t>(position.y)];
        // The act shares the animator, but the animator holds plain pointers to the cell's parts,
        // so the cells must outlive the act.
        Frame::Act::Animate(flow, offset, time,
                            [animator, show](Frame::Act::AnimateStates, float progress) {
                                if (show) {
                                    animator->Show(progress);
                                } else {
                                    animator->Hide(progress);
                                }
                            });
        // With 16 cells, step 0.02 and time 0.3, the last cell starts at 0.3 and the whole flow
        // lasts 0.6.
        offset += step;
    }
    return flow;
}

// ---- taps -------------------------------------------------------------------------------------

void Grid::Update() {
    // Runs before any return, so the pointer state stays current even while the grid is unbuilt.
    mInput.OnUpdate();
    if (mInput.State() != Frame::Behaviours::InputController::States::Up || !IsInitialized()) {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const Engine::Vector2 screen = mInput.Position();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    if (!mCellArea.Contains(world.XY())) {
        return;
    }
    const auto size = static_cast<float>(mSize);
    // With an area 4 wide from −2 and size 4, world x −1.5 gives ceil(0.5) − 1 = 0. A point on the
    // border between two cells goes to the lower one: x −1 gives ceil(1) − 1 = 0. Exactly on the
    // left edge the result is −1, for which GetCell returns null.
    const int column =
        static_cast<int>(std::ceil((world.x - mCellArea.x) * size / mCellArea.width)) - 1;
    const int row =
        static_cast<int>(std::ceil((world.y - mCellArea.y) * size / mCellArea.height)) - 1;
    Engine::Log::Debug("Click " + std::to_string(column) + " " + std::to_string(row));
    if (Cell* cell = GetCell(column, row)) {
        mOnClick.Invoke(cell);
    }
}

}  // namespace Game::Mechanics
