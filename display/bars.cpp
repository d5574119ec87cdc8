#include "display/bars.h"

#include <algorithm>

#include "core/game.h"

namespace display {

void UpdateBars(core::Game& g) {
  auto& f = g.Form1;
  // A value below zero draws an empty bar: a rectangle cannot be narrower than nothing.
  const auto barWidth = [](int value) { return std::max(0, value); };
  f.Shape10.width = barWidth(g.pet.life);
  f.Shape13.width = barWidth(g.pet.fat);
  f.Shape16.width = barWidth(g.pet.stress);
  f.Shape5.width = barWidth(g.pet.delinquency);
}

}  // namespace display
