/*
 * Wraps the nlohmann parser and writer so that bad text comes back as a ParseError value instead
 * of an exception. Parse scans the bracket depth first and calls the recursive parser only if the
 * limit holds.
 */
#include "engine/prefs/Json.h"

namespace Engine::Json {
namespace {

// The nesting depth of the brackets outside strings; stops counting past the limit.
bool WithinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    // Marks the character after a backslash, so an escaped quote does not end the string and
    // brackets behind it stay uncounted.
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
            // With a limit of 64, the 65th open bracket is refused.
            if (++depth > MaxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers never take the depth below zero; reporting them is left to the parser.
            --depth;
        }
    }
    return true;
}

std::string WithoutExceptionTag(std::string message) {
    // "[json.exception.parse_error.101] parse error at ..." reads better without the tag.
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        // Without a closing "] " the message is kept whole.
        if (end != std::string::npos) {
            message.erase(0, end + 2);
        }
    }
    return message;
}

}  // namespace

std::variant<nlohmann::json, ParseError> Parse(std::string_view text) {
    if (!WithinDepth(text)) {
        return ParseError{"nested deeper than " + std::to_string(MaxDepth) + " levels"};
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        return ParseError{WithoutExceptionTag(error.what())};
    }
}

std::string Dump(const nlohmann::ordered_json& value) {
    // An indent of -1 puts everything on one line; the ordered type keeps members in insertion
    // order.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine::Json
