#include "app/display_opening.h"

#include <cstdlib>
#include <iostream>

namespace app {

DisplayOpening* DisplayOpening::current_ = nullptr;

DisplayOpening::DisplayOpening() {
  current_ = this;
  before_ = qInstallMessageHandler(&DisplayOpening::hold);
}

DisplayOpening::~DisplayOpening() { opened(); }

void DisplayOpening::opened() {
  if (current_ != this) return;
  qInstallMessageHandler(before_);
  current_ = nullptr;
  for (const Held& h : held_) {
    const QByteArray category = h.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    qt_message_output(h.type, context, h.text);
  }
  held_.clear();
}

// Qt's only fatal message while the application opens is the one of a platform that could not
// start: no display to reach, or none named at all.
void DisplayOpening::hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::cerr << "morupo: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY "
                 "names one that answers)\n";
    std::_Exit(1);
  }
  current_->held_.push_back({type, QString::fromUtf8(context.category), text});
}

}  // namespace app
