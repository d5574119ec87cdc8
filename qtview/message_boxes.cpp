#include "qtview/message_boxes.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace qtview {

void showModalAt(QMessageBox& box, double zoom) {
  box.setTextFormat(Qt::PlainText);  // a child's name in a text is text, never markup
  if (QWidget* over = box.parentWidget()) box.setFont(over->font());
  auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (zoom != 1.0 && icon && !icon->pixmap().isNull()) {
    const QPixmap picture = icon->pixmap();
    icon->setPixmap(picture.scaled(picture.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation));
  }
  box.exec();
}

bool askYesNoBox(QWidget* over, double zoom, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, over);
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  showModalAt(box, zoom);
  return box.clickedButton() == yes;
}

void showMessageBox(QWidget* over, double zoom, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, over);
  box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  showModalAt(box, zoom);
}

}  // namespace qtview
