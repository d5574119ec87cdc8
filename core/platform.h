#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace form {
struct Form;
}

namespace core {

struct MediaControl;
enum class MediaCommand;

// The services of the machine the game runs on. The Qt layer provides them for the real program;
// tests provide a double that records what was asked.
class Platform {
 public:
  virtual ~Platform() = default;

  enum class Answer { Yes, No, Ok };
  // A modal box with Yes and No, Yes the default, and the question icon.
  virtual Answer askYesNo(const std::string& text, const std::string& title) = 0;
  // A modal box with an OK button.
  virtual Answer showMessage(const std::string& text, const std::string& title) = 0;
  // A modal warning box with one button per caption, the first the default. Returns the index of
  // the button pressed; closing the box counts as the last button.
  virtual std::size_t askChoice(const std::string& text, const std::string& title,
                                const std::vector<std::string>& buttons) = 0;
  virtual void beep() = 0;

  // The folder the program was started from, without a trailing separator.
  virtual std::string programFolder() = 0;
  // The folder the save file lives in, without a trailing separator: a portable copy's own folder
  // where the player may write there, else (and always for an installed game) the player's own
  // data folder.
  virtual std::string saveFolder() = 0;
  virtual char pathSeparator() = 0;
  // A number taken from the clock, to seed the random source once at start-up.
  virtual std::uint64_t clockSeed() = 0;

  // Ends the program at once: no handler of any window runs after it.
  virtual void endProgram() = 0;

  // A media control has been told to run a command; its device and file name are as the game set
  // them. Nothing is reported back.
  virtual void mediaCommand(const MediaControl& control, MediaCommand command) = 0;
};

}  // namespace core
