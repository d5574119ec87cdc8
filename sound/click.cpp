/*
 * Plays the click through MMControl2, which has to be open for PlayClick to be heard.
 */
#include "sound/click.h"

#include "core/game.h"
#include "sound/media.h"

namespace sound {

using core::MediaCommand;

void OpenClickSound(core::Game& g) {
  core::MediaControl& click = g.Form1.MMControl2;
  click.device = core::MediaDevice::WaveAudio;
  click.fileName = mediaPath(g, g.clickSoundFile);
  click.send(MediaCommand::Open);
}

void PlayClick(core::Game& g) {
  // Play goes on from the current position, so the sound is rewound first.
  g.Form1.MMControl2.send(MediaCommand::Prev);
  g.Form1.MMControl2.send(MediaCommand::Play);
}

void closeClick(core::Game& g) { g.Form1.MMControl2.send(MediaCommand::Close); }

}  // namespace sound
