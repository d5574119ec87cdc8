#pragma once
// The family: every child who plays on this account, each with a pet and a learning record of
// their own.
//
// The first player is the save that was there before any other: the save folder itself, its
// "morupo.ini" and "morupo-record.sqlite" exactly where they have always been. Every other player
// has a folder "players/<name>/" in the save folder holding the same two files in the same
// formats. A family of one has no "players" folder and no file of the family: the save folder is
// exactly what it always was.
//
// The family's own file, "morupo-family.ini" in the save folder, keeps the first player's name
// ("first=") and the player chosen last ("last="). It is written once there is a second player,
// never before; until then the first player is called DefaultFirstName. Nothing of the family is
// ever kept in "morupo.ini".
//
// A name is only ever a name (see names.h): a folder is made, renamed or trashed under "players/"
// only by a name that passed the checks, or by one found there as a folder of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_names.h"
#include "players/names.h"

namespace players {

// What the first player is called until the family names them, in kana as the picker writes every
// word for a child.
inline constexpr const char* DefaultFirstName = "はじめの こ";
// What it was called before: a shortcut or a command made then ("--player はじめの子") still finds
// the first player while it has the default name.
inline constexpr const char* FormerDefaultFirstName = "はじめの子";

struct Player {
  std::string name;
  std::string folder;  // where its morupo.ini and morupo-record.sqlite are, without a trailing "/"
  bool first = false;  // the save that was there first: the save folder itself
  // The growth level 0 to 7 of the pet its morupo.ini holds, read with the game's own reader
  // (nothing is written); 0 for a player who has not saved yet, whose pet is an egg about to hatch.
  int level = 0;
  bool saved = false;  // whether its morupo.ini is there
  // When the player last played, in seconds since 1970 (UTC): the latest change of its save file,
  // its learning record or the record's journal, which the game writes every second of play.
  // Nothing when none of them is there.
  std::optional<std::int64_t> lastPlayed;
};

class Family {
 public:
  // The family of the game's save folder (the folder of the first player's morupo.ini).
  explicit Family(std::string saveFolder);

  const std::string& saveFolder() const { return saveFolder_; }
  // The first player, then the others in the order of their names. Every name is a child's own:
  // a folder whose name is one with a name before it is shown with " (2)" after it (or the next
  // number free), its folder as it is.
  std::vector<Player> players() const;
  // Two players or more: the game asks who plays.
  bool many() const;
  // The player of this name; names that differ only in case or in how their accents are written
  // are one name. Nothing when no player has it.
  std::optional<Player> find(std::string_view name) const;
  // The same without reading the player's save: the name as the family spells it, and the folder.
  std::optional<std::string> nameOf(std::string_view name) const;
  std::optional<std::string> folderOf(std::string_view name) const;
  // The name of the player chosen last, when that player is still there; else the first player's.
  std::string lastChoice() const;

  // Each change returns nothing when done, else why it was not done (the family is then as it
  // was). A new player gets an empty folder; its pet hatches at its first start.
  std::optional<Refusal> add(std::string_view name);
  // Renames a player. The first player's files stay where they are: only the family file changes.
  // Another player's folder is renamed. Refused while that player plays.
  std::optional<Refusal> rename(std::string_view from, std::string_view to);
  // Moves a player's folder to the trash (trash.h) under trashFolder. The first player's save is
  // the game's own and is never removed: with the others gone, the family is one again. Refused
  // while that player plays.
  std::optional<Refusal> remove(std::string_view name, const std::string& trashFolder);
  // The refusal of a change to a player who is playing now, asked before the player is asked
  // whether to change them; nothing while they do not play.
  std::optional<Refusal> refuseWhilePlaying(std::string_view name) const;
  // Takes back what a removal ended part-way left in the trash its players' folders go to
  // (tidyTrash in trash.h): each start does it, as each removal does first.
  void tidyTrash(const std::string& trashFolder) const;
  // Keeps the player chosen, as the default of the next start. A family of one keeps nothing.
  void remember(std::string_view name);

 private:
  std::string playersFolder() const { return saveFolder_ + "/" + core::PlayersFolderName; }
  std::string familyFile() const { return saveFolder_ + "/" + core::FamilyFileName; }
  std::optional<std::string> familyValue(std::string_view key) const;
  std::optional<Refusal> writeFamilyValue(std::string_view key, std::string_view value);
  std::string firstName() const;
  std::vector<std::string> otherNames() const;
  // Every player's name with their folder, the first player first.
  std::vector<std::pair<std::string, std::string>> folders() const;
  std::optional<std::pair<std::string, std::string>> match(std::string_view name) const;

  std::string saveFolder_;
};

// Whether a copy of the game is playing on this folder now, as the game's own start would judge
// its lock file: held by a copy that runs on this computer, or by one on another computer of a
// shared home, whose process cannot be seen from here. A lock of a copy that ended here is not.
bool inPlay(const std::string& folder);

}  // namespace players
