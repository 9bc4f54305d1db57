/*
 * Turns a UTF-8 string with inline tags into a flat list of styled characters. The parser walks
 * the bytes once, keeping a current style plus one stack for colours and one for sizes; a
 * recognised tag changes that state, and each stretch between tags is decoded and stamped with the
 * style in force. Value parsers return nullopt on malformed input, which makes the whole tag fall
 * through as literal text.
 */
#include "engine/ui/detail/RichText.h"

#include <charconv>
#include <optional>
#include <string>

namespace Engine::RichText {
namespace {

// The end check makes the whole text count, so "f" followed by a non-hex character is refused
// instead of read as 15.
std::optional<int> HexByte(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view value) {
    // The length check comes first, so reading value[0] below is valid even for an empty value.
    if (value.size() != 7 && value.size() != 9) {
        return std::nullopt;
    }
    if (value[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so a missing alpha keeps its 1.0.
    // "#ff8000" yields 1.0, 128/255 (about 0.502) and 0.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const auto byte = HexByte(value.substr(1 + i * 2, 2));
        if (!byte) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // strtof needs a terminating zero, which a view into the middle of a tag does not have.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (end != copy.c_str() + copy.size() || !(value > 0.0f)) {
        return std::nullopt;
    }
    return value;
}

struct Style {
    Color color;
    float sizeScale = 1.0f;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3, the mask
        // 0x0F, and the value grows from 0x2 to 0x82 to 0x20AC.
        char32_t codepoint = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh and
            // a valid character there survives.
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<StyledChar> Parse(std::string_view text, bool rich, float fontSize) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<Color> colors;
    std::vector<float> sizes;
    Style style;
    std::size_t i = 0;
    auto emit = [&](char32_t codepoint) {
        out.push_back({codepoint, style.color, style.sizeScale});
    };
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    if (const auto color = ParseHexColor(tag.substr(6))) {
                        // Saves the whole colour, including an alpha set by an earlier tag, so the
                        // closing tag brings both back.
                        colors.push_back(style.color);
                        style.color = *color;
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    style.color = colors.empty() ? Color{} : colors.back();
                    if (!colors.empty()) {
                        colors.pop_back();
                    }
                } else if (tag.starts_with("alpha=#") && tag.size() == 9) {
                    if (const auto alpha = HexByte(tag.substr(7))) {
                        // Nothing is pushed: this alpha lasts until another alpha or colour tag,
                        // opening or closing, replaces it.
                        style.color.a = static_cast<float>(*alpha) / 255.0f;
                    } else {
                        known = false;
                    }
                } else if (tag.starts_with("size=")) {
                    std::string_view value = tag.substr(5);
                    const bool percent = value.ends_with('%');
                    if (percent) {
                        value.remove_suffix(1);
                    }
                    const auto number = ParseNumber(value);
                    if (number && (percent || fontSize > 0.0f)) {
                        sizes.push_back(style.sizeScale);
                        // Both forms are relative to the text's own size, not the enclosing tag's:
                        // with fontSize 20, "150%" and "30" both give 1.5, and 50% inside 200%
                        // gives 0.5.
                        style.sizeScale = percent ? *number / 100.0f : *number / fontSize;
                    } else {
                        known = false;
                    }
                } else if (tag == "/size") {
                    style.sizeScale = sizes.empty() ? 1.0f : sizes.back();
                    if (!sizes.empty()) {
                        sizes.pop_back();
                    }
                } else if (tag == "br") {
                    emit(U'\n');
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Plain text up to the next possible tag.
        const std::size_t next = rich ? text.find('<', i + 1) : std::string_view::npos;
        // The search began one past i, so a '<' that opened no known tag is emitted as text and
        // the loop still advances.
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        for (const char32_t codepoint : DecodeUtf8(text.substr(i, end - i))) {
            emit(codepoint);
        }
        i = end;
    }
    return out;
}

}  // namespace Engine::RichText
