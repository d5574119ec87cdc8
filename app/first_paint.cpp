#include "app/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace app {

AfterFirstPaint::AfterFirstPaint(QWidget& window, std::function<void()> action)
    : action_(std::move(action)) {
  window.installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && action_) {
    watched->removeEventFilter(this);
    // Queued: the paint ends and its pixels are flushed to the screen before the action runs.
    QTimer::singleShot(0, this, [action = std::move(action_)] { action(); });
    action_ = nullptr;
  }
  return false;
}

}  // namespace app
