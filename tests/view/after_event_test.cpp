// What runs after each event: the windows take the model's state, then a listening screen reader
// is told what changed, in that order and both of them.
#include <QAccessible>
#include <functional>
#include <string>
#include <vector>

#include "qtview/accessible.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

// A screen reader that listens, and has asked for the main window's objects.
class ListeningTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    screenReader = view->findChild<qtview::Accessibility*>();
    ASSERT_NE(screenReader, nullptr);
    mainObject = QAccessible::queryAccessibleInterface(&mainWindow());
    ASSERT_NE(mainObject, nullptr);
  }

  // What the main window's status line, its notification, says.
  std::string statusLine() const {
    for (int k = 0; k < mainObject->childCount(); ++k) {
      QAccessibleInterface* c = mainObject->child(k);
      if (c && c->role() == QAccessible::Notification) {
        return c->text(QAccessible::Name).toStdString();
      }
    }
    return "<no status line>";
  }
  // An event with news for the status line, as a phrase's end brings, beside what it does.
  void runWithNews(const std::function<void(core::Game&)>& event) {
    dispatcher.run([&] {
      event(*game);
      ++game->Form1.announcements;
    });
  }

  qtview::Accessibility* screenReader = nullptr;
  QAccessibleInterface* mainObject = nullptr;
};

struct AfterEvent {
  const char* what;
  std::function<void(core::Game&)> event;
  // Whether the windows show what the event did.
  std::function<bool(qtview::View&, core::Game&)> shown;
};

TEST_F(ListeningTest, TheScreenReaderIsToldOnceTheWindowsShowTheEvent) {
  const std::vector<AfterEvent> cases{
      {"the settings window opened",
       [](core::Game& g) { g.Form1.Image8.click(); },
       [](qtview::View& v, core::Game& g) {
         const qtview::FormWindow* w = v.windowOf(g.Form2);
         return w && w->isVisible();
       }},
      {"the main window's title changed",
       [](core::Game& g) { g.Form1.caption = "MORUPO 2"; },
       [](qtview::View& v, core::Game& g) {
         return v.windowOf(g.Form1)->windowTitle() == QStringLiteral("MORUPO 2");
       }},
  };
  for (const AfterEvent& c : cases) {
    std::vector<bool> shownWhenAsked;  // one entry each time the screen reader's step ran
    screenReader->listening = [&] {
      shownWhenAsked.push_back(c.shown(*view, *game));
      return true;
    };
    game->Form1.onAnnouncement = [&] { return std::string(c.what); };
    runWithNews(c.event);
    // The screen reader's step ran once, after the windows had been brought up to date.
    EXPECT_EQ(shownWhenAsked, std::vector<bool>{true}) << c.what;
    EXPECT_EQ(statusLine(), c.what) << "the status line says the news";
  }
}

// A step joined later runs after the view's own, and takes neither's place.
TEST_F(ListeningTest, AStepJoinedLaterRunsAfterTheViewsOwn) {
  std::vector<std::string> ran;
  screenReader->listening = [&] {
    ran.push_back(view->windowOf(game->Form2) ? "screen reader, after the sync" : "screen reader");
    return true;
  };
  view->afterEachEvent([&] { ran.push_back("joined later"); });
  runWithNews([](core::Game& g) { g.Form1.Image8.click(); });
  EXPECT_EQ(ran, (std::vector<std::string>{"screen reader, after the sync", "joined later"}));
  EXPECT_EQ(statusLine().rfind("フレーズおわり。", 0), 0u) << statusLine();
}

}  // namespace
}  // namespace view_tests
