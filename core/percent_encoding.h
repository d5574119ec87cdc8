#pragma once
#include <string>
#include <string_view>

namespace core {

// The text with every byte but ASCII letters, digits and the given marks written as %XX (upper-case
// hex): a path in a file URI or a trash entry, a file name in a link.
std::string percentEncoded(std::string_view text, std::string_view keptMarks);

}  // namespace core
