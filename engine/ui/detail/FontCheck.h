#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace Engine::FontCheck {

// Whether stb_truetype may read these bytes as a font and bake the given code points without
// stepping outside them. stb_truetype trusts every offset in the file, so this walks what it
// will read: the table directory against the file size, the tables it needs and their fields,
// the character map it picks, every glyph's outline (composite glyphs nested at most a few
// deep) and the metrics of the glyphs the code points map to. Nullopt for a usable font, else
// what is wrong, in one line. A single TrueType font only: no collections, no CFF outlines.
std::optional<std::string> Check(std::span<const unsigned char> data,
                                 std::span<const char32_t> codepoints);

}  // namespace Engine::FontCheck
