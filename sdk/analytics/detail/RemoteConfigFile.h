#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Sdk::Analytics {

// The remote configuration as the server would hand it over: one JSON object of key → value.
// Every value is kept as text, the way the SDK reads values back: text as it is, true and false
// as those words, numbers and anything else as their JSON form.
struct RemoteConfigFile {
    struct Error {
        std::string message;
    };
    using Values = std::map<std::string, std::string, std::less<>>;

    static std::variant<Values, Error> Parse(std::string_view text);
};

}  // namespace Sdk::Analytics
