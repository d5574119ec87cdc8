#pragma once
#include "core/game.h"

namespace core {

// The 22 values kept in "morupo.ini", in the sections "data" and "level".

// Reads every saved value into the records, each from its key or its default when the key is
// missing, and shows the age in the age box.
void ReadSaveFile(Game& g);
// Writes the 22 values in one replacement of the file, keeping every other line of it. False when
// the file could not be written; it then keeps what it held.
bool WriteSaveFile(Game& g);

}  // namespace core
