#pragma once
#include <string>
#include <string_view>

namespace core {

// Every byte as two lower-case hex digits: a name that only letters and digits spell, from bytes
// of any kind.
std::string hexDigits(std::string_view bytes);

// How escapedBytes writes a text: ASCII letters and digits stay, and so do the given marks and,
// where kept, every byte past ASCII; any other byte becomes the mark and two upper-case hex digits.
struct ByteEscape {
  char mark = '%';
  std::string_view keptMarks;
  bool keepsNonAscii = false;
};
std::string escapedBytes(std::string_view text, const ByteEscape& how);

// The text with every byte but ASCII letters, digits and the given marks written as %XX (upper-case
// hex): a path in a file URI or a trash entry, a file name in a link.
inline std::string percentEncoded(std::string_view text, std::string_view keptMarks) {
  return escapedBytes(text, {.mark = '%', .keptMarks = keptMarks});
}

}  // namespace core
