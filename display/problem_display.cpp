#include "display/problem_display.h"

#include "core/game.h"

namespace display {

void ClearProblemDisplay(core::Game& g) {
  g.Form1.suji1.caption.clear();
  g.Form1.suji2.caption.clear();
  g.Form1.Text1.text.clear();
}

void ClearDrillDisplay(core::Game& g) {
  ClearProblemDisplay(g);
  g.Form1.Label1.caption.clear();
}

}  // namespace display
