#include "ui/game_setup.h"

#include "drill/wiring.h"
#include "rules/wiring.h"
#include "ui/main_window.h"

namespace ui {

std::unique_ptr<core::Game> CreateGame(core::Platform& platform) {
  auto g = std::make_unique<core::Game>(platform);
  WireMainWindow(*g);
  drill::WireDrill(*g);
  rules::WireRules(*g);
  return g;
}

}  // namespace ui
