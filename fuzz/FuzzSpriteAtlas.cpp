// libFuzzer target for the sprite atlas index: any text must give an index or nothing, with
// error lines, never a crash; what it accepts is checked against a small image as a load does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleOutput(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto index = Engine::SpriteAtlas::ParseIndex(text, "fuzz.json");
    if (!index) {
        return 0;
    }
    for (const auto& entry : index->entries) {
        if (!std::isfinite(entry.pixelsPerUnit) || entry.pixelsPerUnit <= 0.0f) {
            std::abort();
        }
    }
    auto texture =
        std::make_shared<Engine::Texture>(16, 16, std::vector<std::uint8_t>(16 * 16 * 4));
    const auto atlas = Engine::SpriteAtlas::Create("fuzz", texture, index->entries);
    for (const auto& entry : index->entries) {
        if (const auto sprite = atlas->GetSprite(entry.name)) {
            const auto& r = sprite->rect;
            if (!(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= 16.0f &&
                  r.y + r.height <= 16.0f)) {
                std::abort();
            }
        }
    }
    return 0;
}
