#pragma once

namespace core {
struct Game;
}

namespace drill {

// The answer check, behind Enter: judges the answer box, earns a drink at the quota, applies the
// answer's changes to the pet, settles, and draws the next problem or ends the phrase.
void Command2_Click(core::Game& g);

}  // namespace drill
