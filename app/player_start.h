#pragma once
#include <string>

#include "players/family.h"

namespace app {

// Which player plays this start. The command line may name one (--player, --new-player); else a
// family of two or more chooses in the picker, and a family of one plays its only save as always.
class PlayerStart {
 public:
  // The family of the game's own save folder, and the player the command line named (empty for
  // none): a name the family has.
  PlayerStart(const std::string& saveFolder, const std::string& named);

  // The save folder of the player who plays: the one named, else until choose() the last choice,
  // whose zoom the start reads before Qt starts.
  std::string folder() const;
  // The name of the player who plays, as the family spells it, and whether they are one of two or
  // more.
  std::string name() const;
  bool family() const { return family_.many(); }
  // Once the application exists: the picker for a family of two or more when no player was named.
  // False when the picker was closed without a choice: the game ends.
  bool choose(int zoom);
  // Once this copy plays the player chosen: takes back what a removal ended part-way left in the
  // trash, keeps the choice for the next start and writes the family's menu entry. A start that
  // only brings another copy forward writes nothing.
  void plays();

 private:
  players::Family family_;
  std::string name_;
  bool named_;
};

// Writes the family's menu entry into the user's applications folder: the installed entry with an
// action per player, once there are two players; a family of one has none, and an entry the game
// wrote before is removed. An entry of the user's own there is left alone.
void writeMenuEntry(const players::Family& family);

// The user's trash, where a removed player's folder goes.
std::string trashFolder();

}  // namespace app
