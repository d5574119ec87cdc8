// The number reading of the text boxes against a reading of its own: full-width characters made
// ASCII, blanks, tabs and line feeds dropped, then the longest run of an optional sign and digits with at most one point, handed to
// the C library; no digit in that run reads as 0.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "drill/number_text.h"

namespace {

// What a Japanese input method types for each ASCII character that the reading knows.
const std::pair<const char*, char> FullWidth[] = {
    {"＋", '+'}, {"－", '-'}, {"．", '.'}, {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'},
    {"４", '4'}, {"５", '5'}, {"６", '6'}, {"７", '7'}, {"８", '8'}, {"９", '9'}, {"　", ' '}};

std::string halfWidth(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [wide, ascii] : FullWidth) {
      const std::string w = wide;
      if (text.compare(i, w.size(), w) == 0) {
        out += ascii;
        i += w.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

double expectedNumber(const std::string& text, bool& underflow) {
  std::string kept;
  for (char c : halfWidth(text)) {
    if (c != ' ' && c != '\t' && c != '\n') kept += c;
  }
  std::size_t end = 0;
  if (end < kept.size() && (kept[end] == '+' || kept[end] == '-')) ++end;
  bool point = false;
  bool digit = false;
  for (; end < kept.size(); ++end) {
    const char c = kept[end];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0.0;
  const std::string number = kept.substr(0, end);
  errno = 0;
  const double value = std::strtod(number.c_str(), nullptr);
  underflow = errno == ERANGE && std::fabs(value) < DBL_MIN;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool underflow = false;
  const double expected = expectedNumber(text, underflow);
  const double got = drill::readNumber(text);
  if (std::isnan(got)) std::abort();
  // A number too small for a double may come out as 0 or as its nearest tiny neighbour.
  if (underflow && std::fabs(got) < DBL_MIN) return 0;
  if (got != expected) std::abort();
  return 0;
}
