#pragma once

namespace core {
struct Game;
}

namespace sound {

// The Click of the MUSIC switch Label20: all sound off, or on again. The music ends either way;
// turning on starts none, the next Start or death does.
void Label20_Click(core::Game& g);

}  // namespace sound
