#pragma once
#include "core/game.h"

namespace sound {

// Starts the music of death on MMControl1.
void PlayDeathMusic(core::Game& g);

}  // namespace sound
