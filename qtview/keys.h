#pragma once
#include <QObject>

class QHelpEvent;
class QKeyEvent;

namespace qtview {

class View;

// The keys that play without a mouse, and the hover hints that show them. Alt and a letter or
// digit clicks the control of the focused window that carries it, and reaches nothing else. In
// a window without a key preview (the settings window) a focused button is pressed by Space and
// Enter; in the main window those keys stay the drill's. Resting the pointer on a control shows
// its hint and its key.
class Keys : public QObject {
  Q_OBJECT

 public:
  explicit Keys(View& view);
  ~Keys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPress(QObject* watched, const QKeyEvent& e);
  bool toolTip(QObject* watched, const QHelpEvent& e);
  View& view_;
};

}  // namespace qtview
