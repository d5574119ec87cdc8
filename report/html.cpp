#include "report/html.h"

#include <cmath>
#include <cstdio>

namespace report {

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// The length of the bidirectional control in UTF-8 at the start of the text, or 0.
std::size_t bidiControlAt(std::string_view t) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
  if (t.size() >= 2 && byte(0) == 0xD8 && byte(1) == 0x9C) return 2;  // U+061C
  if (t.size() < 3 || byte(0) != 0xE2) return 0;
  const unsigned c = byte(2);
  if (byte(1) == 0x80 && (c == 0x8E || c == 0x8F || (c >= 0xAA && c <= 0xAE))) return 3;
  if (byte(1) == 0x81 && c >= 0xA6 && c <= 0xA9) return 3;  // U+2066-2069
  return 0;
}

}  // namespace

std::string escapeName(std::string_view name) {
  std::string kept;
  kept.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t control = bidiControlAt(name.substr(i));
    if (control == 0) kept += name[i];
    i += control ? control : 1;
  }
  return escapeHtml(kept);
}

std::string isolatedName(std::string_view name) { return "<bdi>" + escapeName(name) + "</bdi>"; }

// Half a tenth is rounded up, as a person rounds: 3150 ms is 3.2 s. A double holds 3.15 as
// 3.14999..., so the half is nudged by far less than any figure of the page can differ by.
std::string oneDecimal(double value) {
  const double tenths = std::floor(value * 10 + 0.5 + 1e-9);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10);
  return text;
}

}  // namespace report
