#pragma once

namespace core {
struct Game;
}

namespace ui {

// The hover hints of the two picture buttons.
void showSettingsHint(core::Game& g);
void hideSettingsHint(core::Game& g);
void showResetHint(core::Game& g);
void hideResetHint(core::Game& g);
void hideHints(core::Game& g);

// Enter runs the answer check, Space the new-problem action, before the focused control sees them.
void Form1_KeyPress(core::Game& g, char32_t& key);
// The answer box's own key handler.
void Text1_KeyPress(char32_t& key);
// Shows the settings window without blocking the main window.
void Image8_Click(core::Game& g);

}  // namespace ui
