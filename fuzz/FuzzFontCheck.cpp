// libFuzzer target for the font check: any bytes must give a verdict, never a crash, and a
// font it lets through must be safe for stb_truetype to bake. Seed it with the shipped font.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <stb/stb_truetype.h>  // declarations; the implementation is in the engine's Font.cpp

#include "engine/ui/detail/FontCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<char32_t> codepoints = [] {
        std::vector<char32_t> all;
        for (char32_t c = 0x20; c < 0x100; ++c) {
            all.push_back(c);
        }
        return all;
    }();
    // stb_truetype reads from a pointer; a copy of exactly size bytes lets the address sanitizer
    // see every read past the end.
    const std::vector<unsigned char> bytes(data, data + size);
    if (Engine::FontCheck::Check(std::span(bytes.data(), bytes.size()), codepoints)) {
        return 0;
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes.data(), 0) == 0) {
        std::abort();
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // A small atlas: the point is every glyph's outline and metrics, not the pixels.
    std::vector<unsigned char> pixels(256 * 256);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, pixels.data(), 256, 256, 0, 1, nullptr) != 0) {
        std::vector<stbtt_packedchar> packed(codepoints.size());
        stbtt_PackFontRange(&pack, bytes.data(), 0, 12.0f, 0x20, static_cast<int>(packed.size()),
                            packed.data());
        stbtt_PackEnd(&pack);
    }
    return 0;
}
