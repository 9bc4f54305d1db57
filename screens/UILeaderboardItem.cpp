/*
 * Fills one leaderboard row from its model, touching just the parts its template has. Initialize
 * first hides the place number and the crowns, so a view filled before shows nothing of its former
 * row, then writes the texts and turns on one crown or the number.
 */
#include "screens/UILeaderboardItem.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Game::Menus {
namespace {

// A player's name is one line of plain text, whatever it holds.
std::string OneLine(std::string name) {
    // Each control byte becomes one space, so "A\nB" turns into "A B". Without the unsigned cast,
    // UTF-8 bytes from 0x80 up would be negative where char is signed, and would be blanked too.
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
    return name;
}

}  // namespace

void UILeaderboardItem::Reset() {
    if (Place != nullptr) {
        Place->GetGameObject().SetActive(false);
    }
    for (Engine::Image* crown : Crowns) {
        crown->GetGameObject().SetActive(false);
    }
}

void UILeaderboardItem::Initialize(const UILeaderboardModel& model) {
    Reset();
    if (Place != nullptr) {
        // Places count from zero in the model, so place 0 reads "1".
        Place->SetText(std::to_string(model.Place + 1));
    }
    if (Name != nullptr) {
        // Never rich text: "<size=60>" in a name is the name, not a style. Cut to the row.
        Name->SetRichText(false);
        Name->SetWordWrap(false);
        Name->SetEllipsis(true);
        Name->SetText(OneLine(model.Name));
    }
    if (Score != nullptr) {
        Score->SetText(std::to_string(model.Score));
    }
    if (InputRich != nullptr) {
        InputRich->GetGameObject().SetActive(false);
    }
    if (InputPlain != nullptr) {
        InputPlain->SetTextWithoutNotify(model.Name);
    }
    if (Header != nullptr) {
        Header->SetText(model.Header);
    }
    // With three crowns, places 0 to 2 light a crown and place 3 shows "4". Title and header
    // models also have place 0, but a template with neither crowns nor a number shows nothing
    // here.
    if (model.Place >= 0 && static_cast<std::size_t>(model.Place) < Crowns.size()) {
        Crowns[static_cast<std::size_t>(model.Place)]->GetGameObject().SetActive(true);
    } else if (Place != nullptr) {
        Place->GetGameObject().SetActive(true);
    }
}

// Points the copy's references at its own children instead of the template's. The loop takes each
// crown pointer by reference so that the vector itself is updated.
void UILeaderboardItem::OnCloned(const Engine::CloneMap& map) {
    Header = map.Map(Header);
    Place = map.Map(Place);
    Name = map.Map(Name);
    Score = map.Map(Score);
    InputRich = map.Map(InputRich);
    InputPlain = map.Map(InputPlain);
    for (Engine::Image*& crown : Crowns) {
        crown = map.Map(crown);
    }
}

}  // namespace Game::Menus
