#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class InputField;
class Text;
}  // namespace Engine

namespace Game::Menus {

// One row of the leaderboard window.
struct UILeaderboardModel {
    std::int32_t Place = 0;
    std::string Name;
    std::int64_t Score = 0;
    std::string Header;
    std::string Type;

    // A title row.
    UILeaderboardModel() : Type("Item.Title") {}
    // A header row.
    explicit UILeaderboardModel(std::string header)
        : Header(std::move(header)), Type("Item.Header") {}
    // An entry; the player's own row (hasInput) carries the name field.
    UILeaderboardModel(std::int32_t place, std::string name, std::int64_t score, bool hasInput)
        : Place(place),
          Name(std::move(name)),
          Score(score),
          Type(hasInput ? "Item.Element.1" : "Item.Element.0") {}
};

// The view of one row, on the root of its template. Each template has only the fields its row
// type shows; the others stay null.
class UILeaderboardItem final : public Engine::Component {
public:
    Engine::Text* Header = nullptr;
    Engine::Text* Place = nullptr;
    Engine::Text* Name = nullptr;
    Engine::Text* Score = nullptr;
    // Two name fields; only the plain one is used, the rich one is kept hidden.
    Engine::InputField* InputRich = nullptr;
    Engine::InputField* InputPlain = nullptr;
    // The first places show their crown instead of their number.
    std::vector<Engine::Image*> Crowns;

    UILeaderboardItem() = default;
    UILeaderboardItem(const UILeaderboardItem&) = default;

    void Initialize(const UILeaderboardModel& model);
    void Reset();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

}  // namespace Game::Menus
