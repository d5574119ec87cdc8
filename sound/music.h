#pragma once
#include <string>

#include "core/game.h"

namespace sound {

// Starts a music file from the program's folder on MMControl1; with the sound off the device gets
// no file and stays silent.
void StartMusic(core::Game& g, const std::string& file);

}  // namespace sound
