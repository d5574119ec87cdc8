#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace app {

// The end of the desktop session as the program meets it: the session manager asking every
// program to save (a logout), or SIGTERM, SIGHUP or SIGINT (a shutdown, a closed terminal,
// Ctrl+C, kill). Nobody is there to answer a box, so the game saves without asking and ends.
//
// A signal handler may do next to nothing safely; it only writes the signal's number to a pipe,
// and the event loop reads it there and runs the game's end like any other event.
class SessionEnd : public QObject {
  Q_OBJECT

 public:
  explicit SessionEnd(std::function<void()> onEnd);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  void end();

  std::function<void()> onEnd_;
  QSocketNotifier* notifier_ = nullptr;
  bool ended_ = false;
};

}  // namespace app
