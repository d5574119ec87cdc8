#pragma once
#include <string>

#include "core/platform.h"

namespace core {

// What a media control can be told to do.
enum class MediaCommand { Open, Next, Play, Prev, Stop, Close };
// The device a media control opens its file on.
enum class MediaDevice { None, Sequencer, WaveAudio };

// The words a log of commands prints them as.
const char* commandWord(MediaCommand c);
const char* deviceWord(MediaDevice d);

// An invisible media control of the main window. The game sets its device and file name and sends
// it commands; it reads nothing back.
struct MediaControl {
  std::string name;
  MediaDevice device = MediaDevice::None;  // the sequencer for MIDI music, wave audio for the click
  std::string fileName;                    // the full path
  Platform* platform = nullptr;

  void send(MediaCommand command) const {
    if (platform) platform->mediaCommand(*this, command);
  }
};

}  // namespace core
