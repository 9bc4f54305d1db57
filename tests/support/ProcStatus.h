#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Support {

// One field of a Linux status file (e.g. "/proc/self/task/ID/status", "State"): its text after
// the colon and the blanks, or none when the file or the field is not there.
inline std::optional<std::string> ProcStatusField(const std::string& statusFile,
                                                  std::string_view field) {
    std::ifstream status(statusFile);
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > field.size() && line.starts_with(field) && line[field.size()] == ':') {
            const auto value = line.find_first_not_of(" \t", field.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return std::nullopt;
}

}  // namespace Support
