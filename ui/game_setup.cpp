#include "ui/game_setup.h"

#include "core/game.h"
#include "ui/wiring.h"

namespace ui {

std::unique_ptr<core::Game> createGame(core::Platform& platform) {
  auto g = std::make_unique<core::Game>(platform);
  wireGame(*g);
  return g;
}

}  // namespace ui
