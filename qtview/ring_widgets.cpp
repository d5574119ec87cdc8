/*
 * Qt paints the button or text box, then a focused one gets its ring at the stored scale.
 */
#include "qtview/ring_widgets.h"

#include "qtview/widgets.h"

namespace qtview {

RingButton::RingButton(const QString& caption, Scale s, QWidget* parent)
    : QPushButton(caption, parent), scale_(s) {}

void RingButton::paintEvent(QPaintEvent* e) {
  QPushButton::paintEvent(e);
  if (hasFocus()) paintFocusRing(*this, scale_);
}

void RingLineEdit::paintEvent(QPaintEvent* e) {
  // This goes first, since the box's own background would cover a ring drawn earlier.
  QLineEdit::paintEvent(e);
  if (hasFocus()) paintFocusRing(*this, scale_);
}

}  // namespace qtview
