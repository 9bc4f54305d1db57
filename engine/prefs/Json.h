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

// Compact, with invalid UTF-8 in strings replaced rather than thrown on.
std::string Dump(const nlohmann::ordered_json& value);
std::string Dump(const nlohmann::json& value, int indent = -1);

}  // namespace Engine::Json
