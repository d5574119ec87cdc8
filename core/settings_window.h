#pragma once
#include "form/form.h"

namespace core {

// The settings window Form2. It is created on its first showing, hidden and shown again, and
// discarded by its close box; a discarded window is laid out anew at its next showing.
struct SettingsWindow : form::Form {
  SettingsWindow() { layOut(); }
  void layOut();
};

}  // namespace core
