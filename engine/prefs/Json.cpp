#include "engine/prefs/Json.h"

#include <algorithm>
#include <optional>

#include "engine/core/Quote.h"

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

// The length of the well-formed UTF-8 sequence at the front of `bytes`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view bytes) {
    const auto at = [&bytes](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const unsigned lead = at(0);
    const auto continues = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return at(i) >= low && at(i) <= high;
    };
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continues(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// The value of the four hexadecimal digits at the front of `text`, if they are four.
std::optional<unsigned> Hex4(std::string_view text) {
    if (text.size() < 4) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : text.substr(0, 4)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

bool IsHighSurrogate(unsigned code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool IsLowSurrogate(unsigned code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

// The text with what ParseMending mends mended; anything outside strings is left to the parser.
std::string MendStrings(std::string_view text, std::size_t& mends) {
    static constexpr std::string_view Replacement = "\\ufffd";
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (!inString) {
            inString = c == '"';
            out += c;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            out += c;
            ++i;
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
            const auto code = Hex4(text.substr(i + 2));
            if (!code) {
                out.append(text.substr(i, 2));  // not an escape at all: the parser says so
                i += 2;
            } else if (IsHighSurrogate(*code) && text.substr(i + 6, 2) == "\\u" &&
                       Hex4(text.substr(i + 8)).has_value() &&
                       IsLowSurrogate(*Hex4(text.substr(i + 8)))) {
                out.append(text.substr(i, 12));
                i += 12;
            } else if (IsHighSurrogate(*code) || IsLowSurrogate(*code)) {
                out += Replacement;
                ++mends;
                i += 6;
            } else {
                out.append(text.substr(i, 6));
                i += 6;
            }
        } else if (c == '\\') {
            out.append(text.substr(i, 2));
            i += 2;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char Digits[] = "0123456789abcdef";
            out += "\\u00";
            out += Digits[static_cast<unsigned char>(c) >> 4];
            out += Digits[static_cast<unsigned char>(c) & 0x0F];
            ++mends;
            ++i;
        } else if (const std::size_t length = Utf8Length(text.substr(i)); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += Replacement;
            ++mends;
            // The maximal invalid part: the lead byte and the continuation bytes that follow it.
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
                ++i;
            }
        }
    }
    return out;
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

std::variant<Mended, ParseError> ParseMending(std::string_view text) {
    Mended mended;
    const std::string mendedText = MendStrings(text, mended.mends);
    auto parsed = Parse(mendedText);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
        return std::move(*error);
    }
    mended.value = std::move(std::get<nlohmann::json>(parsed));
    return mended;
}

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
    // An indent of -1 puts everything on one line; the ordered type keeps members in insertion
    // order.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine::Json
