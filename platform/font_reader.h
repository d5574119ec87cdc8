#pragma once
#include <thread>

namespace platform {

// Reads the system's font configuration on a thread of its own from the program's first step:
// it takes about as long as Qt's own start, and neither needs the other. Without it Qt reads the
// configuration itself when it first needs a font. MORUPO_NO_FONT_THREAD switches it off, to
// measure what it gains.
class FontReader {
 public:
  FontReader();
  ~FontReader() { wait(); }
  FontReader(const FontReader&) = delete;
  FontReader& operator=(const FontReader&) = delete;
  // Returns once the configuration is read; at once when it was not read on the thread.
  void wait();

 private:
  std::thread reader_;
};

}  // namespace platform
