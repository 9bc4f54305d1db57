/*
 * Escapes text in one pass; MaxQuoted counts input bytes, so 80 control bytes grow to 320
 * characters between the quotes.
 */
#include "engine/core/Quote.h"

namespace Engine {

std::string Quote(std::string_view text) {
    constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text.substr(0, MaxQuoted)) {
        // A negative char would index outside Hex; a line break, 0x0a, becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xf];
        }
    }
    quoted += text.size() > MaxQuoted ? "\"..." : "\"";
    return quoted;
}

}  // namespace Engine
