#pragma once
#include "core/media_control.h"

namespace audio {

// Where the media controls' commands end up: the sound output, which lives in a module of its own
// (libmorupo_audio.so), loaded once the game has loaded; without it the game plays silent.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void command(const core::MediaControl& control, core::MediaCommand command) = 0;
};

// The entry of the sound module.
extern "C" using CreateAudioOutput = AudioOutput*();
inline constexpr const char* CreateAudioOutputSymbol = "morupo_create_audio_output";

}  // namespace audio
