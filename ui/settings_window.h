#pragma once

namespace core {
struct Game;
}

namespace ui {

// Shows the settings window, creating it first when it is not created yet.
void showSettingsWindow(core::Game& g);

// The handlers of the settings window Form2.

// Its Load: places the window at the screen's top-left corner and fills the boxes.
void Form2_Load(core::Game& g);
// "設定": takes the eight values, brings the main window forward and hides the settings window.
void Form2_Command1_Click(core::Game& g);
// "初期値": puts the button defaults into the eight boxes; nothing is taken until "設定".
void Form2_Command2_Click(core::Game& g);

}  // namespace ui
