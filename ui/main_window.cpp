#include "ui/main_window.h"

#include "core/game.h"
#include "ui/settings_window.h"

namespace ui {

void showSettingsHint(core::Game& g) { g.Form1.Label26.visible = true; }
void hideSettingsHint(core::Game& g) { g.Form1.Label26.visible = false; }
void showResetHint(core::Game& g) { g.Form1.Label18.visible = true; }
void hideResetHint(core::Game& g) { g.Form1.Label18.visible = false; }
void hideHints(core::Game& g) {
  hideResetHint(g);
  hideSettingsHint(g);
}

void Form1_KeyPress(core::Game& g, char32_t& key) {
  if (key == form::KeyEnter) g.Form1.Command2.click();
  if (key == form::KeySpace) g.Form1.Command3.click();
}

void Image8_Click(core::Game& g) {
  showSettingsWindow(g);
  hideSettingsHint(g);
}

// The answer box takes no Enter: it is the answer check's key, and typing it would only beep.
void Text1_KeyPress(char32_t& key) {
  if (key == form::KeyEnter) key = 0;
}

}  // namespace ui
