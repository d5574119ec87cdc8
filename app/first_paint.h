#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace app {

// Runs an action once, just after a window's first paint has gone to the screen: what need not
// come before the first pixels (the sound module, with its libraries and sound font) waits until
// they are there. The action runs from the event loop, never inside the paint. The window must
// outlive it.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget& window, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> action_;
};

}  // namespace app
