#pragma once
#include <string>

namespace core {
struct Game;
}

namespace ui {

// The Click of the exit button: asks, saves and ends, or goes back to play.
void Command9_Click(core::Game& g);

// The end of the desktop session (a logout, a shutdown, a signal to end): the pet is saved as a
// confirmed exit saves it, without asking, for nobody is there to answer. Returns the system
// error of a failed save, 0 once saved; the program ends either way.
int saveAtSessionEnd(core::Game& g);

// What the player is told when the save file cannot be written for the given system error.
std::string saveFailureReason(int error);

}  // namespace ui
