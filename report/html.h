#pragma once
#include <string>
#include <string_view>

namespace report {

// Text made safe for HTML and SVG content and for attribute values in double quotes.
std::string escapeHtml(std::string_view text);
// A number with one decimal, as "6.1".
std::string oneDecimal(double value);
// The part of the whole in whole percent, rounded; 0 of nothing.
inline int percentOf(int part, int whole) { return whole ? int(100.0 * part / whole + 0.5) : 0; }

}  // namespace report
