/*
 * Passes a fixed file name on to StartMusic, which does the playing.
 */
#include "sound/death_music.h"

#include "sound/music.h"

namespace sound {

void PlayDeathMusic(core::Game& g) { StartMusic(g, "death.Mid"); }

}  // namespace sound
