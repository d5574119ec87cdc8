#include "ui/game_setup.h"

#include "core/game.h"
#include "ui/wiring.h"

namespace ui {

std::unique_ptr<core::Game> CreateGame(core::Platform& platform) {
  auto g = std::make_unique<core::Game>(platform);
  WireGame(*g);
  return g;
}

}  // namespace ui
