#pragma once
#include <string>
#include <string_view>

namespace record {

// Text made safe for HTML and SVG content and for attribute values in double quotes.
std::string escapeHtml(std::string_view text);
// A number with one decimal, as "6.1".
std::string oneDecimal(double value);

}  // namespace record
