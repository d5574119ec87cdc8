#include "core/percent_encoding.h"

namespace core {

namespace {

void appendHex(std::string& out, unsigned char byte, const char (&digits)[17]) {
  out += digits[byte >> 4];
  out += digits[byte & 0xF];
}

bool letterOrDigit(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9');
}

}  // namespace

std::string hexDigits(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) appendHex(out, static_cast<unsigned char>(ch), "0123456789abcdef");
  return out;
}

std::string escapedBytes(std::string_view text, const ByteEscape& how) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool kept = letterOrDigit(byte) || how.keptMarks.find(ch) != std::string_view::npos ||
                      (how.keepsNonAscii && byte >= 0x80);
    if (kept) {
      out += ch;
    } else {
      out += how.mark;
      appendHex(out, byte, "0123456789ABCDEF");
    }
  }
  return out;
}

}  // namespace core
