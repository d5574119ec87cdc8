#pragma once
#include <string>

#include "core/platform.h"

namespace core {

// An invisible media control of the main window. The game sets its device type and file name and
// sends it command words ("open", "next", "play", "prev", "stop", "close"); it reads nothing back.
struct MediaControl {
  std::string name;
  std::string deviceType;  // "sequencer" for MIDI music, "waveaudio" for the click
  std::string fileName;    // the full path
  Platform* platform = nullptr;

  void send(const std::string& command) const {
    if (platform) platform->mediaCommand(*this, command);
  }
};

}  // namespace core
