#pragma once
#include <string>

namespace core {
struct Game;
}

namespace ui {

// The Click of the exit button: asks, saves and ends, or goes back to play.
void Command9_Click(core::Game& g);

// What the player is told when the save file cannot be written for the given system error.
std::string SaveFailureReason(int error);

}  // namespace ui
