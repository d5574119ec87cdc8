#include "drill/number_text.h"

#include <charconv>
#include <cmath>

namespace drill {

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// U+FF0B "＋", U+FF0D "－", U+FF0E "．", U+FF10 to U+FF19 "０" to "９": EF BC 8B to EF BC 99.
constexpr unsigned char FullWidthLead[] = {0xEF, 0xBC};
constexpr unsigned char FirstFullWidth = 0x8B;  // "＋", as "+" (0x2B)
constexpr unsigned char LastFullWidth = 0x99;   // "９"
constexpr const char* IdeographicBlank = "\xE3\x80\x80";

bool fullWidthAt(const std::string& s, std::size_t i) {
  if (i + 2 >= s.size()) return false;
  const auto third = static_cast<unsigned char>(s[i + 2]);
  return static_cast<unsigned char>(s[i]) == FullWidthLead[0] &&
         static_cast<unsigned char>(s[i + 1]) == FullWidthLead[1] && third >= FirstFullWidth &&
         third <= LastFullWidth && third != 0x8C && third != 0x8F;  // not "，" nor "／"
}

}  // namespace

std::string asciiDigits(const std::string& utf8) {
  std::string ascii;
  ascii.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (fullWidthAt(utf8, i)) {
      ascii += static_cast<char>(static_cast<unsigned char>(utf8[i + 2]) - FirstFullWidth + '+');
      i += 3;
    } else if (utf8.compare(i, 3, IdeographicBlank) == 0) {
      ascii += ' ';
      i += 3;
    } else {
      ascii += utf8[i++];
    }
  }
  return ascii;
}

double readNumber(const std::string& text) {
  const std::string utf8 = asciiDigits(text);
  bool negative = false;
  bool signSeen = false;
  bool pointSeen = false;
  bool anyDigit = false;
  bool wholePartAboveZero = false;
  std::string number;  // digits and point only: from_chars takes no plus sign
  for (const char c : utf8) {
    if (isSkipped(c)) continue;
    if ((c == '+' || c == '-') && !signSeen && number.empty()) {
      signSeen = true;
      negative = c == '-';
    } else if (isDigit(c)) {
      anyDigit = true;
      if (!pointSeen && c != '0') wholePartAboveZero = true;
      number += c;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
      number += c;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Hundreds of typed digits pass the range of a double: they read as endlessly large (or as 0
  // when they all follow the point) instead of failing.
  if (error == std::errc::result_out_of_range) value = wholePartAboveZero ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

}  // namespace drill
