#pragma once

#include <cstdint>
#include <string>

namespace Game::Utils::Extensions {

// The score as at least eight digits, the leading zeros dimmed with rich-text alpha tags:
// 1234 is "<alpha=#66>0000<alpha=#FF>1234".
std::string Format(std::int64_t score);

}  // namespace Game::Utils::Extensions
