#pragma once
#include <memory>

#include "core/game.h"

namespace ui {

// A game with both windows laid out and wired, ready for the main window's Load.
std::unique_ptr<core::Game> createGame(core::Platform& platform);

}  // namespace ui
