// The exit's save killed at random moments: the file holds the old text or the new one byte for
// byte, never a part, and whatever a killed save leaves beside it does not stop the next one.
// MORUPO_KILL_CYCLES sets the number of kills (a few dozen by default; hundreds by hand).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "core/save_file.h"
#include "support/game_session.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

int cycles() {
  const char* text = std::getenv("MORUPO_KILL_CYCLES");
  return text ? std::atoi(text) : 40;
}

// A player's file with a long section of their own, so that a save takes long enough to be caught
// in the middle.
std::string playersFile(int total) {
  std::string text = "[data]\ntsei= " + std::to_string(total) + "\n[notes]\n";
  while (text.size() < (2u << 20)) text += "line=" + std::to_string(text.size()) + " kept by the player\n";
  return text;
}

// What the exit writes over a file for a pet with the given total.
std::string savedText(testing_support::GameSession<>& s, int total) {
  const std::string before = readFile(s.ini);
  s.g().pet.totalCorrect = total;
  EXPECT_EQ(core::writeSaveFile(s.g()), 0);
  std::string text = readFile(s.ini);
  writeFile(s.ini, before);
  return text;
}

// Saves in a child process and kills it after the given time; true when the save had finished.
bool saveAndKill(testing_support::GameSession<>& s, std::chrono::microseconds after) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(core::writeSaveFile(s.g()) == 0 ? 0 : 1);
  std::this_thread::sleep_for(after);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status);
}

TEST(KillDuringSave, LeavesTheOldTextOrTheNewAndNeverBlocksTheNextSave) {
  testing_support::GameSession<> s(playersFile(1));
  s.g().iniPath = s.ini;
  // How long one save takes here: the kills fall before, during and just after it.
  const auto t0 = std::chrono::steady_clock::now();
  const std::string newText = savedText(s, 2);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  const std::string oldText = readFile(s.ini);
  std::mt19937 draw(std::random_device{}());
  std::uniform_int_distribution<long> moment(0, took.count() * 3 / 2 + 1000);
  int finished = 0;
  int torn = 0;
  for (int i = 0; i < cycles(); ++i) {
    writeFile(s.ini, oldText);
    s.g().pet.totalCorrect = 2;
    finished += saveAndKill(s, std::chrono::microseconds(moment(draw))) ? 1 : 0;
    const std::string now = readFile(s.ini);
    if (now != oldText && now != newText) ++torn;
  }
  EXPECT_EQ(torn, 0) << "files neither old nor new, of " << cycles() << " kills";
  // Some kills must land inside the save, or the loop has tested nothing.
  EXPECT_LT(finished, cycles()) << "every save finished before its kill (one takes " << took.count() << " us)";
  s.g().pet.totalCorrect = 3;
  EXPECT_EQ(core::writeSaveFile(s.g()), 0) << "the save after the kills";
  EXPECT_NE(readFile(s.ini).find("tsei= 3\n"), std::string::npos);
  std::cout << finished << " of " << cycles() << " saves finished before their kill; one save takes "
            << took.count() << " us\n";
}

}  // namespace
