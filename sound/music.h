#pragma once
#include <string>

namespace core {
struct Game;
}

namespace sound {

// The music on MMControl1.

// Starts a music file from the program's folder; with the sound off the device gets no file and
// stays silent.
void startMusic(core::Game& g, const std::string& file);
// Starts the music of death.
void PlayDeathMusic(core::Game& g);
void stopMusic(core::Game& g);
void closeMusic(core::Game& g);

}  // namespace sound
