#include "platform/analytics/RemoteConfigParameter.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace Platform::Analytics {

std::string ToText(const BoxedValue& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        // The shortest text that reads back as the same float. (Floating-point to_chars is
        // missing from the browser build's standard library.)
        std::string operator()(float v) const {
            std::array<char, 32> buffer{};
            for (int precision = 1;; ++precision) {
                std::snprintf(buffer.data(), buffer.size(), "%.*g", precision,
                              static_cast<double>(v));
                if (precision >= 9 || std::strtof(buffer.data(), nullptr) == v) {
                    return buffer.data();
                }
            }
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Platform::Analytics
