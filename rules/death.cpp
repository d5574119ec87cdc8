#include "rules/death.h"

namespace rules {

// Filled with death and rebirth.
void RunDeathSequence(core::Game&) {}

// Filled with death and rebirth.
void ShowDepartedState(core::Game&) {}

}  // namespace rules
