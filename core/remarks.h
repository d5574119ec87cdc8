#pragma once

namespace core {

// What the game asks a screen reader to say at once, beside the end of a phrase: each a topic that
// the windows' wiring puts into words (form::Form::remarks).
enum Remark : int {
  RemarkProblem,   // a new problem is on display
  RemarkRight,     // the answer just checked was right
  RemarkWrong,     // ... or wrong
  RemarkDeath,     // the pet has died
  RemarkHatching,  // a new baby has hatched from the egg
  RemarkSound,     // the MUSIC switch was turned on or off
};

}  // namespace core
