// libFuzzer target for the rich-text parser: any text, with or without tags, must parse without
// a crash; without tags it is exactly the decoded text, with them never longer than that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/detail/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = Engine::RichText::DecodeUtf8(text);
    const auto plain = Engine::RichText::Parse(text, false, 24.0f);
    if (plain.size() != decoded.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i].codepoint != decoded[i]) {
            std::abort();
        }
    }
    const auto rich = Engine::RichText::Parse(text, true, 24.0f);
    if (rich.size() > decoded.size()) {
        std::abort();
    }
    return 0;
}
