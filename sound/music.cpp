#include "sound/music.h"

#include "core/game.h"
#include "sound/media.h"

namespace sound {

using core::MediaCommand;

void startMusic(core::Game& g, const std::string& file) {
  g.musicFile = g.settings.soundOn == 1 ? file : "";
  core::MediaControl& music = g.Form1.MMControl1;
  music.device = core::MediaDevice::Sequencer;
  music.fileName = mediaPath(g, g.musicFile);
  // Opened again on top of whatever the device holds; nothing is stopped or closed first.
  music.send(MediaCommand::Open);
  music.send(MediaCommand::Next);
  music.send(MediaCommand::Play);
}

void PlayDeathMusic(core::Game& g) { startMusic(g, "death.Mid"); }

void stopMusic(core::Game& g) { g.Form1.MMControl1.send(MediaCommand::Stop); }

void closeMusic(core::Game& g) { g.Form1.MMControl1.send(MediaCommand::Close); }

}  // namespace sound
