#pragma once
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "audio/audio_port.h"
#include "core/platform.h"

namespace qtview {
class View;
}  // namespace qtview

namespace app {

// The game's platform services on a Qt desktop.
class QtPlatform : public core::Platform {
 public:
  explicit QtPlatform(audio::AudioPort& audio) : audio_(audio) {}
  void attach(qtview::View* view) { view_ = view; }
  // The save folder of the player who plays, instead of the game's own.
  void playIn(std::string folder) { saveFolder_ = std::move(folder); }

  Answer askYesNo(const std::string& text, const std::string& title) override;
  Answer showMessage(const std::string& text, const std::string& title) override;
  std::size_t askChoice(const std::string& text, const std::string& title,
                        const std::vector<std::string>& buttons) override;
  void beep() override;
  std::string programFolder() override;
  std::string saveFolder() override;
  char pathSeparator() override;
  std::uint64_t clockSeed() override;
  void endProgram() override;
  void mediaCommand(const core::MediaControl& control, core::MediaCommand command) override;

 private:
  QWidget* activeGameWindow() const;
  // A text of a box as the player sees it: its reading while the kana display is on.
  QString shown(const std::string& text) const;
  // A box's own text, which the box wraps: a reading's words held together.
  QString shownBody(const std::string& text) const;
  audio::AudioPort& audio_;
  qtview::View* view_ = nullptr;
  std::string programFolder_;  // found once: it cannot move while the program runs
  std::string saveFolder_;
};

}  // namespace app
