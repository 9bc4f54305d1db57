// libFuzzer target for the baked glyphs' metrics: any text must give metrics or one line of what
// is wrong, never a crash; what it accepts holds only figures a font can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/detail/BakedGlyphs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Engine::BakedGlyphs::Parse(text);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        if (problem->empty() || problem->find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    const auto& metrics = std::get<Engine::BakedGlyphs::Metrics>(parsed);
    if (!(metrics.pixelHeight >= 1.0f) || !std::isfinite(metrics.ascent)) {
        std::abort();
    }
    for (const auto& glyph : metrics.glyphs) {
        if (glyph.codepoint > 0x10FFFF || !(glyph.pixels.x >= 0.0f) || !(glyph.pixels.y >= 0.0f) ||
            !(glyph.pixels.width >= 0.0f) || !(glyph.pixels.height >= 0.0f) ||
            !std::isfinite(glyph.advance)) {
            std::abort();
        }
    }
    return 0;
}
