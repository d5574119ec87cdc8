#pragma once
#include "form/colour.h"

namespace core {

// The game's colours, each by its one name (0x00BBGGRR).
inline constexpr form::Colour Red = 0x000000FF;
inline constexpr form::Colour Green = 0x0000FF00;
inline constexpr form::Colour Yellow = 0x0000FFFF;
inline constexpr form::Colour White = 0x00FFFFFF;
inline constexpr form::Colour LightGrey = 0x00E0E0E0;  // the fortune cells and button
inline constexpr form::Colour Grey = 0x00C0C0C0;       // the fortune board's back
inline constexpr form::Colour LightRed = 0x00C0C0FF;   // the life bar; the MUSIC switch when on
inline constexpr form::Colour LightYellow = 0x0080FFFF;  // the fat bar
inline constexpr form::Colour LightBlue = 0x00FF8080;    // the delinquency bar
// The body of a dead pet. The status rules and the end of a phrase test the body for it.
inline constexpr form::Colour PaleBlue = 0x00FFC0C0;

}  // namespace core
