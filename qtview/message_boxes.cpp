#include "qtview/message_boxes.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "qtview/zoomed_box.h"

namespace qtview {

QWidget* shownOrNone(QWidget* over) { return over && over->isVisible() ? over : nullptr; }

std::size_t runModal(QMessageBox* box, double zoom, const std::vector<QAbstractButton*>& buttons) {
  box->setTextFormat(Qt::PlainText);  // a child's name in a text is text, never markup
  if (QWidget* over = box->parentWidget()) box->setFont(over->font());
  zoomBoxMetrics(*box, zoom);
  auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (zoom != 1.0 && icon && !icon->pixmap().isNull()) {
    const QPixmap picture = icon->pixmap();
    icon->setPixmap(
        picture.scaled(picture.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation));
  }
  // A parent deleted while the box is open deletes the box with it; the box is watched, so that
  // it is neither read nor deleted a second time after that.
  const QPointer<QMessageBox> open(box);
  box->exec();
  if (!open) return buttons.size();
  std::size_t pressed = 0;
  while (pressed < buttons.size() && box->clickedButton() != buttons[pressed]) ++pressed;
  delete box;
  return pressed;
}

bool askYesNoBox(QWidget* over, double zoom, const QString& text, const QString& title) {
  auto* box = new ZoomedBox(QMessageBox::Question, title, text, shownOrNone(over), zoom);
  QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box->setDefaultButton(yes);
  return runModal(box, zoom, {yes}) == 0;
}

void showMessageBox(QWidget* over, double zoom, const QString& text, const QString& title) {
  auto* box = new ZoomedBox(QMessageBox::NoIcon, title, text, shownOrNone(over), zoom);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  runModal(box, zoom, {ok});
}

}  // namespace qtview
