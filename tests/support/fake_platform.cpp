#include "support/fake_platform.h"

namespace testing_support {

core::Platform::Answer FakePlatform::askYesNo(const std::string& text, const std::string& title) {
  boxes.push_back({text, title, true, {}});
  if (answers.empty()) return Answer::Yes;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

core::Platform::Answer FakePlatform::showMessage(const std::string& text, const std::string& title) {
  boxes.push_back({text, title, false, {}});
  return Answer::Ok;
}

std::size_t FakePlatform::askChoice(const std::string& text, const std::string& title,
                                    const std::vector<std::string>& buttons) {
  boxes.push_back({text, title, false, buttons});
  if (onChoice) onChoice();
  if (choices.empty()) return buttons.size() - 1;
  const std::size_t c = choices.front();
  choices.pop_front();
  return c;
}

}  // namespace testing_support
