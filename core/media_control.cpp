#include "core/media_control.h"

namespace core {

const char* commandWord(MediaCommand c) {
  switch (c) {
    case MediaCommand::Open: return "open";
    case MediaCommand::Next: return "next";
    case MediaCommand::Play: return "play";
    case MediaCommand::Prev: return "prev";
    case MediaCommand::Stop: return "stop";
    case MediaCommand::Close: return "close";
  }
  return "?";
}

const char* deviceWord(MediaDevice d) {
  switch (d) {
    case MediaDevice::None: return "";
    case MediaDevice::Sequencer: return "sequencer";
    case MediaDevice::WaveAudio: return "waveaudio";
  }
  return "?";
}

}  // namespace core
