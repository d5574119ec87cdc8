#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace players {

// The menu entry of a family: the installed entry as it is, with an action per player that starts
// the game on that player ("morupo --player NAME"). Its other actions stay, the report among them,
// which makes the family's page once there are two players. A line marks the entry as the
// family's, so that the game replaces or removes only an entry it wrote itself.
inline constexpr const char* FamilyEntryMark = "X-Morupo-Family=true";
std::string familyMenuEntry(std::string_view installedEntry, const std::vector<std::string>& names);

// Whether an entry is one familyMenuEntry wrote.
bool familyEntry(std::string_view entry);

// An argument as the Exec key takes it: in double quotes, with ", `, $ and \ escaped by a
// backslash and % doubled; then the backslashes doubled once more, as every string value of the
// entry is escaped.
std::string execArgument(std::string_view argument);

// The name of the action of a player: the letters and digits an action's name may have, from the
// bytes of the player's name.
std::string actionName(std::string_view player);

}  // namespace players
