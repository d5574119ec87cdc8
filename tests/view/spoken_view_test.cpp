// What a listening screen reader is told of the play through the main window's notification, all
// that one event asks in one utterance, and what the window's tree shows it.
#include <QAccessible>
#include <algorithm>
#include <string>
#include <vector>

#include "core/records.h"
#include "qtview/accessible.h"
#include "support/started_game.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

// The problem of an addition on display, as it is read.
std::string problemOf(const core::Game& g) {
  // Reads the operands the drill holds at the moment of the call, so it has to be called after the
  // event; 3 and 5 give "3 たす 5".
  const auto& d = g.drill;
  return std::to_string(d.firstOperand) + " たす " + std::to_string(d.secondOperand);
}

// Makes the view's reader count as listening whatever runs on the machine, then keeps the main
// window's accessible interface as the root that both helpers search from.
class SpokenTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    auto* reader = view->findChild<qtview::Accessibility*>();
    ASSERT_NE(reader, nullptr);
    reader->listening = [] { return true; };
    window = QAccessible::queryAccessibleInterface(&mainWindow());
    ASSERT_NE(window, nullptr);
  }

  // What the main window's notification last said.
  std::string notification() const {
    // The first child with the notification role gives the text. The fallback equals no expected
    // utterance, so a missing notification shows as such in the failure.
    for (int k = 0; k < window->childCount(); ++k) {
      QAccessibleInterface* c = window->child(k);
      if (c && c->role() == QAccessible::Notification)
        return c->text(QAccessible::Name).toStdString();
    }
    return "<no notification>";
  }

  // The names of the main window's children.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int k = 0; k < window->childCount(); ++k) {
      if (QAccessibleInterface* c = window->child(k))
        out.push_back(c->text(QAccessible::Name).toStdString());
    }
    return out;
  }

  QAccessibleInterface* window = nullptr;
};

// Both members are plain function pointers, so the lambdas in the table capture nothing and get
// the game as an argument. The expected text is a function too, because the next problem is known
// only once the event has run.
struct Step {
  const char* what;
  void (*event)(core::Game&);
  // What is said after it, from the game as it then stands.
  std::string (*said)(const core::Game&);
};

TEST_F(SpokenTest, EachEventOfThePlayIsSaidInOneUtterance) {
  using playing::answerRight;
  using playing::answerWrong;
  // The steps share one game and their order counts: the answers need the problem that Start put
  // up, the second MUSIC click undoes the first, and the egg is clicked after the step that kills
  // the pet.
  const std::vector<Step> steps{
      {"Start", [](core::Game& g) { g.Form1.Command4.click(), g.Form1.Command1.click(); },
       [](const core::Game& g) { return problemOf(g); }},
      {"a right answer", answerRight,
       [](const core::Game& g) { return "せいかい。" + problemOf(g); }},
      {"a wrong answer", answerWrong,
       [](const core::Game& g) { return "ちがう。" + problemOf(g); }},
      {"a new problem by Space", [](core::Game& g) { g.Form1.Command3.click(); },
       [](const core::Game& g) { return problemOf(g); }},
      {"MUSIC off", [](core::Game& g) { g.Form1.Label20.click(); },
       [](const core::Game&) { return std::string("おと オフ"); }},
      {"MUSIC on", [](core::Game& g) { g.Form1.Label20.click(); },
       [](const core::Game&) { return std::string("おと オン"); }},
      {"a wrong answer that kills",
       [](core::Game& g) {
         // With one point of life left a single wrong answer is fatal, so the mistake and the
         // death fall into the same event.
         g.pet.life = 1;
         answerWrong(g);
       },
       // The phrase goes on after the death, with the next problem.
       [](const core::Game& g) { return "ちがう。しんでしまった。" + problemOf(g); }},
      {"the egg hatches", [](core::Game& g) { g.Form1.Image19.click(); },
       [](const core::Game&) { return std::string("たまごが かえった"); }},
  };
  for (const Step& s : steps) {
    // One run holds the whole event, both clicks of the Start step included, so their effects
    // belong to one utterance. The notification and the expected text are read after it.
    dispatcher.run([&] { s.event(*game); });
    EXPECT_EQ(notification(), s.said(*game)) << "after " << s.what;
  }
}

TEST_F(SpokenTest, TheTreeLeavesOutTheActionsThatNeverShowAndReadsTheExitWhole) {
  const std::vector<std::string> n = names();
  // Names are compared whole, so "終 了" with its blank and "終了" without it are different names: the
  // first must be missing, the second present.
  const auto has = [&](const std::string& name) {
    return std::find(n.begin(), n.end(), name) != n.end();
  };
  for (const char* never : {"Command2", "Command3", "終 了"}) EXPECT_FALSE(has(never)) << never;
  for (const char* shown : {"終了", "スタート", "こたえ", "+"}) EXPECT_TRUE(has(shown)) << shown;
  // Going from index to child and back has to give the same index, or a reader moving between
  // siblings would lose its place.
  for (int k = 0; k < window->childCount(); ++k) {
    EXPECT_EQ(window->indexOfChild(window->child(k)), k) << n[k];
  }
}

struct BarCase {
  const char* name;
  core::Int16 core::PetState::*value;
  int maximum;  // 0: the life's ceiling
};

TEST_F(SpokenTest, EachBarIsReadWithItsValueOutOfItsGreatest) {
  const std::vector<BarCase> cases{{"生命", &core::PetState::life, 0},
                                   {"しぼう", &core::PetState::fat, 1000},
                                   {"ストレス", &core::PetState::stress, 1000},
                                   {"不良", &core::PetState::delinquency, 1000}};
  // Values unlike each other, so that no bar reads another's.
  dispatcher.run([&] {
    game->pet.life = 610;
    game->pet.fat = 220;
    game->pet.stress = 330;
    game->pet.delinquency = 440;
  });
  for (const BarCase& c : cases) {
    QAccessibleInterface* bar = nullptr;
    for (int k = 0; k < window->childCount() && !bar; ++k) {
      QAccessibleInterface* child = window->child(k);
      if (child && child->role() == QAccessible::ProgressBar &&
          child->text(QAccessible::Name) == QString::fromUtf8(c.name)) {
        bar = child;
      }
    }
    ASSERT_NE(bar, nullptr) << "no bar " << c.name;
    EXPECT_FALSE(bar->state().invisible) << c.name;
    QAccessibleValueInterface* v = bar->valueInterface();
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->currentValue().toInt(), int(game->pet.*c.value)) << c.name;
    EXPECT_EQ(v->minimumValue().toInt(), 0) << c.name;
    // For life the table's 0 gives way to the game's current lifeMax; fat, set to 220, is expected
    // as 220 between 0 and 1000.
    const int maximum = c.maximum ? c.maximum : int(game->pet.lifeMax);
    EXPECT_EQ(v->maximumValue().toInt(), maximum) << c.name;
  }
}

}  // namespace
}  // namespace view_tests
