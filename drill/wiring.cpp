/*
 * Fills the event slots of Form1 with lambdas that pass the game on to the handlers.
 */
#include "drill/wiring.h"

#include "core/game.h"
#include "drill/answer_check.h"
#include "drill/operation_buttons.h"
#include "drill/phrase.h"
#include "drill/problem.h"

namespace drill {

void WireDrill(core::Game& g) {
  auto& f = g.Form1;
  // The lambdas hold g by reference, so it must outlive these slots.
  f.Command4.onClick = [&g] { Command4_Click(g); };
  f.Command5.onClick = [&g] { Command5_Click(g); };
  f.Command7.onClick = [&g] { Command7_Click(g); };
  f.Command8.onClick = [&g] { Command8_Click(g); };
  f.Command1.onClick = [&g] { Command1_Click(g); };
  f.Command2.onClick = [&g] { Command2_Click(g); };
  f.Command3.onClick = [&g] { Command3_Click(g); };
  f.Timer1.onTimer = [&g] { Timer1_Timer(g); };
}

}  // namespace drill
