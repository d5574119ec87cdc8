#pragma once
#include <string>

#include "core/game.h"

namespace sound {

// The full path of a media file in the program's folder; the folder itself for an empty name.
std::string MediaPath(core::Game& g, const std::string& file);
// Opens the click sound anew on MMControl2.
void OpenClickSound(core::Game& g);
// Sounds the click from its beginning.
void PlayClick(core::Game& g);

}  // namespace sound
