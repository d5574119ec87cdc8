#include "ui/settings_window.h"

#include "core/game.h"

namespace ui {

void ShowSettingsWindow(core::Game& g) {
  auto& w = g.Form2;
  if (!w.created) {
    w.layOut();
    w.created = true;
    if (w.onLoad) w.onLoad();
  }
  w.visible = true;
}

}  // namespace ui
