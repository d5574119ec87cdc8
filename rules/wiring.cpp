/*
 * Hands the clicks of Form1's controls to the rule handlers; the stored lambdas refer to g, which
 * must outlive them.
 */
#include "rules/wiring.h"

#include "core/game.h"
#include "rules/drinks.h"
#include "rules/rebirth.h"

namespace rules {

void WireRules(core::Game& g) {
  auto& f = g.Form1;
  f.Image19.onClick = [&g] { Image19_Click(g); };
  for (int k = f.Image9.first; k <= f.Image9.last; ++k) {
    // k is copied, so each bottle keeps its own index.
    f.Image9[k].onClick = [&g, k] { Image9_Click(g, k); };
  }
}

}  // namespace rules
