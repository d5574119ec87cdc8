/*
 * Answers the game's requests for message boxes, sounds, folders, a seed and the program's end
 * through Qt and the standard clocks. A message box holds the calling handler in its own event
 * loop until the player answers. Without an attached view, boxes skip the sync and ending the
 * program does nothing; media commands pass straight to the audio object.
 */
#include "platform/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <chrono>

#include "platform/view.h"

namespace platform {

QWidget* QtPlatform::activeGameWindow() const {
  // Null while another application has the focus; the box then opens without a parent.
  if (QWidget* w = QApplication::activeWindow()) return w;
  return nullptr;
}

core::Platform::Answer QtPlatform::askYesNo(const std::string& text, const std::string& title) {
  if (view_) view_->sync();  // the box shows over the window as the handler has left it so far
  QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::NoButton, activeGameWindow());
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.exec();
  // Every way out of the box but the yes button counts as No.
  return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

core::Platform::Answer QtPlatform::showMessage(const std::string& text, const std::string& title) {
  if (view_) view_->sync();
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::NoButton, activeGameWindow());
  box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  box.exec();
  return Answer::Ok;
}

void QtPlatform::beep() { QApplication::beep(); }

std::string QtPlatform::programFolder() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
}

char QtPlatform::pathSeparator() { return QDir::separator().toLatin1(); }

std::uint64_t QtPlatform::clockSeed() {
  // The steady clock is mixed in so that setting the wall clock back does not alone repeat a seed.
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void QtPlatform::endProgram() {
  if (view_) view_->endProgram();
}

void QtPlatform::mediaCommand(const core::MediaControl& control, const std::string& command) {
  audio_.command(control, command);
}

}  // namespace platform
