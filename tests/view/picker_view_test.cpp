// The player picker through its real widgets, offscreen, on a real family in a fresh folder: which
// child it offers first, names it refuses with the box kept open, the questions before a rename
// or a removal and the refusal without one, the keys, and the zoom, kept to the screen.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "qtview/look.h"
#include "core/file_names.h"
#include "picker/name_dialog.h"
#include "picker/pet_portrait.h"
#include "picker/picker_layout.h"
#include "picker/picker_tile.h"
#include "picker/picker_window.h"
#include "players/family.h"
#include "qtview/ring_widgets.h"
#include "qtview/view.h"
#include "support/temp_folder.h"
#include "test_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::writeFile;

using view_tests::application;

// Answers the modal windows the picker opens, one step to each in turn, from inside their own
// event loops; then, back in the picker, closes it or takes one step more there. A window that no
// step answers fails the test and is closed after a moment, and a picker still open long after is
// closed too: a fault never leaves the test waiting on a window.
class Answers {
 public:
  using Step = std::function<void(QWidget&)>;
  Answers(QDialog& picker, std::deque<Step> steps, Step then)
      : picker_(picker), steps_(std::move(steps)), then_(std::move(then)) {
    running_.start();
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (running_.elapsed() > MostMs) {
        poll_.stop();
        ADD_FAILURE() << "the picker was still open after " << MostMs << " ms";
        closeAll();
        return;
      }
      if (modal && modal != &picker_ && modal != answered_ && steps_.empty()) {
        unanswered(*modal);
        return;
      }
      if (!modal || modal == answered_) return;
      if (modal != &picker_ && !steps_.empty()) {
        answered_ = modal;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*modal);
      } else if (modal == &picker_ && steps_.empty() && started_) {
        poll_.stop();
        if (then_) then_(picker_);
        else picker_.reject();
      }
    });
    poll_.start(5);
  }
  void start() { started_ = true; }
  bool allTaken() const { return steps_.empty(); }

 private:
  static constexpr int UnansweredMs = 1500;
  static constexpr int MostMs = 20000;

  // A window that no step was written for: after a moment it fails the test and is closed.
  void unanswered(QWidget& modal) {
    if (&modal != unanswered_) {
      unanswered_ = &modal;
      waiting_.start();
      return;
    }
    if (waiting_.elapsed() < UnansweredMs) return;
    const auto* box = qobject_cast<QMessageBox*>(&modal);
    ADD_FAILURE() << "a window that no step answers: " << modal.windowTitle().toStdString()
                  << (box ? ": " + box->text().toStdString() : std::string());
    close(modal);
  }
  static void close(QWidget& w) {
    if (auto* dialog = qobject_cast<QDialog*>(&w)) dialog->reject();
    else w.close();
  }
  void closeAll() {
    for (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &picker_;
         modal = QApplication::activeModalWidget()) {
      close(*modal);
      QApplication::processEvents();
    }
    picker_.reject();
  }

  QDialog& picker_;
  std::deque<Step> steps_;
  Step then_;
  QTimer poll_;
  QElapsedTimer running_, waiting_;
  QWidget* answered_ = nullptr;
  QWidget* unanswered_ = nullptr;
  bool started_ = false;
};

QPushButton* buttonCaptioned(QWidget& w, const QString& caption) {
  for (auto* b : w.findChildren<QPushButton*>()) {
    if (b->text() == caption) return b;
  }
  return nullptr;
}

void pressButton(QWidget& w, const QString& caption) {
  QPushButton* b = buttonCaptioned(w, caption);
  ASSERT_NE(b, nullptr) << caption.toStdString();
  b->click();
}

// A family of three in a fresh save folder: the first child's save beside the players' folder.
class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    writeFile(save.file("morupo.ini"), "[data]\ntsei= 100\n");
    ASSERT_FALSE(family.add("Hana"));
    ASSERT_FALSE(family.add("Mika"));
  }
  fs::path playerFolder(const std::string& name) const {
    return save.path() / core::PlayersFolderName / name;
  }
  std::size_t playerFolders() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e :
         fs::directory_iterator(save.path() / core::PlayersFolderName))
      ++n;
    return n;
  }
  std::unique_ptr<picker::PickerWindow> open(int zoom = 1) {
    return std::make_unique<picker::PickerWindow>(family, trash.path().string(), zoom,
                                                    std::time(nullptr));
  }
  // Runs the picker as the program does, acting on it and answering what it opens; back in the
  // picker, `then` acts once more, else the picker is left. Whether a child was chosen to play.
  bool run(picker::PickerWindow& w, std::function<void()> act, std::deque<Answers::Step> steps,
           Answers::Step then = {}) {
    Answers answers(w, std::move(steps), std::move(then));
    QTimer::singleShot(0, &w, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&w));  // keys go where the player's would
      act();
      answers.start();
    });
    const bool played = w.exec() == QDialog::Accepted;
    EXPECT_TRUE(answers.allTaken());
    return played;
  }

  TempFolder save, trash;
  players::Family family{save.path().string()};
};

TEST_F(PickerTest, OffersTheChildChosenLastWithTheKeyboardFocusOnIt) {
  const struct {
    const char* remembered;
    const char* offered;
  } cases[] = {{nullptr, players::DefaultFirstName}, {"Mika", "Mika"}, {"Hana", "Hana"}};
  for (const auto& c : cases) {
    if (c.remembered) family.remember(c.remembered);
    auto w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->current(), c.offered);
    auto* focused = qobject_cast<picker::PickerTile*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << c.offered;
    EXPECT_EQ(focused->accessibleName().toStdString(), c.offered);
    EXPECT_TRUE(focused->current());
  }
}

// The keys alone: the arrows and Tab go from child to child, Enter and Space play the child in
// focus, あそぶ the one last in focus, Escape leaves.
TEST_F(PickerTest, TheKeysChooseAChildToPlayOrLeave) {
  const struct {
    const char* what;
    std::vector<Qt::Key> keys;
    std::optional<std::string> chosen;
  } cases[] = {
      {"Enter", {Qt::Key_Return}, players::DefaultFirstName},
      {"right past the last, left, Enter",
       {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, "Hana"},
      {"down, Space", {Qt::Key_Down, Qt::Key_Space}, "Hana"},
      {"left before the first, Enter", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}, players::DefaultFirstName},
      {"Tab, Enter", {Qt::Key_Tab, Qt::Key_Return}, "Hana"},
      {"Tab past the children to あそぶ, Enter",
       {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, "Mika"},
      {"Escape", {Qt::Key_Escape}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto w = open();
    const bool played = run(*w, [&] {
      for (Qt::Key key : c.keys) QTest::keyClick(w->focusWidget(), key);
    }, {});
    EXPECT_EQ(played, c.chosen.has_value()) << c.what;
    EXPECT_EQ(w->chosen(), c.chosen) << c.what;
  }
}

// What the add box does with each name typed: refuse it with the family's reason, keeping the box
// open and the text as typed, or make exactly one folder for it.
TEST_F(PickerTest, TheAddBoxRefusesWhatTheFamilyRefusesAndKeepsItOpen) {
  const std::string tooLong(200, 'a');
  const std::vector<std::string> taken{players::DefaultFirstName, "Hana", "Mika"};
  const std::string names[] = {"../x", "a/b", tooLong, "mika", "", "x\ty", ".hidden"};
  for (const std::string& name : names) {
    const auto expected = players::refuseName(name, taken);
    ASSERT_TRUE(expected) << name << " is a name the family refuses";
    auto w = open();
    std::string reason, kept;
    bool stillOpen = false;
    run(*w, [&] { pressButton(*w, "あたらしい こ(&N)"); },
        {[&](QWidget& box) {
          box.findChild<QLineEdit*>()->setText(QString::fromStdString(name));
          pressButton(box, "OK");
          stillOpen = box.isVisible();
          reason = static_cast<picker::NameDialog&>(box).reason().toStdString();
          kept = box.findChild<QLineEdit*>()->text().toStdString();
          pressButton(box, "やめる");
        }});
    EXPECT_TRUE(stillOpen) << name;
    EXPECT_EQ(reason, expected->japanese) << name;
    EXPECT_EQ(kept, name);
    EXPECT_EQ(playerFolders(), 2u) << name;
  }
}

TEST_F(PickerTest, ANameTheFamilyTakesMakesOneFolderAndItsTileIsOfferedFirst) {
  const std::string names[] = {"🐣", "たろう", "Ünal", "あいうえおかきくけこさしすせそた"};
  std::size_t folders = playerFolders();
  for (const std::string& name : names) {
    auto w = open();
    const bool played = run(*w, [&] { pressButton(*w, "あたらしい こ(&N)"); },
                            {[&](QWidget& box) {
                              box.findChild<QLineEdit*>()->setText(QString::fromStdString(name));
                              QTest::keyClick(box.findChild<QLineEdit*>(), Qt::Key_Return);
                            }},
                            // The picker offers the new child: Enter plays them.
                            [](QWidget& picker) { QTest::keyClick(picker.focusWidget(), Qt::Key_Return); });
    EXPECT_TRUE(played) << name;
    EXPECT_EQ(w->chosen(), name);
    EXPECT_EQ(playerFolders(), ++folders) << name;
    EXPECT_TRUE(fs::is_directory(playerFolder(name))) << name;
  }
}

// Each answer to the question before a rename: No keeps the name, Yes renames the folder.
TEST_F(PickerTest, ARenameAsksFirstAndHappensOnlyOnYes) {
  for (const bool yes : {false, true}) {
    family.remember("Hana");
    auto w = open();
    QString question;
    std::string current;
    run(*w, [&] { pressButton(*w, "なまえを かえる(&R)"); },
        {[&](QWidget& box) {
           box.findChild<QLineEdit*>()->setText(QStringLiteral("Hanako"));
           pressButton(box, "OK");
         },
         [&](QWidget& box) {
           question = static_cast<QMessageBox&>(box).text();
           pressButton(box, yes ? "はい(&Y)" : "いいえ(&N)");
         }},
        [&](QWidget& picker) {
          current = w->current();
          static_cast<QDialog&>(picker).reject();
        });
    EXPECT_EQ(question, QStringLiteral("「Hana」の なまえを 「Hanako」に かえますか？"));
    EXPECT_EQ(fs::is_directory(playerFolder("Hanako")), yes);
    EXPECT_EQ(fs::is_directory(playerFolder("Hana")), !yes);
    EXPECT_EQ(current, yes ? "Hanako" : "Hana");
    if (yes) {
      ASSERT_FALSE(family.rename("Hanako", "Hana"));
    }
  }
}

// OK on the name as it was renames nothing and asks nothing.
TEST_F(PickerTest, ARenameToTheSameNameAsksNothing) {
  family.remember("Hana");
  auto w = open();
  std::string current;
  run(*w, [&] { pressButton(*w, "なまえを かえる(&R)"); },
      {[&](QWidget& box) { pressButton(box, "OK"); }},
      [&](QWidget& picker) {
        current = w->current();
        static_cast<QDialog&>(picker).reject();
      });
  EXPECT_EQ(current, "Hana");
  EXPECT_TRUE(fs::is_directory(playerFolder("Hana")));
}

TEST_F(PickerTest, ARenameToANameTakenKeepsTheBoxOpenWithTheReason) {
  family.remember("Hana");
  auto w = open();
  std::string reason;
  run(*w, [&] { pressButton(*w, "なまえを かえる(&R)"); },
      {[&](QWidget& box) {
        box.findChild<QLineEdit*>()->setText(QStringLiteral("MIKA"));
        pressButton(box, "OK");
        EXPECT_TRUE(box.isVisible());
        reason = static_cast<picker::NameDialog&>(box).reason().toStdString();
        pressButton(box, "やめる");
      }});
  EXPECT_EQ(reason, players::refuseName("MIKA", {players::DefaultFirstName, "Mika"})->japanese);
  EXPECT_TRUE(fs::is_directory(playerFolder("Hana")));
}

// Each answer to the question before a removal: No keeps the child, Yes moves their folder to the
// trash, where it stays whole.
TEST_F(PickerTest, ARemovalAsksFirstAndMovesTheFolderToTheTrashOnYes) {
  writeFile((playerFolder("Mika") / "morupo.ini").string(), "[data]\ntsei= 7\n");
  for (const bool yes : {false, true}) {
    family.remember("Mika");
    auto w = open();
    QString question;
    run(*w, [&] { pressButton(*w, "けす(&D)"); },
        {[&](QWidget& box) {
          question = static_cast<QMessageBox&>(box).text();
          pressButton(box, yes ? "はい(&Y)" : "いいえ(&N)");
        }});
    EXPECT_TRUE(question.startsWith(QStringLiteral("「Mika」を けしますか？"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("ごみばこ"))) << question.toStdString();
    EXPECT_EQ(fs::is_directory(playerFolder("Mika")), !yes);
    EXPECT_EQ(fs::exists(trash.path() / "files" / "Mika" / "morupo.ini"), yes);
    EXPECT_EQ(w->findChildren<picker::PickerTile*>().size(), yes ? 2u : 3u);
  }
}

TEST_F(PickerTest, TheFirstChildIsNotRemovedAndThePickerSaysWhy) {
  auto w = open();
  QString told;
  run(*w, [&] { pressButton(*w, "けす(&D)"); },
      {[&](QWidget& box) { pressButton(box, "はい(&Y)"); },
       [&](QWidget& box) {
         told = static_cast<QMessageBox&>(box).text();
         pressButton(box, "OK");
       }});
  EXPECT_FALSE(told.isEmpty());
  EXPECT_TRUE(fs::exists(save.path() / "morupo.ini"));
  EXPECT_EQ(w->findChildren<picker::PickerTile*>().size(), 3u);
}

// A child who is playing (here on another computer of a shared home) is not removed, and the
// picker says so at once instead of asking first.
TEST_F(PickerTest, AChildWhoPlaysIsRefusedAtOnceWithoutAQuestion) {
  writeFile((playerFolder("Mika") / core::LockFileName).string(), "4242\nmorupo\nother-pc\n");
  family.remember("Mika");
  auto w = open();
  QString told;
  bool asked = true;
  run(*w, [&] { pressButton(*w, "けす(&D)"); },
      {[&](QWidget& box) {
        told = static_cast<QMessageBox&>(box).text();
        asked = buttonCaptioned(box, "はい(&Y)") != nullptr;
        pressButton(box, asked ? "いいえ(&N)" : "OK");
      }});
  EXPECT_FALSE(asked) << "the first box asks: " << told.toStdString();
  EXPECT_EQ(told.toStdString(), family.remove("Mika", trash.path().string())->japanese);
  EXPECT_TRUE(fs::is_directory(playerFolder("Mika")));
  EXPECT_EQ(w->findChildren<picker::PickerTile*>().size(), 3u);
}

// On a 1600 x 1200 screen a family of two fits at 3x; with a third child added the picker would
// be wider than the screen there, and takes the largest step at which all of it shows.
TEST_F(PickerTest, MidScreenAChildAddedKeepsThePickerOnTheScreen) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  if (room.width() != 1600) GTEST_SKIP() << "not the 1600 x 1200 screen";
  ASSERT_FALSE(family.remove("Mika", trash.path().string()));
  auto w = open(3);
  ASSERT_EQ(w->scale().zoom, 3) << "two children fit at 3x";
  run(*w, [&] { pressButton(*w, "あたらしい こ(&N)"); },
      {[&](QWidget& box) {
        box.findChild<QLineEdit*>()->setText(QStringLiteral("Taro"));
        pressButton(box, "OK");
      }});
  ASSERT_EQ(w->findChildren<picker::PickerTile*>().size(), 3u);
  EXPECT_EQ(w->scale().zoom, qtview::View::fittingScale(3, picker::layout::clientWidth(3),
                                                          picker::layout::clientHeight(3)).zoom);
  EXPECT_LT(w->scale().zoom, 3);
  EXPECT_LE(w->frameGeometry().right(), room.right()) << "the picker's right edge";
  EXPECT_GE(w->frameGeometry().left(), room.left());
  for (auto* b : w->findChildren<qtview::RingButton*>()) {
    EXPECT_TRUE(w->rect().contains(b->geometry())) << b->text().toStdString() << " is whole";
    EXPECT_EQ(b->font().pointSizeF(), w->font().pointSizeF()) << b->text().toStdString();
  }
}

// Texts a child typed are names, never markup or keys: the picker shows them as typed.
TEST_F(PickerTest, ANameIsShownAsTypedNotAsMarkup) {
  ASSERT_FALSE(family.add("<b>K&R"));
  family.remember("<b>K&R");
  auto w = open();
  QString question;
  run(*w, [&] { pressButton(*w, "けす(&D)"); },
      {[&](QWidget& box) {
        question = static_cast<QMessageBox&>(box).text();
        EXPECT_EQ(static_cast<QMessageBox&>(box).textFormat(), Qt::PlainText);
        pressButton(box, "いいえ(&N)");
      }});
  EXPECT_TRUE(question.startsWith(QStringLiteral("「<b>K&R」を")));
  picker::PickerTile* tile = nullptr;
  for (auto* t : w->findChildren<picker::PickerTile*>()) {
    if (t->accessibleName() == QStringLiteral("<b>K&R")) tile = t;
  }
  ASSERT_NE(tile, nullptr) << "a screen reader reads the name as typed";
  EXPECT_EQ(tile->text(), QStringLiteral("<b>K&&R"));  // no Alt+R of its own
}

}  // namespace

// A child's pet is drawn from their own save as their main window would show it: the body of a
// new pet is small, a grown one reaches up into the sky, one saved dead is pale.
TEST(PetPortrait, DrawsThePetOfTheSaveAtItsLevel) {
  application();
  const QColor white(Qt::white), pale(192, 192, 255);
  const struct {
    const char* what;
    const char* save;
    QPoint at;  // twips of the play area
    std::optional<QColor> colour;  // nothing: the sky of the corner
  } cases[] = {
      {"a new pet, no save: sky above its head", nullptr, {1447, 500}, std::nullopt},
      {"a new pet, no save: its body", nullptr, {1447, 1200}, white},
      {"level 3: sky above its head", "[data]\ntsei= 200\n[level]\ntlife= 500\n", {1447, 600}, std::nullopt},
      {"level 3: its body", "[data]\ntsei= 200\n[level]\ntlife= 500\n", {1447, 800}, white},
      {"level 7: its body up high", "[data]\ntsei= 700\n[level]\ntlife= 500\n", {1447, 500}, white},
      {"dead: its pale body", "[data]\ntsei= 200\n[level]\ntlife= 0\n", {1447, 1200}, pale},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.save) writeFile(folder.file("morupo.ini"), c.save);
    const qtview::Scale s{2};
    const QImage picture = picker::PetPortrait(folder.path().string()).picture(s).toImage();
    const QPoint px(s.px(c.at.x()) - s.px(picker::PetPortrait::Left),
                    s.px(c.at.y()) - s.px(picker::PetPortrait::Top));
    const QColor sky = picture.pixelColor(0, 0);
    ASSERT_NE(sky, white);
    EXPECT_EQ(picture.pixelColor(px), c.colour.value_or(sky)) << c.what;
  }
}

// Every tile and button lies inside the window and clear of the others, for families of every
// size: a fifth child starts a second row, and the window grows to hold it.
TEST(BigScreenPicker, LaysOutEveryFamilyWithoutOverlaps) {
  application();
  TempFolder save, trash;
  players::Family family(save.path().string());
  int heightOfOneRow = 0;
  for (const char* name : {"", "b", "c", "d", "e", "f", "g", "h", "i"}) {
    if (*name) {
      ASSERT_FALSE(family.add(name));
    }
    picker::PickerWindow w(family, trash.path().string(), 2, std::time(nullptr));
    std::vector<QRect> parts;
    for (auto* b : w.findChildren<QPushButton*>()) parts.push_back(b->geometry());
    const std::size_t children = family.players().size();
    ASSERT_EQ(parts.size(), children + 5);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(w.rect().contains(parts[i])) << children << " children, part " << i;
      for (std::size_t k = 0; k < i; ++k) {
        EXPECT_FALSE(parts[i].intersects(parts[k])) << children << " children, parts " << k << " and " << i;
      }
    }
    if (children == 1) heightOfOneRow = w.height();
    if (children == 5) {
      EXPECT_GT(w.height(), heightOfOneRow) << "a second row";
    }
  }
}

// On a screen where every step fits: the picker at the zoom the last child left, every part of it
// as many times larger.
TEST(BigScreenPicker, TakesTheZoomItIsGiven) {
  application();
  TempFolder save, trash;
  players::Family family(save.path().string());
  ASSERT_FALSE(family.add("Hana"));
  QSize sizeAt[5];
  QRect tileAt[5];
  for (int zoom : {1, 2, 3}) {
    picker::PickerWindow w(family, trash.path().string(), zoom, std::time(nullptr));
    sizeAt[zoom] = w.size();
    tileAt[zoom] = w.findChildren<picker::PickerTile*>().front()->geometry();
    EXPECT_EQ(w.scale().zoom, zoom);
  }
  for (int zoom : {2, 3}) {
    EXPECT_EQ(sizeAt[zoom], sizeAt[1] * zoom) << zoom;
    EXPECT_EQ(tileAt[zoom], QRect(tileAt[1].topLeft() * zoom, tileAt[1].size() * zoom)) << zoom;
  }
}
