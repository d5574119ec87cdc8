/*
 * Clearing works in two layers: the drill clear runs the problem clear, then blanks the sign's
 * label.
 */
#include "display/problem_display.h"

#include "core/game.h"

namespace display {

void clearProblemDisplay(core::Game& g) {
  g.Form1.suji1.caption.clear();
  g.Form1.suji2.caption.clear();
  g.Form1.Text1.text.clear();
}

void clearDrillDisplay(core::Game& g) {
  clearProblemDisplay(g);
  g.Form1.Label1.caption.clear();
}

}  // namespace display
