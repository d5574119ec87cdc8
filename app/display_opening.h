#pragma once
#include <QString>
#include <QtGlobal>
#include <QtMessageHandler>
#include <vector>

namespace app {

// Stands while the application opens the display. Qt ends a program that finds no display with
// an abort (status 134) after several lines of its own; in its place the player reads one line
// saying so and the program ends with status 1. What Qt says while a display does open goes on,
// once it has opened, to where it would have gone.
class DisplayOpening {
 public:
  DisplayOpening();
  ~DisplayOpening();
  DisplayOpening(const DisplayOpening&) = delete;
  DisplayOpening& operator=(const DisplayOpening&) = delete;
  // The display is open: Qt's messages go their own way again, the held ones first.
  void opened();

 private:
  struct Held {
    QtMsgType type;
    QString category;
    QString text;
  };
  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
  static DisplayOpening* current_;
  QtMessageHandler before_ = nullptr;
  std::vector<Held> held_;
};

}  // namespace app
