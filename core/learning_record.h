#pragma once
#include <string>

namespace core {

struct Game;

// Where the game reports what the player did, for a record kept beside the save file. The game
// holds one through Game::record, null when nothing is kept. Nothing a record does reaches back
// into the game: it gets plain values and answers nothing.
class LearningRecord {
 public:
  enum class Event { Start, PhraseEnd, Death, Rebirth, Drink };

  // One answer check, as the player saw and typed it.
  struct Answer {
    std::string operation;  // the sign in force, or empty
    int first = 0;          // the operands of the problem last drawn
    int second = 0;
    int expected = 0;   // the answer the check compared with
    std::string typed;  // the answer box as it was at Enter
    bool right = false;
    bool inPhrase = false;  // the phrase clock was running
    bool shown = false;     // the problem's numbers were on display
    int age = 0;
    int level = 0;  // the growth level before this answer was settled
  };

  virtual ~LearningRecord() = default;
  // A new problem is on display; the time to the next answer counts from here.
  virtual void problemShown() = 0;
  virtual void answered(const Answer& answer) = 0;
  virtual void happened(Event event, int age, int level) = 0;
};

// What the game's procedures call; each does nothing while no record is attached.
void noteProblemShown(Game& g);
// The answer check, once it has judged the answer box.
void noteAnswer(Game& g, bool right);
void noteEvent(Game& g, LearningRecord::Event event);

}  // namespace core
