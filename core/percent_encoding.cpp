#include "core/percent_encoding.h"

namespace core {

std::string percentEncoded(std::string_view text, std::string_view keptMarks) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || keptMarks.find(ch) != std::string_view::npos;
    if (kept) {
      out += ch;
    } else {
      out += '%';
      out += Digits[byte >> 4];
      out += Digits[byte & 0xF];
    }
  }
  return out;
}

}  // namespace core
