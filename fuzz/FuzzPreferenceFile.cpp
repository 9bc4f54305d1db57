// libFuzzer target for the preference file's reader: any bytes must give either a set of values
// (with a line for each value left out) or one problem line, never a crash, and what it accepts
// must survive a write and a re-read undamaged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "engine/prefs/detail/PreferenceFile.h"

namespace {

bool SameValues(const Engine::PreferenceValues& a, const Engine::PreferenceValues& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first || left->second.index() != right->second.index()) {
            return false;
        }
        const auto* x = std::get_if<float>(&left->second);
        const auto* y = std::get_if<float>(&right->second);
        if (x != nullptr && std::isnan(*x) && std::isnan(*y)) {
            continue;
        }
        if (left->second != right->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = Engine::PreferenceFile::Decode(text);
    const auto* contents = std::get_if<Engine::PreferenceFile::Contents>(&decoded);
    if (contents == nullptr) {
        return 0;
    }
    // What is read is written whole: read again, it is the same and nothing of it is damaged.
    const auto again =
        Engine::PreferenceFile::Decode(Engine::PreferenceFile::Encode(contents->values));
    const auto* reread = std::get_if<Engine::PreferenceFile::Contents>(&again);
    if (reread == nullptr || !reread->damage.empty() ||
        !SameValues(contents->values, reread->values)) {
        std::abort();
    }
    return 0;
}
