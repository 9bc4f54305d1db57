#include "engine/prefs/Json.h"

#include <algorithm>

#include "engine/core/Quote.h"

namespace Engine::Json {
namespace {

// The nesting depth of the brackets outside strings; stops counting past the limit.
bool WithinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::string WithoutExceptionTag(std::string message) {
    // "[json.exception.parse_error.101] parse error at ..." reads better without the tag.
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) {
            message.erase(0, end + 2);
        }
    }
    return message;
}

// The parser quotes the token it stopped at, raw and whole: a string of megabytes, or bytes that
// are not text. The line keeps its start and its "expected ..." end around a short, escaped
// token.
std::string WithShortToken(std::string message) {
    constexpr std::string_view Start = "; last read: '";
    const auto begin = message.find(Start);
    if (begin == std::string::npos) {
        return message;
    }
    const auto tokenBegin = begin + Start.size();
    auto tokenEnd = message.rfind("'; expected ");
    if (tokenEnd == std::string::npos || tokenEnd < tokenBegin) {
        tokenEnd = message.ends_with('\'') ? message.size() - 1 : message.size();
    }
    const auto token = std::string_view(message).substr(tokenBegin, tokenEnd - tokenBegin);
    return message.substr(0, begin) + "; last read: " + Quote(token) +
           message.substr(std::min(message.size(), tokenEnd + 1));
}

}  // namespace

std::variant<nlohmann::json, ParseError> Parse(std::string_view text) {
    if (!WithinDepth(text)) {
        return ParseError{"nested deeper than " + std::to_string(MaxDepth) + " levels"};
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        return ParseError{WithShortToken(WithoutExceptionTag(error.what()))};
    }
}

std::string Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine::Json
