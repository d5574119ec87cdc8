#pragma once
#include <string>

namespace core {

struct Game;
class Profile;

// The 22 values kept in "morupo.ini", in the sections "data" and "level".

// Reads every saved value into the records, each from its key or its default when the key is
// missing, and shows the age in the age box.
void readSaveFile(Game& g);
// Writes the 22 values, keeping every other line of the file. Returns 0 when they are saved, else
// the system's error number; the file then keeps what it held.
int writeSaveFile(Game& g);

// The zoom the view left in the save file at this path; 0 when it left none.
int savedZoom(const std::string& iniPath);

// The same, on a file's text in memory: every saved value from it, or into it.
void readSavedValues(Game& g, const Profile& file);
void writeSavedValues(Game& g, Profile& file);

}  // namespace core
