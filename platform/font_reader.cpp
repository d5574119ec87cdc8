#include "platform/font_reader.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>

namespace platform {

FontReader::FontReader() {
  if (std::getenv("MORUPO_NO_FONT_THREAD")) return;
  try {
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to be had: Qt reads the configuration when it needs it.
  }
}

void FontReader::wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace platform
