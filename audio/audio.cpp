#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QMetaObject>
#include <filesystem>

namespace audio {

namespace {
constexpr int ClickChannel = 0;
constexpr int Channels = 4;
constexpr int Rate = 44100;
constexpr int BufferFrames = 1024;
// How long the output stays open after the last sound has been mixed: what the output has queued
// still plays, and a click right after another finds it open.
constexpr int LingerMs = 250;
constexpr const char* SoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                      "/usr/share/sounds/sf2/default-GM.sf2",
                                      "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

void chooseSoundFont() {
  for (const char* font : SoundFonts) {
    std::error_code error;
    if (std::filesystem::exists(font, error)) {
      Mix_SetSoundFonts(font);
      return;
    }
  }
}
}  // namespace

std::atomic<Audio*> Audio::current_ = nullptr;

Audio::Audio() {
  // SDL would otherwise take SIGINT and SIGTERM for itself, and the program would not end on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MID);
  chooseSoundFont();
  idleCheck_.setSingleShot(true);
  idleCheck_.setInterval(LingerMs);
  QObject::connect(&idleCheck_, &QTimer::timeout, [this] { sleepWhenSilent(); });
  current_ = this;
  // Tried once: a machine without an output is not asked again at every sound.
  available_ = wake();
  sleepWhenSilent();
  if (available_) return;
  current_ = nullptr;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio::~Audio() {
  if (!available_) return;
  current_ = nullptr;
  for (auto& [name, device] : devices_) close(device);
  for (auto& [file, music] : music_) {
    if (music) Mix_FreeMusic(music);
  }
  if (awake_) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::wake() {
  if (awake_) return true;
  // The format is fixed, whatever the hardware takes, so that what was loaded for one opening
  // plays unchanged after the next.
  if (Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) != 0) return false;
  awake_ = true;
  Mix_AllocateChannels(Channels);
  Mix_ChannelFinished([](int) {
    if (Audio* a = current_) a->soundEnded();
  });
  Mix_HookMusicFinished([] {
    if (Audio* a = current_) a->soundEnded();
  });
  return true;
}

void Audio::checkSoon() { idleCheck_.start(); }

// Called on the mixer's thread, or inside a halt: the check is started on the game's thread.
void Audio::soundEnded() {
  QMetaObject::invokeMethod(&idleCheck_, [this] { checkSoon(); }, Qt::QueuedConnection);
}

void Audio::sleepWhenSilent() {
  if (!awake_ || Mix_Playing(-1) > 0 || Mix_PlayingMusic()) return;
  Mix_CloseAudio();
  awake_ = false;
}

void Audio::close(Device& d) {
  if (d.music) {
    if (awake_) Mix_HaltMusic();
    d.music = nullptr;  // stays loaded for the next open of its file
  }
  if (d.chunk) {
    if (awake_) Mix_HaltChannel(ClickChannel);
    Mix_FreeChunk(d.chunk);
    d.chunk = nullptr;
  }
}

// Each tune is loaded once for the whole run. Every load of a MIDI file starts a synthesizer of
// its own with the whole sound font, and freeing it does not give all of that back: reloading at
// every phrase and every death made the program grow for as long as it was played.
_Mix_Music* Audio::loadedMusic(const std::string& file) {
  auto it = music_.find(file);
  if (it == music_.end()) it = music_.emplace(file, Mix_LoadMUS(file.c_str())).first;
  return it->second;
}

void Audio::open(Device& d, const core::MediaControl& control) {
  // The file a device already holds stays as it is: the click that the mouse-down of an operation
  // button started plays on through the open at the end of its Click.
  if ((d.music || d.chunk) && d.file == control.fileName) return;
  // A second open on an open device takes the new file.
  close(d);
  std::error_code error;
  if (!std::filesystem::is_regular_file(control.fileName, error)) return;
  // The mixer loads only while its output is open.
  if (!wake()) return;
  if (control.device == core::MediaDevice::Sequencer) {
    d.music = loadedMusic(control.fileName);
  } else if (control.device == core::MediaDevice::WaveAudio) {
    d.chunk = Mix_LoadWAV(control.fileName.c_str());
  }
  d.file = control.fileName;
}

void Audio::play(Device& d) {
  if (!d.music && !d.chunk) return;
  if (!wake()) return;
  if (d.music) Mix_PlayMusic(d.music, 0);
  if (d.chunk) Mix_PlayChannel(ClickChannel, d.chunk, 0);
}

void Audio::command(const core::MediaControl& control, core::MediaCommand command) {
  if (!available_) return;
  Device& d = devices_[control.name];
  switch (command) {
    case core::MediaCommand::Open:
      open(d, control);
      break;
    case core::MediaCommand::Play:
      play(d);
      break;
    case core::MediaCommand::Stop:
      if (d.music && awake_) Mix_HaltMusic();
      break;
    case core::MediaCommand::Prev:
      // Back to the beginning: the next play sounds the click from its start.
      if (d.chunk && awake_) Mix_HaltChannel(ClickChannel);
      break;
    case core::MediaCommand::Close:
      close(d);
      break;
    case core::MediaCommand::Next:
      break;  // leaves the music at its start, where play begins
  }
  // Closes the output soon if this command has left nothing playing.
  checkSoon();
}

}  // namespace audio

extern "C" __attribute__((visibility("default"))) audio::AudioOutput*
morupo_create_audio_output() {
  return new audio::Audio;
}
