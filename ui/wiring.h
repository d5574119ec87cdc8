#pragma once

namespace core {
struct Game;
}

namespace ui {

// Connects every event of both windows to its handler, once, before the main window loads.
void wireGame(core::Game& g);

}  // namespace ui
