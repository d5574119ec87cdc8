#include "sound/music.h"

#include "sound/sound.h"

namespace sound {

void StartMusic(core::Game& g, const std::string& file) {
  g.musicFile = g.settings.soundOn == 1 ? file : "";
  core::MediaControl& music = g.Form1.MMControl1;
  music.deviceType = "sequencer";
  music.fileName = MediaPath(g, g.musicFile);
  // Opened again on top of whatever the device holds; nothing is stopped or closed first.
  music.send("open");
  music.send("next");
  music.send("play");
}

}  // namespace sound
