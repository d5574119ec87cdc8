#pragma once

namespace core {
struct Game;
}

namespace drill {

// Start: one year older, fresh counters, the phrase music and the phrase clock, the first problem.
void Command1_Click(core::Game& g);
// The Timer event of Timer1: the phrase clock, which runs 0 to 300 and wraps, and the blinking.
void Timer1_Timer(core::Game& g);
// The end of a phrase, reached by an answer from tick 270 on: the scene stops, the answers are
// settled, and a screen reader is told.
void endPhrase(core::Game& g);

}  // namespace drill
