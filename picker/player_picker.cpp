/*
 * Runs the picker as a modal dialog and copies its choice out before the dialog is destroyed on
 * return.
 */
#include "picker/player_picker.h"

#include <ctime>

#include "picker/picker_window.h"

namespace picker {

std::optional<std::string> choosePlayer(players::Family& family, const std::string& trashFolder,
                                        int zoom) {
  PickerWindow picker(family, trashFolder, zoom, std::time(nullptr));
  picker.exec();
  return picker.chosen();
}

}  // namespace picker
