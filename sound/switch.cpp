#include "sound/switch.h"

#include "core/colours.h"
#include "core/game.h"
#include "core/remarks.h"
#include "sound/click.h"
#include "sound/music.h"

namespace sound {

void Label20_Click(core::Game& g) {
  auto& s = g.settings;
  closeMusic(g);
  if (s.soundOn == 1) {
    s.soundOn = 0;
    g.Form1.Label20.back = form::SystemButtonFace;
    closeClick(g);
  } else {
    // Any value but 1 counts as off, so the switch turns it on.
    s.soundOn = 1;
    g.Form1.Label20.back = core::LightRed;
  }
  // With no file the click device opens on the bare folder and every later click is silent.
  g.clickSoundFile = s.soundOn == 1 ? "sw.wav" : "";
  OpenClickSound(g);
  g.Form1.remark(core::RemarkSound);
}

}  // namespace sound
