// The game's message boxes as the player answers them: the choice box after a failed save
// takes its default with Enter and its way back with Escape; and the window each box opens over.
#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "audio/audio_port.h"
#include "app/qt_platform.h"
#include "qtview/message_boxes.h"
#include "test_process.h"
#include "view_fixture.h"

namespace {

using view_tests::application;

QMessageBox* openBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

// The window the box that `ask` opens has for its parent, as the box itself has it; the box is
// answered with its first button. Empty when no box showed.
std::optional<QWidget*> ownerOfTheBoxOf(const std::function<void()>& ask) {
  std::optional<QWidget*> over;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || over) return;
    over = box->parentWidget();
    box->buttons().front()->click();
  });
  poll.start(10);
  ask();
  return over;
}

TEST(ChoiceBox, EnterTakesTheFirstButtonEscapeTheLastAndAClickItsOwn) {
  application();
  audio::AudioPort audio;  // never started: a box needs no sound
  app::QtPlatform services(audio);
  const std::vector<std::string> buttons{"もう一度", "保存しないで終了", "ゲームに戻る"};
  const struct {
    const char* what;
    std::function<void(QMessageBox&)> answer;
    std::size_t expected;
  } cases[] = {
      {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, 0},
      {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, 2},
      // Qt may lay the buttons out in its own order: the button is found by its caption.
      {"a click on the middle button",
       [](QMessageBox& b) {
         for (QAbstractButton* button : b.buttons()) {
           if (button->text() == QStringLiteral("保存しないで終了")) button->click();
         }
       },
       1},
  };
  for (const auto& c : cases) {
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QMessageBox* box = openBox();
      if (!box || answered) return;
      answered = true;
      EXPECT_EQ(box->icon(), QMessageBox::Warning) << c.what;
      EXPECT_EQ(box->windowTitle().toStdString(), "保存できません");
      c.answer(*box);
    });
    poll.start(10);
    EXPECT_EQ(services.askChoice("text", "保存できません", buttons), c.expected) << c.what;
    EXPECT_TRUE(answered) << c.what;
  }
}

// The window a box of the game opens over: the active window while it is a window of the game
// that shows, else the main window. Never one the game has let go: a settings window hidden, or
// discarded and waiting for its deletion, may still be the active window, and a box over it would
// open out of sight and go when the window goes, while it is still open.
class BoxOwnerTest : public view_tests::ViewTest {
 protected:
  qtview::FormWindow* settingsWindow() { return view->windowOf(game->Form2); }
};

TEST_F(BoxOwnerTest, ABoxOpensOverAWindowOfTheGameThatShows) {
  audio::AudioPort audio;  // never started: a box needs no sound
  app::QtPlatform boxes(audio);
  boxes.attach(view.get());
  const struct {
    const char* what;
    std::function<void(core::Game&)> then;  // a handler of the game's, the settings window active
    bool overSettings;  // else over the main window
  } cases[] = {
      {"the settings window shows", [](core::Game&) {}, true},
      {"the settings window hidden", [](core::Game& g) { g.Form2.visible = false; }, false},
      {"the settings window discarded, waiting for its deletion",
       [](core::Game& g) { g.Form2.discard(); }, false},
  };
  const struct {
    const char* kind;
    std::function<void()> ask;
  } kinds[] = {
      {"a question", [&] { boxes.askYesNo("text", "title"); }},
      {"a message", [&] { boxes.showMessage("text", "title"); }},
      {"a choice", [&] { boxes.askChoice("text", "title", {"one", "two"}); }},
  };
  for (const auto& c : cases) {
    for (const auto& k : kinds) {
      dispatcher.run([this] { game->Form1.Image8.click(); });
      const QPointer<qtview::FormWindow> settings = settingsWindow();
      ASSERT_NE(settings, nullptr);
      dispatcher.run([&] { c.then(*game); });
      // The window system's word that the window shown is active comes after the handler.
      QApplication::processEvents();
      ASSERT_EQ(QApplication::activeWindow(), settings.data())
          << c.what << ": still the active window";
      const std::optional<QWidget*> over = ownerOfTheBoxOf(k.ask);
      ASSERT_TRUE(over) << c.what << ", " << k.kind << ": the box showed";
      ASSERT_FALSE(settings.isNull() && c.overSettings) << c.what;
      EXPECT_EQ(*over, c.overSettings ? static_cast<QWidget*>(settings.data()) : &mainWindow())
          << c.what << ", " << k.kind;
      view_tests::settle();
    }
  }
  boxes.attach(nullptr);
}

// Without the game's windows a box has none to open over.
TEST(ChoiceBox, OpensOverNoWindowWithoutTheGamesView) {
  application();
  audio::AudioPort audio;
  app::QtPlatform services(audio);
  QWidget other;  // a window of no game, the active one
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_EQ(QApplication::activeWindow(), &other);
  const std::optional<QWidget*> over =
      ownerOfTheBoxOf([&] { services.askChoice("text", "title", {"one", "two"}); });
  ASSERT_TRUE(over) << "the box showed";
  EXPECT_EQ(*over, nullptr);
}

// A box shown modally is deleted once it is answered, whatever ends it; one whose window is deleted
// while it is open goes along with the window and is neither read nor deleted again after.
TEST(ModalBox, IsDeletedOnceWhateverEndsIt) {
  application();
  const struct {
    const char* what;
    std::function<void(QWidget& over, QMessageBox& box, QAbstractButton& ok)> whileOpen;
    std::size_t expected;  // 1: no button pressed
  } cases[] = {
      {"OK pressed", [](QWidget&, QMessageBox&, QAbstractButton& ok) { ok.click(); }, 0},
      {"the box closed", [](QWidget&, QMessageBox& box, QAbstractButton&) { box.reject(); }, 1},
      {"its window deleted",
       [](QWidget& over, QMessageBox&, QAbstractButton&) { over.deleteLater(); }, 1},
  };
  for (const auto& c : cases) {
    const QPointer<QWidget> over = new QWidget;
    over->show();
    auto* box = new QMessageBox(QMessageBox::NoIcon, "title", "text", QMessageBox::NoButton, over);
    QAbstractButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    const QPointer<QMessageBox> watched(box);
    QTimer::singleShot(20, box, [&] { c.whileOpen(*over, *box, *ok); });
    EXPECT_EQ(qtview::runModal(box, 1.0, {ok}), c.expected) << c.what;
    EXPECT_TRUE(watched.isNull()) << c.what << ": the box is gone";
    delete over.data();
  }
}

}  // namespace
