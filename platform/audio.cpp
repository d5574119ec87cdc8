#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

namespace platform {

namespace {
constexpr int ClickChannel = 0;
constexpr const char* SoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                      "/usr/share/sounds/sf2/default-GM.sf2",
                                      "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}  // namespace

Audio::Audio() {
  // SDL would otherwise take SIGINT and SIGTERM for itself, and the program would not end on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  for (const char* font : SoundFonts) {
    std::error_code error;
    if (std::filesystem::exists(font, error)) {
      Mix_SetSoundFonts(font);
      break;
    }
  }
  Mix_AllocateChannels(4);
  ready_ = true;
}

Audio::~Audio() {
  if (!ready_) return;
  for (auto& [name, device] : devices_) close(device);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::close(Device& d) {
  if (d.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(d.music);
    d.music = nullptr;
  }
  if (d.chunk) {
    Mix_HaltChannel(ClickChannel);
    Mix_FreeChunk(d.chunk);
    d.chunk = nullptr;
  }
}

void Audio::open(Device& d, const core::MediaControl& control) {
  // A second open on an open device takes the new file.
  close(d);
  std::error_code error;
  if (!std::filesystem::is_regular_file(control.fileName, error)) return;
  if (control.device == core::MediaDevice::Sequencer) {
    d.music = Mix_LoadMUS(control.fileName.c_str());
  } else if (control.device == core::MediaDevice::WaveAudio) {
    d.chunk = Mix_LoadWAV(control.fileName.c_str());
  }
}

void Audio::play(Device& d) {
  if (d.music) Mix_PlayMusic(d.music, 0);
  if (d.chunk) Mix_PlayChannel(ClickChannel, d.chunk, 0);
}

void Audio::command(const core::MediaControl& control, core::MediaCommand command) {
  if (!ready_) return;
  Device& d = devices_[control.name];
  switch (command) {
    case core::MediaCommand::Open:
      open(d, control);
      break;
    case core::MediaCommand::Play:
      play(d);
      break;
    case core::MediaCommand::Stop:
      if (d.music) Mix_HaltMusic();
      break;
    case core::MediaCommand::Prev:
      // Back to the beginning: the next play sounds the click from its start.
      if (d.chunk) Mix_HaltChannel(ClickChannel);
      break;
    case core::MediaCommand::Close:
      close(d);
      break;
    case core::MediaCommand::Next:
      break;  // leaves the music at its start, where play begins
  }
}

}  // namespace platform
