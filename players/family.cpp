#include "players/family.h"

#include <QFile>
#include <QLockFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include "core/file_modes.h"
#include "core/profile.h"
#include "core/text_file.h"
#include "players/saved_pet.h"
#include "players/trash.h"

namespace players {

namespace {

constexpr const char* FamilySection = "family";
constexpr const char* FirstKey = "first";
constexpr const char* LastKey = "last";

Refusal failed(const char* english, const char* japanese, int error) {
  return {std::string(english) + ": " + std::strerror(error), japanese};
}

Refusal unknown() { return {"there is no player of that name", "その なまえの こは いません"}; }

Refusal playing() {
  return {"that player is playing now; end the game first", "いま あそんでいます"};
}

// A real folder, not a link to one elsewhere.
bool ownFolder(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::int64_t> changed(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

std::optional<std::int64_t> lastPlayedIn(const std::string& folder) {
  std::optional<std::int64_t> latest;
  const std::string record = folder + "/" + core::RecordFileName;
  for (const std::string& path : {folder + "/" + core::SaveFileName, record, record + "-wal"}) {
    if (const auto at = changed(path); at && (!latest || *at > *latest)) latest = at;
  }
  return latest;
}

Player playerIn(std::string name, std::string folder, bool first) {
  const SavedPet pet = readSavedPet(folder + "/" + core::SaveFileName);
  Player p{std::move(name), std::move(folder), first, pet.level, pet.saved, {}};
  p.lastPlayed = lastPlayedIn(p.folder);
  return p;
}

bool sameName(std::string_view a, std::string_view b) { return foldCase(a) == foldCase(b); }

using Named = std::vector<std::pair<std::string, std::string>>;

// The name a player's folder is shown by. A name that is one with a name before it (a "first="
// written by hand as a folder's name, or two folders made by hand whose names differ only in case
// or in how an accent is written) is shown with " (2)", " (3)"... after it, the lowest that no
// other player has, so that each child has a name of their own and the same one at every start.
// No folder is renamed or moved for it.
std::string shownName(const std::string& name, const std::vector<std::string>& folderNames,
                      const Named& before) {
  const auto takenBefore = [&](const std::string& n) {
    return std::any_of(before.begin(), before.end(),
                       [&](const auto& p) { return sameName(p.first, n); });
  };
  const auto aFoldersName = [&](const std::string& n) {
    return std::any_of(folderNames.begin(), folderNames.end(),
                       [&](const std::string& f) { return sameName(f, n); });
  };
  if (!takenBefore(name)) return name;
  for (int n = 2;; ++n) {
    const std::string shown = name + " (" + std::to_string(n) + ")";
    if (!takenBefore(shown) && !aFoldersName(shown)) return shown;
  }
}

}  // namespace

bool inPlay(const std::string& folder) {
  const std::string path = folder + "/" + core::LockFileName;
  struct stat st{};
  // Without a lock file nobody plays, and asking must not leave one there for a moment.
  if (::lstat(path.c_str(), &st) != 0) return false;
  // What is no plain file is not read, for a FIFO would keep the question waiting; like a lock no
  // copy could have written, it counts as held.
  if (core::fileKind(path) != core::FileKind::Plain) return true;
  // Asked as the game's start asks it: only a holder that no longer runs here makes the lock
  // stale, never its age, and a lock of another computer of a shared home is never stale. A stale
  // lock is taken and given back at once.
  QLockFile lock(QFile::decodeName(QByteArray::fromStdString(path)));
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) {
    lock.unlock();
    return false;
  }
  return lock.error() == QLockFile::LockFailedError;
}

Family::Family(std::string saveFolder) : saveFolder_(std::move(saveFolder)) {}

std::optional<std::string> Family::familyValue(std::string_view key) const {
  const core::FileText file = core::readTextFile(familyFile(), core::SmallFileLimit);
  if (!file.text) return std::nullopt;
  return core::Profile(*file.text).value(FamilySection, key);
}

std::optional<Refusal> Family::writeFamilyValue(std::string_view key, std::string_view value) {
  const core::FileText old = core::readTextFile(familyFile(), core::SmallFileLimit);
  if (!old.text && old.error != ENOENT) {
    return failed("cannot read the family's file", "かぞくの ファイルが よめません", old.error);
  }
  core::Profile file(old.text.value_or(""));
  // The first player's name is kept from the first write on, so that it never changes by itself.
  if (!file.value(FamilySection, FirstKey)) file.write(FamilySection, FirstKey, firstName());
  file.write(FamilySection, key, value);
  if (const int error = core::saveTextFile(familyFile(), file.text(), old.text)) {
    return failed("cannot write the family's file", "かぞくの ファイルが かけません", error);
  }
  return std::nullopt;
}

std::string Family::firstName() const {
  const auto kept = familyValue(FirstKey);
  // A name spoilt by hand in the file gives way to the default rather than show as something else.
  return kept && !refuseNameText(*kept) ? *kept : DefaultFirstName;
}

std::vector<std::string> Family::otherNames() const {
  std::vector<std::string> names;
  DIR* folder = ::opendir(playersFolder().c_str());
  if (!folder) return names;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    // Only folders of their own whose names a player could have been given.
    if (!refuseNameText(name) && ownFolder(playersFolder() + "/" + name)) names.push_back(name);
  }
  ::closedir(folder);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string fa = foldCase(a), fb = foldCase(b);
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

std::vector<std::pair<std::string, std::string>> Family::folders() const {
  Named all{{firstName(), saveFolder_}};
  const std::vector<std::string> others = otherNames();
  for (const std::string& name : others) {
    all.emplace_back(shownName(name, others, all), playersFolder() + "/" + name);
  }
  return all;
}

std::vector<Player> Family::players() const {
  std::vector<Player> all;
  for (auto& [name, folder] : folders()) {
    const bool first = all.empty();
    all.push_back(playerIn(std::move(name), std::move(folder), first));
  }
  return all;
}

bool Family::many() const { return !otherNames().empty(); }

std::optional<std::pair<std::string, std::string>> Family::match(std::string_view name) const {
  // No two players' names are one (shownName): the name given finds one player at most.
  auto all = folders();
  for (auto& p : all) {
    if (sameName(p.first, name)) return std::move(p);
  }
  // The first player by the name it had by default before, while it has the default name.
  for (auto& p : all) {
    if (p.second == saveFolder_ && p.first == DefaultFirstName &&
        sameName(name, FormerDefaultFirstName)) {
      return std::move(p);
    }
  }
  return std::nullopt;
}

std::optional<Player> Family::find(std::string_view name) const {
  auto found = match(name);
  if (!found) return std::nullopt;
  const bool first = found->second == saveFolder_;
  return playerIn(std::move(found->first), std::move(found->second), first);
}

std::optional<std::string> Family::nameOf(std::string_view name) const {
  if (auto found = match(name)) return std::move(found->first);
  return std::nullopt;
}

std::optional<std::string> Family::folderOf(std::string_view name) const {
  if (auto found = match(name)) return std::move(found->second);
  return std::nullopt;
}

std::string Family::lastChoice() const {
  if (const auto last = familyValue(LastKey)) {
    if (auto name = nameOf(*last)) return std::move(*name);
  }
  return firstName();
}

std::optional<Refusal> Family::add(std::string_view name) {
  std::vector<std::string> taken;
  for (auto& p : folders()) taken.push_back(std::move(p.first));
  // The former default still names the first player while it has the default name.
  if (firstName() == DefaultFirstName) taken.push_back(FormerDefaultFirstName);
  if (auto why = refuseName(name, taken)) return why;
  if (::mkdir(playersFolder().c_str(), 0777) != 0 && errno != EEXIST) {
    return failed("cannot make the players' folder", "フォルダが つくれません", errno);
  }
  if (!ownFolder(playersFolder())) {
    return failed("cannot make the players' folder", "フォルダが つくれません", ENOTDIR);
  }
  const std::string folder = playersFolder() + "/" + std::string(name);
  if (::mkdir(folder.c_str(), 0777) != 0) {
    return failed("cannot make the player's folder", "フォルダが つくれません", errno);
  }
  if (!familyValue(FirstKey)) {
    if (auto why = writeFamilyValue(FirstKey, firstName())) {
      ::rmdir(folder.c_str());  // still empty: nothing of anyone's is lost
      return why;
    }
  }
  return std::nullopt;
}

std::optional<Refusal> Family::rename(std::string_view from, std::string_view to) {
  const auto player = find(from);
  if (!player) return unknown();
  std::vector<std::string> taken;
  for (const Player& p : players()) {
    if (p.name != player->name) taken.push_back(p.name);
  }
  if (!player->first && firstName() == DefaultFirstName) taken.push_back(FormerDefaultFirstName);
  if (auto why = refuseName(to, taken)) return why;
  const bool wasLast = lastChoice() == player->name;
  if (player->first) {
    if (auto why = writeFamilyValue(FirstKey, to)) return why;
  } else {
    if (inPlay(player->folder)) return playing();
    const std::string target = playersFolder() + "/" + std::string(to);
    // Never over another folder, not even an empty one that a plain rename would replace.
    if (::renameat2(AT_FDCWD, player->folder.c_str(), AT_FDCWD, target.c_str(),
                    RENAME_NOREPLACE) != 0) {
      return failed("cannot rename the player's folder", "なまえを かえられません", errno);
    }
  }
  if (wasLast && familyValue(LastKey)) return writeFamilyValue(LastKey, to);
  return std::nullopt;
}

std::optional<Refusal> Family::refuseWhilePlaying(std::string_view name) const {
  const auto player = find(name);
  if (player && inPlay(player->folder)) return playing();
  return std::nullopt;
}

std::optional<Refusal> Family::remove(std::string_view name, const std::string& trashFolder) {
  const auto player = find(name);
  if (!player) return unknown();
  if (player->first) {
    return Refusal{"the first player's pet is the game's own save and is not removed",
                   "さいしょの こは けせません"};
  }
  if (inPlay(player->folder)) return playing();
  if (trashFolder.empty() || trashFolder.front() != '/') {
    return Refusal{"there is no trash folder to move it to", "ごみばこが ありません"};
  }
  const TrashOutcome moved = moveToTrash(player->folder, trashFolder);
  if (!moved.error.empty()) return Refusal{moved.error, "ごみばこに うつせません"};
  return std::nullopt;
}

void Family::tidyTrash(const std::string& trashFolder) const {
  if (!trashFolder.empty() && trashFolder.front() == '/')
    tidyTrashFor(playersFolder(), trashFolder);
}

void Family::remember(std::string_view name) {
  if (!many() || familyValue(LastKey) == std::optional<std::string>(name)) return;
  writeFamilyValue(LastKey, name);
}

}  // namespace players
