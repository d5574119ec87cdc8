/*
 * Halts the timers through their enabled flags alone; intervals and drill.tick keep their values.
 */
#include "display/timers.h"

#include "core/game.h"

namespace display {

void stopPhraseTimers(core::Game& g) {
  g.Form1.Timer1.enabled = false;
  g.Form1.Timer2.enabled = false;
  g.Form1.Timer3.enabled = false;
}

}  // namespace display
