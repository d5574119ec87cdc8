#pragma once
#include <cstdint>

namespace form {

// A colour as the game writes it: 0x00BBGGRR. Values with the top bit set name a system colour
// instead, resolved by the view.
using Colour = std::uint32_t;

inline constexpr Colour SystemWindow = 0x80000005;      // a window's background: white
inline constexpr Colour SystemWindowText = 0x80000008;  // text and outlines: black
inline constexpr Colour SystemButtonFace = 0x8000000F;  // the face of push buttons

inline constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
inline constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
inline constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace form
