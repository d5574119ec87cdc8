#pragma once

namespace core {
struct Game;
}

namespace drill {

// The four care buttons: each settles the pet, clears the scene and chooses its operation, which
// a hungry pet refuses for all but feeding. While the pet is dead they show the egg it left.
void Command4_Click(core::Game& g);  // "+": feed, addition
void Command5_Click(core::Game& g);  // "×": exercise, multiplication
void Command7_Click(core::Game& g);  // "÷": play, division
void Command8_Click(core::Game& g);  // "－": study, subtraction

}  // namespace drill
