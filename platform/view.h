#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <vector>

#include "form/form.h"
#include "platform/dispatcher.h"
#include "platform/scale.h"

namespace platform {

class FormWindow;

// Renders the game's forms with Qt: one top-level window per shown form, real widgets for the
// windowed controls, one QTimer per timer. Input becomes the model's events through the
// dispatcher; after each event every window is brought up to date with the model.
class View : public QObject {
  Q_OBJECT

 public:
  View(std::vector<form::Form*> forms, Dispatcher& dispatcher, Scale scale);
  ~View() override;

  void sync();
  FormWindow* windowOf(const form::Form& f) const;
  Dispatcher& dispatcher() { return dispatcher_; }
  const Scale& scale() const { return scale_; }
  // Closing the main window by its frame: the program ends at once, saving nothing.
  void endProgram();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncTimers();
  void followFocus(QWidget* now);

  std::vector<form::Form*> forms_;
  Dispatcher& dispatcher_;
  Scale scale_;
  std::map<const form::Form*, QPointer<FormWindow>> windows_;
  std::map<form::Timer*, QTimer*> timers_;
};

}  // namespace platform
