#pragma once
#include <functional>

namespace qtview {

// Runs the game's handlers one at a time. An event that arrives while a handler runs (a timer
// while a modal box is open) is dropped, so no handler ever runs inside another.
class Dispatcher {
 public:
  // Runs after each handler. The view sets it once, to the steps it keeps in order
  // (View::afterEachEvent); no other part sets it.
  std::function<void()> afterEvent;

  bool busy() const { return running_ || ended_; }
  bool ended() const { return ended_; }

  void run(const std::function<void()>& handler) {
    if (busy()) return;
    running_ = true;
    handler();
    running_ = false;
    if (!ended_ && afterEvent) afterEvent();
  }
  // The program has ended: nothing more runs.
  void end() { ended_ = true; }

 private:
  bool running_ = false;
  bool ended_ = false;
};

}  // namespace qtview
