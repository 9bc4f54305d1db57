#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Menus {

// What a shop offer is for.
enum class PurchaseTypes : std::int32_t {
    Unknown = 0,
    Undo = 1,
    Destroy = 2,
    Upgrade = 3,
    Continue = 4,
};

// The kind of offer: a rewarded video, or an exchange of boosters (declared for the stored
// form; the exchange rows call their own handler).
enum class PurchaseGrades : std::int32_t {
    Video = 4,
    Exchange = 5,
};

// The title image of a row.
enum class TitleTypes : std::int32_t {
    Unknown = 0,
    Undo = 1,
    Continue = 2,
    Standart = 3,
    Upgrade = 4,
    Destroy = 5,
    Free = 6,
};

// The member's name; a value outside the enumeration reads as its number.
std::string ToString(PurchaseTypes purchase);

}  // namespace Game::Menus
