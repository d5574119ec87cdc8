// The one place where the windows' events meet the game's handlers: one line per control and
// event, in the order of the event map. No other code sets an event slot.
#include "ui/wiring.h"

#include <initializer_list>
#include <utility>

#include "core/game.h"
#include "display/motion.h"
#include "display/wing_flap.h"
#include "drill/answer_check.h"
#include "drill/operation_buttons.h"
#include "drill/phrase.h"
#include "drill/problem.h"
#include "fortune/board.h"
#include "rules/drinks.h"
#include "rules/rebirth.h"
#include "sound/click.h"
#include "sound/switch.h"
#include "ui/exit.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/spoken.h"
#include "ui/startup.h"

namespace ui {

namespace {

using Handler = void (*)(core::Game&);
using IndexHandler = void (*)(core::Game&, int);

// A slot that runs a handler of the game.
auto run(core::Game& g, Handler h) {
  return [&g, h] { h(g); };
}
// A mouse-down slot whose handler does not care which button was pressed.
auto runOnPress(core::Game& g, Handler h) {
  return [&g, h](form::MouseButton) { h(g); };
}
// The slots of a control array: every member runs the one handler with its own index.
template <class Array, class Slot>
void wireArray(Array& members, Slot slot) {
  for (int k = Array::first; k <= Array::last; ++k) slot(members[k], k);
}

void wireMainWindow(core::Game& g) {
  auto& f = g.Form1;
  f.onLoad = run(g, Form1_Load);
  f.onKeyPress = [&g](char32_t& key) { Form1_KeyPress(g, key); };
  f.onMouseMove = run(g, hideHints);
  f.Text1.onKeyPress = Text1_KeyPress;
  f.Label26.onMouseMove = run(g, hideSettingsHint);
  f.Label18.onMouseMove = run(g, hideResetHint);
  f.Image8.onMouseMove = run(g, showSettingsHint);
  f.Image19.onMouseMove = run(g, showResetHint);
  f.Image8.onClick = run(g, Image8_Click);
  f.Image21.onClick = run(g, rules::Image19_Click);  // the egg in the play area is the reset button's twin
  f.Image19.onClick = run(g, rules::Image19_Click);
  f.Command4.onClick = run(g, drill::Command4_Click);
  f.Command5.onClick = run(g, drill::Command5_Click);
  f.Command7.onClick = run(g, drill::Command7_Click);
  f.Command8.onClick = run(g, drill::Command8_Click);
  f.Command1.onClick = run(g, drill::Command1_Click);
  f.Command2.onClick = run(g, drill::Command2_Click);
  f.Command3.onClick = run(g, drill::Command3_Click);
  f.Command9.onClick = run(g, Command9_Click);
  f.onQueryClose = run(g, Command9_Click);  // the frame's close box asks as "終 了" does
  f.Command10.onClick = run(g, fortune::Command10_Click);
  f.Command11.onClick = run(g, fortune::Command11_Click);
  wireArray(f.Label22, [&g](form::Label& ball, int n) {
    ball.onMouseDown = [&g, n](form::MouseButton) { fortune::Label22_MouseDown(g, n); };
  });
  f.Picture1.onMouseDown = runOnPress(g, fortune::Picture1_MouseDown);
  wireArray(f.Image9, [&g](form::Image& bottle, int k) {
    bottle.onClick = [&g, k] { rules::Image9_Click(g, k); };
  });
  f.Label20.onClick = run(g, sound::Label20_Click);
  for (form::Control* c : std::initializer_list<form::Control*>{
           &f.Command1, &f.Command4, &f.Command5, &f.Command7, &f.Command8, &f.Command9,
           &f.Command10, &f.Command11, &f.Label20, &f.Image8, &f.Image19, &f.Image21}) {
    c->onMouseDown = runOnPress(g, sound::PlayClick);
  }
  // Alt and a key clicks a control: the care buttons by the digits in the order they stand, the
  // others by a letter of their name (Start, Drink, Egg, Uranai, Return, Music, Help, eXit).
  const std::pair<form::Control*, char32_t> keys[] = {
      {&f.Command4, '1'},  {&f.Command5, '2'},  {&f.Command7, '3'},  {&f.Command8, '4'},
      {&f.Command1, 'S'},  {&f.Image9[1], 'D'}, {&f.Image9[2], 'D'}, {&f.Image9[3], 'D'},
      {&f.Image19, 'E'},   {&f.Image21, 'E'},   {&f.Command10, 'U'}, {&f.Command11, 'R'},
      {&f.Label20, 'M'},   {&f.Image8, 'H'},    {&f.Command9, 'X'}};
  for (const auto& [control, key] : keys) control->access.key = key;
  // While the balls move the arrow keys aim over the play area, starting from its middle, and
  // Space or Enter shoots there as a click would.
  const int inside = f.Picture1.border ? 2 * form::PictureBoxBorderTwips : 0;
  const form::Point middle{(f.Picture1.width - inside) / 2, (f.Picture1.height - inside) / 2};
  f.aim = {&f.Picture1, &f.Timer4, middle};
  nameMainWindow(f);
  f.suji1.access.onName = [&g] { return spokenProblem(g.Form1); };
  f.Picture1.access.onDescription = [&g] { return spokenPetState(g); };
  f.Label11.access.onDescription = [&f] { return spokenEye(f.Label11); };
  f.Label12.access.onDescription = [&f] { return spokenEye(f.Label12); };
  f.Label20.access.onDescription = [&g] { return spokenSound(g); };
  f.onAnnouncement = [&g] { return phraseEndNews(g); };
  f.onRemark = [&g](int remark) { return remarkWords(g, remark); };
  // The bars: each value out of the width of its white back, the life's ceiling for the life.
  struct Bar {
    form::Shape* bar;
    const form::Shape* back;
    core::Int16 core::PetState::*value;
  };
  const Bar bars[] = {{&f.Shape10, &f.Shape11, &core::PetState::life},
                      {&f.Shape13, &f.Shape12, &core::PetState::fat},
                      {&f.Shape16, &f.Shape15, &core::PetState::stress},
                      {&f.Shape5, &f.Shape4, &core::PetState::delinquency}};
  for (const Bar& b : bars) {
    b.bar->access.onValue = [&g, value = b.value] { return int(g.pet.*value); };
    b.bar->access.onMaximum = [back = b.back] { return back->width; };
  }
  f.Timer1.onTimer = run(g, drill::Timer1_Timer);
  f.Timer2.onTimer = run(g, display::Timer2_Timer);
  f.Timer3.onTimer = run(g, display::Timer3_Timer);
  f.Timer4.onTimer = run(g, fortune::Timer4_Timer);
}

void wireSettingsWindow(core::Game& g) {
  auto& w = g.Form2;
  w.onLoad = run(g, Form2_Load);
  w.Command1.onClick = run(g, Form2_Command1_Click);
  w.Command2.onClick = run(g, Form2_Command2_Click);
  w.Command1.access.key = 'S';  // Settei
  w.Command2.access.key = 'D';  // Defaults
  nameSettingsWindow(g);
}

}  // namespace

void wireGame(core::Game& g) {
  wireMainWindow(g);
  wireSettingsWindow(g);
}

}  // namespace ui
