#pragma once

namespace core {
struct Game;
}

namespace sound {

// The click sound on MMControl2.

// Opens the click sound anew.
void OpenClickSound(core::Game& g);
// Sounds the click from its beginning.
void PlayClick(core::Game& g);
// No click sounds until the next OpenClickSound.
void closeClick(core::Game& g);

}  // namespace sound
