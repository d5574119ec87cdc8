#pragma once
#include <QLockFile>
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

#include "players/family.h"

namespace app {

// One running copy of the game per save folder, so that two windows never play one pet and the
// later exit never writes over the earlier. The copy that plays holds a lock file beside the save
// file and listens on a local socket named after the folder; a later start on the same folder asks
// it to come to the front and ends. A lock left by a copy that was killed or crashed names a
// process that no longer runs: it is stale, and the next start takes it over. Copies on other
// folders (a portable copy beside an installed one) do not meet. The socket is a plain unix socket
// in the temporary folder, readable by the player alone: a network module would load nine
// libraries at every start for it.
class SingleCopy : public QObject {
  Q_OBJECT

 public:
  explicit SingleCopy(const std::string& saveFolder);
  ~SingleCopy() override;
  SingleCopy(const SingleCopy&) = delete;
  SingleCopy& operator=(const SingleCopy&) = delete;
  // False when another copy plays on this folder; it has been asked to come to the front. A folder
  // that takes no lock file (a shared folder with the player's own save file) plays as before.
  bool plays() const { return plays_; }
  // A later start asked this copy to show its window.
  std::function<void()> onAnotherStart;

  // The local socket's name for a folder, and where it lies.
  static QString serverName(const std::string& saveFolder);
  static std::string socketPath(const std::string& saveFolder);

 private:
  void listen(const std::string& path);
  void takeCalls();
  static void askToComeForward(const std::string& path);

  QLockFile lock_;
  int listening_ = -1;  // the socket's descriptor while this copy listens
  std::string path_;
  std::unique_ptr<QSocketNotifier> calls_;
  bool plays_ = true;
};

}  // namespace app
