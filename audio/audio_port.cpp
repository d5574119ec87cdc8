#include "audio/audio_port.h"

#include <dlfcn.h>

namespace audio {

AudioPort::~AudioPort() {
  output_.reset();  // before the module that holds its code goes
  if (module_) dlclose(module_);
}

void AudioPort::command(const core::MediaControl& control, core::MediaCommand command) {
  if (output_) {
    output_->command(control, command);
  } else if (!started_) {
    kept_.push_back({control, command});
  }
}

void AudioPort::start(const std::string& programFolder) {
  if (started_) return;
  // Kept in memory to the end, also once closed: the sound libraries it brings hold process-wide
  // state that lives until the program ends, and memory checks can still name its code then.
  module_ = dlopen((programFolder + "/libmorupo_audio.so").c_str(),
                   RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  auto* create = module_ ? reinterpret_cast<CreateAudioOutput*>(dlsym(module_, CreateAudioOutputSymbol))
                         : nullptr;
  start(std::unique_ptr<AudioOutput>(create ? create() : nullptr));
}

void AudioPort::start(std::unique_ptr<AudioOutput> output) {
  if (started_) return;
  started_ = true;
  output_ = std::move(output);
  if (output_) {
    for (const Kept& k : kept_) output_->command(k.control, k.command);
  }
  kept_.clear();
}

}  // namespace audio
