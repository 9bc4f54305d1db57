#include "platform/analytics/RemoteConfigParameter.h"

#include <array>
#include <charconv>

namespace Platform::Analytics {

std::string ToText(const BoxedValue& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            std::array<char, 32> buffer{};
            const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
            return std::string(buffer.data(), end);
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Platform::Analytics
