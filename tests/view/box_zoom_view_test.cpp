// Every message box of the game at 1x to 4x: at zoom z a box is the 1x box made z times larger,
// within a few pixels, its text, margins, buttons and icon alike, and with its lines broken where
// they break at 1x. The main window's boxes carry the texts the game's own handlers ask with (the
// exit, the hunger box), also in the kana display; the picker's carry its questions and its word
// on a refused name.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/qt_platform.h"
#include "audio/audio_port.h"
#include "qtview/message_boxes.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

class BigScreenBoxZoom : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
    boxes.attach(view.get());
  }
  void TearDown() override {
    boxes.attach(nullptr);
    ViewTest::TearDown();
  }
  // The size of the box that `ask` opens, once it shows; it is answered with its last button.
  static QSize sizeOfTheBoxOf(const std::function<void()>& ask) {
    QSize size;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !size.isEmpty() || !box->isVisible()) return;
      QApplication::processEvents();  // what the box asks of its layout once it shows
      size = box->size();
      box->buttons().back()->click();
    });
    poll.start(10);
    ask();
    return size;
  }
  // The text and title the game's handler asks with, as the game asks them.
  testing_support::FakePlatform::Box askedBy(const std::function<void(core::Game&)>& handler) {
    services.answers.push_back(core::Platform::Answer::No);
    dispatcher.run([&] { handler(*game); });
    return services.boxes.back();
  }

  audio::AudioPort audio;  // never started: a box needs no sound
  app::QtPlatform boxes{audio};
};

TEST_F(BigScreenBoxZoom, EveryBoxIsThe1xBoxMadeLarger) {
  const auto exit = askedBy([](core::Game& g) { g.Form1.Command9.click(); });
  const auto hunger = askedBy([](core::Game& g) { g.Form1.Command5.click(); });
  ASSERT_EQ(exit.title, "終了の確認");
  ASSERT_EQ(hunger.title, "はらへった");
  QWidget* over = &mainWindow();
  const std::vector<std::string> failureButtons{"もう一度", "保存しないで終了", "ゲームに戻る"};
  const struct {
    const char* what;
    bool kana;
    std::function<void()> ask;
  } cases[] = {
      {"the exit", false, [&] { boxes.askYesNo(exit.text, exit.title); }},
      {"the exit in kana", true, [&] { boxes.askYesNo(exit.text, exit.title); }},
      {"the hunger box", false, [&] { boxes.showMessage(hunger.text, hunger.title); }},
      {"the hunger box in kana", true, [&] { boxes.showMessage(hunger.text, hunger.title); }},
      {"a failed save", false,
       [&] {
         boxes.askChoice(
             "ペットのデータを保存できませんでした。\n\nファイル: /home/hanako/.local/"
             "share/morupo/morupo.ini\n理由: ディスクが いっぱいです。\n\n"
             "「保存しないで終了」: 前に保存したところまでのデータで終わります。",
             "保存できません", failureButtons);
       }},
      {"the picker's removal", false,
       [&] {
         qtview::askYesNoBox(over, mainWindow().scale().zoom,
                             QStringLiteral("「はなこ」を けしますか？\nフォルダは ごみばこに "
                                            "うつします。なくなりは しません。"),
                             QStringLiteral("けす"));
       }},
      {"the picker's word on a name", false,
       [&] {
         qtview::showMessageBox(over, mainWindow().scale().zoom,
                                QStringLiteral("その なまえの こは もう います。"),
                                QStringLiteral("なまえを かえる"));
       }},
  };
  for (const auto& c : cases) {
    view->setKana(c.kana);
    std::vector<QSize> sizes;
    for (int zoom = 1; zoom <= 4; ++zoom) {
      view->setZoom(zoom);
      ASSERT_EQ(view->zoom(), zoom);
      sizes.push_back(sizeOfTheBoxOf(c.ask));
      ASSERT_FALSE(sizes.back().isEmpty()) << c.what << " at " << zoom << "x: no box";
      const QSize expected = sizes.front() * zoom;
      // A few pixels for the rounding of fonts and of each margin.
      const int slack = 2 * zoom;
      EXPECT_LE(std::abs(sizes.back().width() - expected.width()), slack)
          << c.what << " at " << zoom << "x: " << sizes.back().width() << " wide, at 1x "
          << sizes.front().width();
      EXPECT_LE(std::abs(sizes.back().height() - expected.height()), slack)
          << c.what << " at " << zoom << "x: " << sizes.back().height() << " high, at 1x "
          << sizes.front().height();
    }
    std::string row = c.what;
    for (const QSize& s : sizes) {
      row += " | " + std::to_string(s.width()) + " × " + std::to_string(s.height());
    }
    std::printf("%s\n", row.c_str());
  }
}

}  // namespace
}  // namespace view_tests
