#pragma once

namespace core {
struct Game;
}

namespace rules {

// The Click of the reset button: a new baby, dead pet or not. The egg in the play area runs it too.
void Image19_Click(core::Game& g);

}  // namespace rules
