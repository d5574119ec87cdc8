#include "app/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <chrono>

#include "app/save_folder.h"
#include "core/kana_readings.h"
#include "qtview/form_window.h"
#include "qtview/kana_texts.h"
#include "qtview/message_boxes.h"
#include "qtview/view.h"
#include "qtview/zoomed_box.h"

namespace app {
using qtview::FormWindow;
using qtview::askYesNoBox;
using qtview::runModal;
using qtview::showMessageBox;
using qtview::shownOrNone;

namespace {

// A box opened over a game window is drawn at that window's zoom; any other at 1x.
double zoomOf(const QWidget* w) {
  const auto* window = qobject_cast<const FormWindow*>(w);
  return window ? window->scale().zoom : 1.0;
}

}  // namespace

// The window the box belongs to: the active one of the game's, or the main window when none of
// them is active (no window manager, or the player is in another program); none without the
// game's windows.
QWidget* QtPlatform::activeGameWindow() const { return view_ ? view_->boxOwner() : nullptr; }

QString QtPlatform::shown(const std::string& text) const {
  return QString::fromStdString(view_ && view_->kana() ? core::kanaText(text) : text);
}

QString QtPlatform::shownBody(const std::string& text) const {
  // The box wraps its text itself: a reading's lines break between words only.
  return view_ && view_->kana() ? qtview::heldWords(shown(text)) : shown(text);
}

core::Platform::Answer QtPlatform::askYesNo(const std::string& text, const std::string& title) {
  if (view_) view_->sync();  // the box shows over the window as the handler has left it so far
  QWidget* over = activeGameWindow();
  return askYesNoBox(over, zoomOf(over), shownBody(text), shown(title)) ? Answer::Yes : Answer::No;
}

core::Platform::Answer QtPlatform::showMessage(const std::string& text, const std::string& title) {
  if (view_) view_->sync();
  QWidget* over = activeGameWindow();
  showMessageBox(over, zoomOf(over), shownBody(text), shown(title));
  return Answer::Ok;
}

std::size_t QtPlatform::askChoice(const std::string& text, const std::string& title,
                                  const std::vector<std::string>& buttons) {
  if (view_) view_->sync();
  QWidget* over = activeGameWindow();
  auto* box = new qtview::ZoomedBox(QMessageBox::Warning, shown(title), shownBody(text),
                                    shownOrNone(over), zoomOf(over));
  std::vector<QPushButton*> pressed;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The last button is the way back, taken also by Escape and the box's close button.
    const auto role = i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    pressed.push_back(box->addButton(shown(buttons[i]), role));
  }
  if (!pressed.empty()) {
    box->setDefaultButton(pressed.front());
    box->setEscapeButton(pressed.back());
  }
  const std::size_t chosen = runModal(box, zoomOf(over), {pressed.begin(), pressed.end()});
  if (chosen < pressed.size()) return chosen;
  return buttons.empty() ? 0 : buttons.size() - 1;
}

void QtPlatform::beep() { QApplication::beep(); }

std::string QtPlatform::programFolder() {
  if (programFolder_.empty()) programFolder_ = runningProgramFolder();
  return programFolder_;
}

std::string QtPlatform::saveFolder() {
  if (saveFolder_.empty()) saveFolder_ = chooseSaveFolder(programFolder(), playerDataFolder);
  return saveFolder_;
}

char QtPlatform::pathSeparator() { return QDir::separator().toLatin1(); }

std::uint64_t QtPlatform::clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void QtPlatform::endProgram() {
  if (view_) view_->endProgram();
}

void QtPlatform::mediaCommand(const core::MediaControl& control, core::MediaCommand command) {
  audio_.command(control, command);
}

}  // namespace app
