#pragma once

namespace core {
struct Game;
}

namespace ui {

// Shows the settings window, creating it first when it is not created yet.
void ShowSettingsWindow(core::Game& g);

}  // namespace ui
