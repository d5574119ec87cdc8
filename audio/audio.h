#pragma once
#include <QTimer>
#include <atomic>
#include <map>
#include <string>

#include "audio/audio_output.h"
#include "core/media_control.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace audio {

// Plays what the media controls ask for through SDL2_mixer: MIDI music through FluidSynth on the
// sequencer, the click on the wave-audio device. Every failure is silent, and a machine without
// an output device or a sound font plays nothing.
//
// The output is open only while something plays: an open SDL output wakes its thread for every
// buffer, silent or not. A sound that starts opens it, and once nothing plays any more it is
// closed again, a little later, so that the output plays out what it has queued. What the devices
// hold stays loaded in the meantime, so a click starts at once.
class Audio : public AudioOutput {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void command(const core::MediaControl& control, core::MediaCommand command) override;

 private:
  struct Device {
    _Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    std::string file;  // what music or chunk holds
  };
  void close(Device& d);
  void open(Device& d, const core::MediaControl& control);
  _Mix_Music* loadedMusic(const std::string& file);
  void play(Device& d);
  bool wake();
  void sleepWhenSilent();
  void checkSoon();
  void soundEnded();

  bool available_ = false;  // the machine has an output the mixer could open
  bool awake_ = false;      // the output is open and its thread runs
  QTimer idleCheck_;
  std::map<std::string, Device> devices_;
  std::map<std::string, _Mix_Music*> music_;  // every tune loaded so far, by file
  // For the mixer's end-of-sound callbacks, which take no argument and run on its thread.
  static std::atomic<Audio*> current_;
};

}  // namespace audio
