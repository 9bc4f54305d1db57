#pragma once

// Pieces the transitions share; private to board/transitions.

#include <memory>
#include <vector>

#include "board/Field.h"
#include "board/ITransition.h"
#include "board/TransitionsFactory.h"
#include "sequencer/Act.h"

namespace Game::Mechanics::TransitionSteps {

// A slide of a turn (0.6 seconds, ease-in cubic) of the item field holds at from.
inline std::shared_ptr<Frame::IAct> Slide(Field& field, Position from, Position to,
                                          IItemFactory::Flows flow) {
    return field.Factory().MoveItem(field, from, to, TransitionsFactory::MoveTime,
                                    TransitionsFactory::MoveEase, flow);
}

// A forward slide stops at its last frame's place: the item is put on its cell exactly.
inline void PlaceOnCell(Field& field, Position cell, Position place) {
    if (IItem* item = field.GetItem(cell)) {
        item->SetWorldPosition(field.GetCellPosition(place));
    }
}

// The state act of an item; an empty act when there is no item, so a board that changed under
// a transition does not crash it.
inline std::shared_ptr<Frame::IAct> StateAct(IItem* item, IItem::States state) {
    return item != nullptr ? item->SetStateAct(state) : Frame::Act::CreateEmpty();
}

inline std::shared_ptr<Frame::IAct> StateAct(IItem* item, std::int32_t level, IItem::States state) {
    return item != nullptr ? item->SetStateAct(level, state) : Frame::Act::CreateEmpty();
}

// One flow set with the acts of every list at offset 0, in list order.
inline std::shared_ptr<Frame::IActFlowSet> Together(
    TransitionOperations operation,
    std::initializer_list<const std::vector<std::shared_ptr<ITransition>>*> lists) {
    auto flow = Frame::Act::Flow();
    for (const auto* list : lists) {
        for (const auto& transition : *list) {
            Frame::Act::ToFlow(flow, 0.0f,
                               operation == TransitionOperations::Apply ? transition->Apply()
                                                                        : transition->Undo());
        }
    }
    return flow;
}

}  // namespace Game::Mechanics::TransitionSteps
