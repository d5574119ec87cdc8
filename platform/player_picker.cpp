#include "platform/player_picker.h"

namespace platform {

// Until the picker window is built the last choice plays, as the picker's default would.
std::optional<std::string> choosePlayer(players::Family& family, const std::string&, int) {
  return family.lastChoice();
}

}  // namespace platform
