#pragma once
#include <QLineEdit>
#include <QPushButton>

#include "qtview/scale.h"

namespace qtview {

// A button and a text box of the windows that are no form of the game, the player picker's, with
// the focus ring the game's controls wear at the same zoom.
class RingButton : public QPushButton {
  Q_OBJECT

 public:
  RingButton(const QString& caption, Scale s, QWidget* parent);
  // The ring follows the window to another zoom.
  void setScale(Scale s) {
    scale_ = s;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Scale scale_;
};

class RingLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  RingLineEdit(Scale s, QWidget* parent) : QLineEdit(parent), scale_(s) {}

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Scale scale_;
};

}  // namespace qtview
