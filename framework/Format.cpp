#include "framework/Format.h"

#include <cstdio>

namespace Game::Utils::Extensions {

std::string Format(std::int64_t score) {
    // Eight digits, with the sign (if any) in front of them rather than counted among them.
    const auto magnitude = score < 0 ? 0ull - static_cast<unsigned long long>(score)
                                     : static_cast<unsigned long long>(score);
    char digits[32];
    const int length =
        std::snprintf(digits, sizeof digits, "%s%08llu", score < 0 ? "-" : "", magnitude);
    std::string text(digits, static_cast<std::size_t>(length));
    // A negative score starts with its sign, so it has no leading zeros to dim.
    const std::size_t zeros = text.find_first_not_of('0');
    const std::size_t dimmed = zeros == std::string::npos ? text.size() : zeros;
    if (dimmed > 0) {
        text.insert(dimmed, "<alpha=#FF>");
        text.insert(0, "<alpha=#66>");
    }
    return text;
}

}  // namespace Game::Utils::Extensions
