#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/media_control.h"
#include "core/platform.h"

namespace testing_support {

// A platform that answers message boxes from a script and records everything the game asked of it.
class FakePlatform : public core::Platform {
 public:
  struct Box {
    std::string text;
    std::string title;
    bool yesNo;
    std::vector<std::string> buttons;  // of a choice box
  };
  struct SentCommand {
    std::string control;
    std::string deviceType;
    std::string fileName;
    std::string command;
  };

  std::string folder = "/games/morupo";
  std::string dataFolder;  // where the save file lives when not beside the program
  std::deque<Answer> answers;  // the player's answers to the next boxes; Yes when empty
  std::deque<std::size_t> choices;  // buttons pressed in the next choice boxes; the last when empty
  std::vector<Box> boxes;
  std::vector<SentCommand> media;
  int beeps = 0;
  bool ended = false;
  std::uint64_t seed = 12345;

  Answer askYesNo(const std::string& text, const std::string& title) override;
  Answer showMessage(const std::string& text, const std::string& title) override;
  std::size_t askChoice(const std::string& text, const std::string& title,
                        const std::vector<std::string>& buttons) override;
  void beep() override { ++beeps; }
  std::string programFolder() override { return folder; }
  std::string saveFolder() override { return dataFolder.empty() ? folder : dataFolder; }
  char pathSeparator() override { return '/'; }
  std::uint64_t clockSeed() override { return seed; }
  void endProgram() override {
    ended = true;
    if (onEnd) onEnd();
  }
  std::function<void()> onEnd;     // what the real platform would do on top
  std::function<void()> onChoice;  // what the player does while a choice box is open
  void mediaCommand(const core::MediaControl& control, core::MediaCommand command) override {
    media.push_back({control.name, core::deviceWord(control.device), control.fileName,
                     core::commandWord(command)});
  }
};

}  // namespace testing_support
