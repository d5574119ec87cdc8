#pragma once

namespace core {
struct Game;
}

namespace ui {

// The Load event of the main window: reads the save file and prepares the window before it shows.
void Form1_Load(core::Game& g);

}  // namespace ui
