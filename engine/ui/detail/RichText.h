#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::RichText {

// One character of a text with the style its tags give it.
struct StyledChar {
    char32_t codepoint = 0;
    // Multiplies the text's own colour.
    Color color;
    // Multiplies the text's font size.
    float sizeScale = 1.0f;
};

// Decodes UTF-8 and, when rich is set, the tags the game writes:
//   <color=#rrggbb> / <color=#rrggbbaa> … </color>   colour (alpha ff unless given)
//   <alpha=#aa>                                       alpha of what follows
//   <size=N%> / <size=N> … </size>                    size relative to the text's, or absolute
//   <br>                                              line break (as is '\n')
// Tags nest; a closing tag restores what was there before. Anything that is not one of these
// tags, written correctly, stays in the text as it stands. fontSize turns absolute sizes into
// scales.
std::vector<StyledChar> Parse(std::string_view text, bool rich, float fontSize);

// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine::RichText
