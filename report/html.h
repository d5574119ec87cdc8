#pragma once
#include <string>
#include <string_view>

namespace report {

// Text made safe for HTML and SVG content and for attribute values in double quotes.
std::string escapeHtml(std::string_view text);
// A name of a player, a child, a pupil or a teacher, made safe for HTML as escapeHtml does, with
// every bidirectional control (U+200E/F, U+202A-202E, U+2066-2069, U+061C) taken out: a name may
// neither reverse nor embed the text around it, nor its own ("Bob" + U+202E + "001 :srewsna"
// would read "Bob answers: 100"). For a <title>, where no element may stand.
std::string escapeName(std::string_view name);
// The same name isolated in a <bdi>, so that a name written right to left keeps its own order
// without moving the words and figures beside it.
std::string isolatedName(std::string_view name);
// A number with one decimal, as "6.1", a half rounded up: 3.15 is "3.2".
std::string oneDecimal(double value);
// The part of the whole in whole percent, rounded; 0 of nothing.
inline int percentOf(int part, int whole) { return whole ? int(100.0 * part / whole + 0.5) : 0; }

}  // namespace report
