#include "core/settings_window.h"

namespace core {

void SettingsWindow::layOut() {
  lights.clear();
  windowed.clear();
  name = "Form2";
  caption = "設定";
  font = {form::GothicFace, 9, false};
  left = 0;
  top = 0;
  clientWidth = 8115;  // outer 8235 x 7725 less the frame
  clientHeight = 7320;
  width = clientWidth;
  height = clientHeight;
}

}  // namespace core
