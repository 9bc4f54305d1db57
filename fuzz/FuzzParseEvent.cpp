// libFuzzer target for the developer screen's event text: any text either fails with no name
// and no pairs, or gives a name and pairs free of the separators; what it gives, written back
// as name(key:value,...), reads back the same unless a key or value is blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/developer/Configuration.h"

namespace {

using Platform::Test::Configuration;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool Free(std::string_view text, std::string_view separators) {
    return text.find_first_of(separators) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Configuration::ParseEvent(text);
    if (!parsed.Success) {
        Check(parsed.Name.empty() && parsed.Parameters.empty());
        return 0;
    }
    Check(!parsed.Name.empty() && Free(parsed.Name, "()"));
    std::set<std::string> keys;
    bool writable = true;
    for (const auto& [key, value] : parsed.Parameters) {
        Check(Free(key, "(),:") && Free(value, "(),:"));
        Check(keys.insert(key).second);
        // Blank keys or values (trimmed to nothing) cannot be written back.
        writable = writable && !key.empty() && !value.empty();
    }
    if (!writable) {
        return 0;
    }
    std::string again = parsed.Name + "(";
    for (const auto& [key, value] : parsed.Parameters) {
        again += key + ":" + value + ",";
    }
    again += ")";
    const auto reread = Configuration::ParseEvent(again);
    Check(reread.Success && reread.Name == parsed.Name && reread.Parameters == parsed.Parameters);
    return 0;
}
