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
// start: no display named, none that answers, or no plugin of Qt's for it.
void DisplayOpening::hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::cerr << "morupo: no display to show the window on (DISPLAY and WAYLAND_DISPLAY name none "
                 "that answers, or Qt has no plugin for it)\n";
    std::_Exit(1);
  }
  current_->held_.push_back({type, QString::fromUtf8(context.category), text});
}

}  // namespace app
