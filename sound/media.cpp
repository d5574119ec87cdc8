/*
 * Joins the program's folder and a file name with exactly one separator between them.
 */
#include "sound/media.h"

#include "core/game.h"

namespace sound {

std::string mediaPath(core::Game& g, const std::string& file) {
  std::string folder = g.platform.programFolder();
  const char separator = g.platform.pathSeparator();
  if (file.empty()) return folder;
  // The test for empty comes first because back() on an empty string is undefined.
  if (folder.empty() || folder.back() != separator) folder += separator;
  return folder + file;
}

}  // namespace sound
