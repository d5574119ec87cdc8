#include "picker/picker_tile.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/colours.h"
#include "picker/picker_layout.h"
#include "qtview/drawing.h"

namespace picker {
using qtview::Scale;
using qtview::captionFont;
using qtview::frameWidth;
using qtview::paintFocusRing;
using qtview::paintSunkenFrame;
using qtview::toQColor;
using qtview::toQFont;

PickerTile::PickerTile(const QString& name, const QString& played, QPixmap portrait, Scale s,
                       QWidget* parent)
    : QPushButton(parent), name_(name), played_(played), portrait_(std::move(portrait)), scale_(s) {
  // The name is a caption where "&" would mark a key, and a screen reader's name as typed.
  setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
  setAccessibleName(name);
  setAccessibleDescription(played);
  setAutoDefault(true);  // Enter plays the child whose tile has the focus
}

void PickerTile::setCurrent(bool current) {
  current_ = current;
  update();
}

void PickerTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (current_) p.fillRect(rect(), toQColor(core::LightYellow));
  const QRect frame = layout::pixels(layout::Portrait, scale_);
  const int band = frameWidth(scale_) / 2;
  p.drawPixmap(frame.topLeft() + QPoint(2 * band, 2 * band), portrait_);
  paintSunkenFrame(p, frame, band);

  const QRect name = layout::pixels(layout::Name, scale_);
  p.fillRect(name, Qt::white);
  paintSunkenFrame(p, name, band);
  p.setPen(Qt::black);
  // A long name is narrowed as the game's captions are, and what still does not fit is cut.
  const QRect inName = name.adjusted(band, 0, -band, 0);
  p.setFont(captionFont(layout::NameFont, layout::NameFont, scale_, name_, inName.size()));
  p.drawText(inName, Qt::AlignCenter, p.fontMetrics().elidedText(name_, Qt::ElideRight, inName.width()));
  p.setFont(toQFont(layout::TextFont, layout::TextFont, scale_));
  p.drawText(layout::pixels(layout::Played, scale_), Qt::AlignCenter, played_);
  if (hasFocus()) paintFocusRing(*this, scale_);
}

void PickerTile::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  if (onFocus) onFocus();
}

void PickerTile::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      if (onArrow) onArrow(-1);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (onArrow) onArrow(+1);
      return;
    default:
      QPushButton::keyPressEvent(e);
  }
}

}  // namespace picker
