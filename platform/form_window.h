#pragma once
#include <QWidget>
#include <map>
#include <string>

#include "form/form.h"
#include "platform/light_snapshot.h"
#include "platform/scale.h"

namespace platform {

class View;
class ButtonWidget;

// The top-level window of one form: paints the form's light controls and hosts a widget for each
// windowed control.
class FormWindow : public QWidget {
  Q_OBJECT

 public:
  FormWindow(form::Form& form, View& view, Scale scale);

  void sync();
  form::Form& form() { return form_; }
  View& view() { return view_; }
  const Scale& scale() const { return scale_; }
  // Draws the window at another scale, its top-left corner staying where it is on the screen
  // unless the larger window would leave the screen's free area.
  void rescale(Scale s);
  void keepOnScreen();
  // Shows every text again as the kana display now has it, and paints the window anew.
  void showTextsAgain();
  // A text of the game as this window shows it: its reading while the kana display is on.
  QString shownText(const std::string& text) const;
  form::Control* controlOf(const QWidget* w) const;
  QWidget* widgetOf(const form::Control* c) const;
  // Pointer input on a painted surface, in pixels of this window's client area.
  void pointerPress(QPoint windowPx, Qt::MouseButton b);
  void pointerRelease(QPoint windowPx, Qt::MouseButton b);
  void pointerMove(QPoint windowPx);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // A right click on the window's bare surface offers the kana display.
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void build(form::Container& c, QWidget* parent);
  void setTabOrder();
  void syncWidget(form::Control& c, QWidget& w);
  void showCaption(ButtonWidget& b);

  form::Form& form_;
  View& view_;
  Scale scale_;
  LightSnapshot lights_;
  std::map<form::Control*, QWidget*> widgets_;
  // What the last sync handed to each widget.
  struct Applied {
    bool valid = false;
    std::string text;
    form::Colour back = 0;
    form::Align align = form::Align::Left;
    form::Font font;
    double zoom = 0;
  };
  std::map<const form::Control*, Applied> applied_;
  std::string appliedCaption_;  // the title last set, as the form spells it
  int appliedFocusRequests_ = 0;
  int appliedRaiseRequests_ = 0;
};

form::MouseButton toModelButton(Qt::MouseButton b);

}  // namespace platform
