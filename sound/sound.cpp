/*
 * Builds media paths and plays the click on MMControl2 by text commands; OpenClickSound has to
 * load the file before PlayClick can sound it.
 */
#include "sound/sound.h"

namespace sound {

std::string MediaPath(core::Game& g, const std::string& file) {
  std::string folder = g.platform.programFolder();
  const char separator = g.platform.pathSeparator();
  if (file.empty()) return folder;
  // With / as separator, /game and sw.wav give /game/sw.wav, and so does /game/.
  if (folder.empty() || folder.back() != separator) folder += separator;
  return folder + file;
}

void OpenClickSound(core::Game& g) {
  core::MediaControl& click = g.Form1.MMControl2;
  click.deviceType = "waveaudio";
  click.fileName = MediaPath(g, g.clickSoundFile);
  click.send("open");
}

void PlayClick(core::Game& g) {
  g.Form1.MMControl2.send("prev");
  g.Form1.MMControl2.send("play");
}

}  // namespace sound
