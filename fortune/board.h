#pragma once

namespace core {
struct Game;
}

namespace fortune {

// The Click of the fortune button: opens the board and starts a game of five clicks.
void Command10_Click(core::Game& g);
// The Timer event of Timer4: moves the balls, ends the game after the fifth click and pays every
// full row of the board.
void Timer4_Timer(core::Game& g);
// The MouseDown of ball n, 1 to 9: a hit marks cell n.
void Label22_MouseDown(core::Game& g, int n);
// The MouseDown of the play area's free surface: a miss, counted only while the balls move.
void Picture1_MouseDown(core::Game& g);
// The Click of the back button: closes the board.
void Command11_Click(core::Game& g);

}  // namespace fortune
