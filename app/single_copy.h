#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <string>

#include "players/family.h"

namespace app {

// One running copy of the game per save folder, so that two windows never play one pet and the
// later exit never writes over the earlier. The copy that plays holds a lock file beside the save
// file and listens on a local socket named after the folder; a later start on the same folder asks
// it to come to the front and ends. A lock left by a copy that was killed or crashed names a
// process that no longer runs: it is stale, and the next start takes it over. Copies on other
// folders (a portable copy beside an installed one) do not meet.
class SingleCopy : public QObject {
  Q_OBJECT

 public:
  explicit SingleCopy(const std::string& saveFolder);
  // False when another copy plays on this folder; it has been asked to come to the front. A folder
  // that takes no lock file (a shared folder with the player's own save file) plays as before.
  bool plays() const { return plays_; }
  // A later start asked this copy to show its window.
  std::function<void()> onAnotherStart;

  // The lock file's name in the save folder, and the local socket's name for a folder.
  static QString serverName(const std::string& saveFolder);

 private:
  void listen(const QString& name);
  static void askToComeForward(const QString& name);

  QLockFile lock_;
  QLocalServer server_;
  bool plays_ = true;
};

}  // namespace app
