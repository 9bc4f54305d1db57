#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Outside text as a log line may show it: in double quotes, at most MaxQuoted bytes of it
// followed by "..." when longer, every byte outside printable ASCII (control bytes, a line
// break, invalid or valid UTF-8 alike) and every quote or backslash escaped. A file can hold
// megabytes in one string or bytes a terminal acts on; an error line names them, no more.
inline constexpr std::size_t MaxQuoted = 80;

std::string Quote(std::string_view text);

}  // namespace Engine
