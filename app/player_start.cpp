/*
 * Settles which player's save is used and keeps the desktop menu in step with the family. The name
 * starts as the command line's or the last choice, and choose() may replace it from the picker.
 * Folder and spelling are looked up in the family at each call, and plays() then records the
 * outcome on disk.
 */
#include "app/player_start.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/save_folder.h"
#include "core/text_file.h"
#include "picker/player_picker.h"
#include "players/menu_entry.h"

namespace app {
using picker::choosePlayer;

namespace {

constexpr const char* EntryName = "/applications/morupo.desktop";

}  // namespace

// family_ is declared before name_, so it is ready when lastChoice() is asked.
PlayerStart::PlayerStart(const std::string& saveFolder, const std::string& named)
    : family_(saveFolder), name_(named.empty() ? family_.lastChoice() : named), named_(!named.empty()) {}

std::string PlayerStart::folder() const {
  // A name without a folder in the family falls back to the family's own save folder.
  return family_.folderOf(name_).value_or(family_.saveFolder());
}

std::string PlayerStart::name() const { return family_.nameOf(name_).value_or(name_); }

bool PlayerStart::choose(int zoom) {
  if (!named_ && family_.many()) {
    const auto chosen = choosePlayer(family_, trashFolder(), zoom);
    // A name the family does not know counts as no choice, and name_ stays as it was.
    if (!chosen || !family_.nameOf(*chosen)) return false;
    name_ = *chosen;
  }
  return true;
}

void PlayerStart::plays() {
  family_.tidyTrash(trashFolder());
  family_.remember(family_.nameOf(name_).value_or(name_));
  writeMenuEntry(family_);
}

void writeMenuEntry(const players::Family& family) {
  const std::string home = dataHome();
  if (home.empty()) return;
  const std::string own = home + EntryName;
  const core::FileText written = core::readTextFile(own, core::SmallFileLimit);
  // Only an entry the game wrote is replaced or removed; the user's own stays as it is, and so
  // does one that cannot be read (no plain file, too large, not to be read by this user).
  if (!written.text && written.error != ENOENT) return;
  if (written.text && !players::familyEntry(*written.text)) return;
  if (!family.many()) {
    if (written.text) std::filesystem::remove(own);
    return;
  }
  // The first folder with a readable installed entry supplies the template and ends the search; if
  // none has one, nothing is written.
  for (const std::string& folder : dataDirs()) {
    const core::FileText installed = core::readTextFile(folder + EntryName, core::SmallFileLimit);
    if (!installed.text) continue;
    std::vector<std::string> names;
    for (const auto& p : family.players()) names.push_back(p.name);
    const std::string entry = players::familyMenuEntry(*installed.text, names);
    // An entry that is already up to date is not written again.
    if (written.text == entry) return;
    std::error_code error;
    std::filesystem::create_directories(home + "/applications", error);
    if (const int failed = core::saveTextFile(own, entry, written.text)) {
      std::cerr << "morupo: cannot write the menu entry " << own << ": " << std::strerror(failed)
                << "\n";
    }
    return;
  }
}

std::string trashFolder() {
  const std::string home = dataHome();
  // Without a data home the result stays empty, rather than becoming "/Trash" at the root.
  return home.empty() ? "" : home + "/Trash";
}

}  // namespace app
