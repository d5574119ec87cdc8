#pragma once
#include <map>
#include <string>

#include "core/media_control.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace platform {

// Plays what the media controls ask for through SDL2_mixer: MIDI music through FluidSynth on the
// sequencer, the click on the wave-audio device. Every failure is silent.
class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void command(const core::MediaControl& control, core::MediaCommand command);

 private:
  struct Device {
    _Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
  };
  void close(Device& d);
  void open(Device& d, const core::MediaControl& control);
  void play(Device& d);

  bool ready_ = false;
  std::map<std::string, Device> devices_;
};

}  // namespace platform
