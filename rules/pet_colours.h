#pragma once
#include "form/colour.h"

namespace rules {

// The body of a dead pet. The status rules and the end of a phrase test the body for it.
inline constexpr form::Colour PaleBody = 0x00FFC0C0;

// The status bars in their bands.
inline constexpr form::Colour BarRed = 0x000000FF;
inline constexpr form::Colour FatBarNormal = 0x0080FFFF;     // light yellow
inline constexpr form::Colour StressBarNormal = 0x0000FF00;  // green
inline constexpr form::Colour LifeBarNormal = 0x00C0C0FF;    // light red

}  // namespace rules
