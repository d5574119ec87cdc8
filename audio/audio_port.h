#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_output.h"

namespace audio {

// The game's side of the sound output. Commands sent before the output has started are kept and
// given to it, in their order, when it starts: the click opened at start-up, or the music of a pet
// saved dead, sound as soon as the output is there.
class AudioPort {
 public:
  AudioPort() = default;
  ~AudioPort();
  AudioPort(const AudioPort&) = delete;
  AudioPort& operator=(const AudioPort&) = delete;

  void command(const core::MediaControl& control, core::MediaCommand command);
  // Loads the sound module from the program's folder and hands it what was kept. A module that
  // cannot be loaded leaves the game silent, as a machine without sound would be.
  void start(const std::string& programFolder);
  // An output given directly, as tests do.
  void start(std::unique_ptr<AudioOutput> output);
  bool started() const { return started_; }

 private:
  struct Kept {
    core::MediaControl control;
    core::MediaCommand command;
  };
  std::vector<Kept> kept_;
  std::unique_ptr<AudioOutput> output_;
  void* module_ = nullptr;
  bool started_ = false;
};

}  // namespace audio
