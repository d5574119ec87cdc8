#include "ui/main_window.h"

#include "core/game.h"
#include "sound/click.h"
#include "ui/exit.h"
#include "ui/settings_window.h"
#include "ui/startup.h"

namespace ui {

void ShowSettingsHint(core::Game& g) { g.Form1.Label26.visible = true; }
void HideSettingsHint(core::Game& g) { g.Form1.Label26.visible = false; }
void ShowResetHint(core::Game& g) { g.Form1.Label18.visible = true; }
void HideResetHint(core::Game& g) { g.Form1.Label18.visible = false; }
void HideHints(core::Game& g) {
  HideResetHint(g);
  HideSettingsHint(g);
}

void Form1_KeyPress(core::Game& g, char32_t& key) {
  if (key == form::KeyEnter) g.Form1.Command2.click();
  if (key == form::KeySpace) g.Form1.Command3.click();
}

void Image8_Click(core::Game& g) {
  ShowSettingsWindow(g);
  HideSettingsHint(g);
}

void WireMainWindow(core::Game& g) {
  auto& f = g.Form1;
  f.onLoad = [&g] { Form1_Load(g); };
  f.onKeyPress = [&g](char32_t& key) { Form1_KeyPress(g, key); };
  f.onMouseMove = [&g] { HideHints(g); };
  f.closeEndsProgram = true;

  // The answer box takes no Enter: it is the answer check's key, and typing it would only beep.
  f.Text1.onKeyPress = [](char32_t& key) {
    if (key == form::KeyEnter) key = 0;
  };

  f.Image8.onMouseMove = [&g] { ShowSettingsHint(g); };
  f.Label26.onMouseMove = [&g] { HideSettingsHint(g); };
  f.Image19.onMouseMove = [&g] { ShowResetHint(g); };
  f.Label18.onMouseMove = [&g] { HideResetHint(g); };

  f.Image8.onClick = [&g] { Image8_Click(g); };
  // The egg in the play area is the reset button's twin.
  f.Image21.onClick = [&f] { f.Image19.click(); };
  f.Command9.onClick = [&g] { Command9_Click(g); };

  const auto click = [&g](form::MouseButton) { sound::PlayClick(g); };
  for (form::Control* c : std::initializer_list<form::Control*>{
           &f.Command1, &f.Command4, &f.Command5, &f.Command7, &f.Command8, &f.Command9,
           &f.Command10, &f.Command11, &f.Label20, &f.Image8, &f.Image19, &f.Image21}) {
    c->onMouseDown = click;
  }
}

}  // namespace ui
