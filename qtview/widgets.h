#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "form/controls.h"
#include "qtview/drawing.h"
#include "qtview/light_snapshot.h"
#include "qtview/scale.h"

namespace qtview {

class FormWindow;

// A push button whose presses of any mouse button are the control's MouseDown, and whose left
// release over it is its Click.
class ButtonWidget : public QPushButton {
  Q_OBJECT

 public:
  ButtonWidget(form::Button& button, FormWindow& window, QWidget* parent);
  form::Button& button;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  FormWindow& window_;
};

// A text box, named for a screen reader from the model, with a focus ring at the window's zoom.
class TextBoxWidget : public QLineEdit {
  Q_OBJECT

 public:
  TextBoxWidget(form::TextBox& box, FormWindow& window, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  FormWindow& window_;
};

// The painted surface of a picture box: its picture, its light controls and its sunken frame.
class PictureBoxWidget : public QWidget {
  Q_OBJECT

 public:
  PictureBoxWidget(form::PictureBox& box, FormWindow& window, QWidget* parent);
  form::PictureBox& box;
  // Repaints where the box's light controls changed since the last time.
  void repaintChanges();
  // Paints the whole box at the next paint, as if its controls had never been seen.
  void forgetLooks() {
    lights_.forget();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QPoint inWindow(QPoint local) const;
  FormWindow& window_;
  LightSnapshot lights_;
  QRect aimDrawn_;  // where the keyboard's aim mark was last drawn, in the box's pixels
};

}  // namespace qtview
