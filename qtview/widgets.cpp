#include "qtview/widgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "qtview/access_text.h"
#include "qtview/aim_mark.h"
#include "qtview/form_window.h"
#include "qtview/light_painter.h"
#include "qtview/look.h"
#include "qtview/view.h"

namespace qtview {

ButtonWidget::ButtonWidget(form::Button& b, FormWindow& window, QWidget* parent)
    : QPushButton(parent), button(b), window_(window) {}

void ButtonWidget::paintEvent(QPaintEvent* e) {
  QPushButton::paintEvent(e);
  if (hasFocus()) paintFocusRing(*this, window_.scale());
}

TextBoxWidget::TextBoxWidget(form::TextBox& box, FormWindow& window, QWidget* parent)
    : QLineEdit(parent), window_(window) {
  setAccessibleName(spokenName(box));
  setAccessibleDescription(spokenDescription(box));
}

void TextBoxWidget::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (hasFocus()) paintFocusRing(*this, window_.scale());
}

void paintFocusRing(QWidget& w, const Scale& s) {
  const int width = std::max(1, s.px(2 * form::TwipsPerPixel));
  QPainter p(&w);
  const QRegion ring = QRegion(w.rect()) - QRegion(w.rect().adjusted(width, width, -width, -width));
  for (const QRect& r : ring) p.fillRect(r, focusRingColour());
}

QColor focusRingColour() { return QColor(0, 0, 0); }

void ButtonWidget::mousePressEvent(QMouseEvent* e) {
  QPushButton::mousePressEvent(e);
  e->accept();  // a right press, which the button ignores, must not reach the window behind it
  const form::MouseButton b = toModelButton(e->button());
  window_.view().dispatcher().run([&] { window_.form().pressControl(button, b); });
}

void ButtonWidget::mouseReleaseEvent(QMouseEvent* e) {
  // The button comes up before its Click runs, so a box the Click opens finds it released.
  QPushButton::mouseReleaseEvent(e);
  e->accept();
  const form::MouseButton b = toModelButton(e->button());
  const bool over = rect().contains(e->position().toPoint());
  window_.view().dispatcher().run([&] { window_.form().releaseControl(button, b, over); });
}

PictureBoxWidget::PictureBoxWidget(form::PictureBox& b, FormWindow& window, QWidget* parent)
    : QWidget(parent), box(b), window_(window) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const Scale& s = window_.scale();
  const int inset = box.border ? frameWidth(s) : 0;
  // The client area, inside the frame, in its own pixels.
  const QRect inside(0, 0, width() - 2 * inset, height() - 2 * inset);
  const QRegion exposed = e->region().translated(-inset, -inset);
  PaintCache& cache = window_.view().paintCache();
  const QPixmap& picture = pixmapFor(cache, box.picture, s);
  // The white ground shows only where no picture covers it.
  const QRect covered = picture.isNull() || picture.hasAlphaChannel()
                            ? QRect()
                            : QRect(QPoint(0, 0), picture.size()) & inside;
  const QColor white = toQColor(form::SystemWindow);
  p.translate(inset, inset);
  // Only the parts that need it: a small repaint must not copy the whole picture.
  paintLights(p, cache, box, window_.form().font, s, exposed & inside, lights_, [&](const QRect& r) {
    if (!covered.contains(r)) p.fillRect(r, white);
    if (!picture.isNull()) p.drawPixmap(r.topLeft(), picture, r);
  });
  if (window_.form().aim.area == &box) {
    p.setClipRect(inside);
    paintAimMark(p, window_.form().aim, s);
    p.setClipping(false);
  }
  p.translate(-inset, -inset);
  // The frame is drawn again only where a repaint reaches into it.
  const QRegion onFrame = e->region() - rect().adjusted(inset, inset, -inset, -inset);
  if (box.border && !onFrame.isEmpty()) {
    for (const QRect& r : onFrame) p.fillRect(r, white);
    paintSunkenFrame(p, rect(), inset / 2, onFrame.boundingRect());
  }
}

void PictureBoxWidget::repaintChanges() {
  const Scale& s = window_.scale();
  const int inset = box.border ? frameWidth(s) : 0;
  lights_.repaint(*this, window_.view().paintCache(), box, window_.form().font, s, inset);
  // The aim mark where it was and where it is now.
  const form::AimMark& aim = window_.form().aim;
  const QRect mark = aim.area == &box ? aimMarkRect(aim, s).translated(inset, inset) : QRect();
  if (mark != aimDrawn_) {
    update(aimDrawn_);
    update(mark);
    aimDrawn_ = mark;
  }
}

QPoint PictureBoxWidget::inWindow(QPoint local) const { return mapTo(&window_, local); }

void PictureBoxWidget::mousePressEvent(QMouseEvent* e) {
  window_.pointerPress(inWindow(e->position().toPoint()), e->button());
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* e) {
  window_.pointerRelease(inWindow(e->position().toPoint()), e->button());
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* e) {
  window_.pointerMove(inWindow(e->position().toPoint()));
}

}  // namespace qtview
