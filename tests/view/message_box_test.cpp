// The platform's message boxes as the player answers them: the choice box after a failed save
// takes its default with Enter and its way back with Escape.
#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "audio/audio_port.h"
#include "app/qt_platform.h"
#include "test_process.h"

namespace {

using view_tests::application;

QMessageBox* openBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

TEST(ChoiceBox, EnterTakesTheFirstButtonEscapeTheLastAndAClickItsOwn) {
  application();
  platform::AudioPort audio;  // never started: a box needs no sound
  platform::QtPlatform services(audio);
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

}  // namespace
