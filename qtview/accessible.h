#pragma once
#include <QAccessible>
#include <QObject>
#include <functional>

namespace qtview {

class View;

// Makes both windows readable by a screen reader through Qt's accessibility: the drawn controls
// (the problem, the eyes, MUSIC, the booklet, the egg, the bottles, the captions) become objects
// of their windows, the play area is described by the pet's state, and a phrase's end is said on
// the main window's status line. The objects are made only when a screen reader asks for them;
// without one, nothing here runs but a check after each event.
class Accessibility : public QObject {
  Q_OBJECT

 public:
  explicit Accessibility(View& view);

  // After an event: tells a listening screen reader what changed of what it has been shown.
  void tellWhatChanged();
  // Whether a screen reader listens: Qt's answer, unless a test stands in for one.
  std::function<bool()> listening = &QAccessible::isActive;

 private:
  View& view_;
};

}  // namespace qtview
