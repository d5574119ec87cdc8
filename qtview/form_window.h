#pragma once
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "form/form.h"
#include "qtview/light_snapshot.h"
#include "qtview/scale.h"

class QLineEdit;

namespace qtview {

class View;
class ButtonWidget;
class PictureBoxWidget;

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
  // The menu of the kana display's switch, at a point of the screen; or, opened by a key, below
  // the focused control with its entry selected.
  void openKanaMenu(QPoint at);
  void openKanaMenu();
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
  void build(form::Container& c, QWidget* parent, const form::PictureBox* inside = nullptr);
  void setTabOrder();
  // What the last sync handed to a widget. Each sync compares the model with this, not with the
  // widget, so a widget that has nothing to change is not even read.
  struct Applied {
    bool valid = false;
    std::array<int, 4> place{};  // left, top, width and height in twips, at the zoom below
    double placedAt = 0;
    bool visible = false;
    std::string text;
    form::Colour back = 0;
    form::Align align = form::Align::Left;
    form::Font font;
    double zoom = 0;
  };
  // A windowed control with its widget, of the one kind it is, found once when it is made: the
  // sync after every event goes through them all.
  struct Entry {
    form::Control* control;
    QWidget* widget;
    ButtonWidget* button = nullptr;
    QLineEdit* edit = nullptr;
    PictureBoxWidget* box = nullptr;
    const form::PictureBox* inside = nullptr;  // the picture box it is placed in, if any
    Applied applied;
  };
  void syncWidget(Entry& e);
  void showCaption(ButtonWidget& b);
  void syncButton(ButtonWidget& b, Applied& last);
  void syncEdit(QLineEdit& edit, const form::TextBox& box, Applied& last);
  Entry* entryOf(const form::Control* c);

  form::Form& form_;
  View& view_;
  Scale scale_;
  LightSnapshot lights_;
  std::vector<Entry> entries_;
  std::string appliedCaption_;  // the title last set, as the form spells it
  int appliedFocusRequests_ = 0;
  int appliedRaiseRequests_ = 0;
};

form::MouseButton toModelButton(Qt::MouseButton b);

}  // namespace qtview
