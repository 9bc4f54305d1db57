#pragma once

#include <memory>
#include <vector>

#include "board/Position.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class SpriteRenderer;
}

namespace Frame {
class IAct;
class IActDisposable;
}  // namespace Frame

namespace Game::Mechanics {

// Shows and hides a cell's clickable highlight. The scene puts one on the cell template (it
// drives the highlight's animator sequencer); the cell only asks for the acts.
class CellHighlight : public Engine::Behaviour {
public:
    virtual std::shared_ptr<Frame::IAct> Show() = 0;
    virtual std::shared_ptr<Frame::IAct> Hide() = 0;
    // Puts the highlight at once into its hidden pose.
    virtual void Hidden() = 0;

protected:
    CellHighlight() = default;
    CellHighlight(const CellHighlight&) = default;
};

// One square of the board on screen: a background sprite and a highlight that marks the cell
// as a booster target.
class Cell : public Engine::Behaviour {
public:
    Cell() = default;
    Cell(const Cell& other);

    Position GetPosition() const { return mPosition; }
    void SetPosition(Position position) { mPosition = position; }

    bool IsClickable() const { return mIsClickable; }
    void SetIsClickable(bool isClickable) { SetIsClicable(isClickable); }
    // Changing the mark runs the highlight's show or hide after a random delay; the mark itself
    // changes at once.
    void SetIsClicable(bool isClicable);

    // ---- scene content ----
    CellHighlight* ClickableSequencer() const { return mClickableSequencer; }
    void SetClickableSequencer(CellHighlight* sequencer) { mClickableSequencer = sequencer; }
    Engine::SpriteRenderer* Default() const { return mDefault; }
    void SetDefault(Engine::SpriteRenderer* renderer) { mDefault = renderer; }
    Engine::SpriteRenderer* Clickable() const { return mClickable; }
    void SetClickable(Engine::SpriteRenderer* renderer) { mClickable = renderer; }
    const std::vector<float>& RandomDelay() const { return mRandomDelay; }
    void SetRandomDelay(std::vector<float> delays) { mRandomDelay = std::move(delays); }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Position mPosition{};
    bool mIsClickable = false;
    CellHighlight* mClickableSequencer = nullptr;
    Engine::SpriteRenderer* mDefault = nullptr;
    Engine::SpriteRenderer* mClickable = nullptr;
    std::vector<float> mRandomDelay{0.0f, 0.1f, 0.2f, 0.3f};
    // The highlight change still running, if any.
    std::shared_ptr<Frame::IActDisposable> mHighlightAct;
};

}  // namespace Game::Mechanics
