#pragma once

#include <nlohmann/json.hpp>  // the JSON value type and its parser

#include <string>
#include <string_view>
#include <variant>

namespace Engine::Json {

// Deeper documents are refused before parsing: the parser recurses once per level, and a file
// of a million brackets must not overflow the stack.
inline constexpr int MaxDepth = 64;

struct ParseError {
    std::string
        message;  // one line, e.g. "syntax error at line 1, column 7: unexpected end of input"
};

std::variant<nlohmann::json, ParseError> Parse(std::string_view text);

// A document read from a file that may be damaged on disk. Inside its strings, a byte sequence
// that is not UTF-8 or an unpaired surrogate escape becomes U+FFFD and a raw control character
// is taken as its escape, so that one flipped byte costs one character, not the document.
struct Mended {
    nlohmann::json value;
    std::size_t mends = 0;  // how many such places there were
};
std::variant<Mended, ParseError> ParseMending(std::string_view text);

// Compact, with invalid UTF-8 in strings replaced rather than thrown on.
std::string Dump(const nlohmann::ordered_json& value);
std::string Dump(const nlohmann::json& value, int indent = -1);

}  // namespace Engine::Json
