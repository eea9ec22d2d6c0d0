// Text from outside (a command-line argument, a line of a file, a path) as it is echoed in a
// message: cut to a length that cannot flood the terminal, control bytes shown as '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// `text` with every control byte replaced by '?', cut after `maxCharacters` UTF-8 characters
// with "..." added where it was cut.
std::string ShownText(std::string_view text, size_t maxCharacters = 60);

}  // namespace platform
