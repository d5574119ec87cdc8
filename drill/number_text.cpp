#include "drill/number_text.h"

#include <charconv>
#include <cmath>

namespace drill {

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ReadNumber(const std::string& utf8) {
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
