// The kana display through the real view: switched from a right click on a window's bare surface,
// it shows the readings instead of the texts and gives back the game's own pixels when switched
// off; the game's controls keep their texts throughout, and every reading fits its box.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/qt_platform.h"
#include "audio/audio_port.h"
#include "core/kana_readings.h"
#include "qtview/kana_texts.h"
#include "qtview/light_painter.h"
#include "support/captions.h"
#include "ui/exit.h"
#include "view_fixture.h"
#include "word_breaks.h"

namespace view_tests {
namespace {

class KanaViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->onKana = [this](bool on) { told.push_back(on); };
    dispatcher.run([this] { game->Form1.Image8.click(); });  // the settings window
    QApplication::processEvents();
  }
  qtview::FormWindow& settingsWindow() { return *view->windowOf(game->Form2); }
  QString buttonText(qtview::FormWindow& w, const form::Button& b) {
    return static_cast<QPushButton*>(w.widgetOf(&b))->text();
  }
  std::vector<std::string> modelTexts() {
    std::vector<std::string> texts = testing_support::textsOf(game->Form1);
    for (const std::string& t : testing_support::textsOf(game->Form2)) texts.push_back(t);
    return texts;
  }
  // A label's place in a window's pixels.
  static QRect rectOf(const form::Control& c, const qtview::FormWindow& w) {
    return w.scale().rect(c.left, c.top, c.width, c.height);
  }
  std::vector<bool> told;
};

TEST_F(KanaViewTest, TheSwitchShowsTheReadingsAndGivesBackTheGamesOwnPixels) {
  auto& f = game->Form1;
  const QImage main = grab();
  const QImage settings = settingsWindow().grab().toImage();
  const std::vector<std::string> texts = modelTexts();

  view->setKana(true);
  QApplication::processEvents();
  EXPECT_EQ(buttonText(mainWindow(), f.Command9), QStringLiteral("おわり"));
  EXPECT_EQ(buttonText(settingsWindow(), game->Form2.Command2), QStringLiteral("しょきち"));
  EXPECT_EQ(settingsWindow().windowTitle(), QStringLiteral("せってい"));
  EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("MORUPO"));
  const QImage mainKana = grab();
  const QRect age = rectOf(f.Label5, mainWindow());
  EXPECT_NE(mainKana.copy(age), main.copy(age)) << "年齢 shows its reading";
  const QRect drinks = rectOf(f.Label4, mainWindow());
  EXPECT_EQ(mainKana.copy(drinks), main.copy(drinks)) << "しぼう has no kanji and stays as it is";
  EXPECT_NE(settingsWindow().grab().toImage(), settings);
  EXPECT_EQ(modelTexts(), texts) << "the game's controls keep their own texts";
  EXPECT_EQ(told, std::vector<bool>{true});

  view->setKana(false);
  QApplication::processEvents();
  EXPECT_EQ(buttonText(mainWindow(), f.Command9), QStringLiteral("終 了"));
  EXPECT_EQ(settingsWindow().windowTitle(), QStringLiteral("設定"));
  EXPECT_FALSE(mainWindow().widgetOf(&f.Command9)->testAttribute(Qt::WA_SetFont)) << "the window's font again";
  EXPECT_EQ(grab(), main) << "off, the main window shows exactly the game's own pixels";
  EXPECT_EQ(settingsWindow().grab().toImage(), settings);
  EXPECT_EQ(modelTexts(), texts);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(KanaViewTest, ACaptionChangedInPlayShowsItsReading) {
  auto& f = game->Form1;
  dispatcher.run([&f] { f.Label5.caption = "いのち"; });
  const QRect age = rectOf(f.Label5, mainWindow());
  const QImage asKana = grab().copy(age);
  view->setKana(true);
  dispatcher.run([&f] { f.Label5.caption = "生命"; });
  EXPECT_EQ(grab().copy(age), asKana);
  EXPECT_EQ(f.Label5.caption, "生命");
}

TEST_F(KanaViewTest, ASettingsWindowMadeAnewWhileOnShowsItsReadings) {
  view->setKana(true);
  settingsWindow().close();  // its close box discards it
  QApplication::processEvents();
  ASSERT_FALSE(game->Form2.created);
  dispatcher.run([this] { game->Form1.Image8.click(); });
  QApplication::processEvents();
  EXPECT_EQ(settingsWindow().windowTitle(), QStringLiteral("せってい"));
  EXPECT_EQ(buttonText(settingsWindow(), game->Form2.Command1), QStringLiteral("せってい"));
}

// The game's boxes, through the real platform: their title, text and buttons in their readings
// while the display is on, the game's own words while it is off; the file's name stays as it is.
TEST_F(KanaViewTest, TheBoxesShowTheirReadingsWhileTheDisplayIsOn) {
  audio::AudioPort audio;  // never started: a box needs no sound
  app::QtPlatform boxes(audio);
  boxes.attach(view.get());
  const std::string failure = "ファイル: /tmp/設定/morupo.ini\n理由: ディスクの空きが足りません。";
  const struct {
    bool kana;
    const char* title;
    const char* text;
    const char* firstButton;
  } cases[] = {
      {true, "ほぞんできません", "ファイル: /tmp/設定/morupo.ini\nりゆう: ディスクの あきが たりません。", "もう いちど"},
      {false, "保存できません", "ファイル: /tmp/設定/morupo.ini\n理由: ディスクの空きが足りません。", "もう一度"},
  };
  for (const auto& c : cases) {
    view->setKana(c.kana);
    std::vector<std::string> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !seen.empty()) return;
      // The word joiners that keep a reading's words whole are no part of what it says.
      seen = {box->windowTitle().toStdString(), box->text().remove(QChar(0x2060)).toStdString()};
      for (QAbstractButton* b : box->buttons()) seen.push_back(b->text().toStdString());
      box->buttons().front()->click();
    });
    poll.start(10);
    boxes.askChoice(failure, "保存できません", {"もう一度", "保存しないで終了", "ゲームに戻る"});
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], c.title);
    EXPECT_EQ(seen[1], c.text);
    EXPECT_NE(std::find(seen.begin() + 2, seen.end(), c.firstButton), seen.end()) << c.firstButton;
  }
  boxes.attach(nullptr);
}

// A box wraps its text itself: laid out as its label lays it out, at any width, a reading's lines
// break only between words (a file's name as Qt breaks it); the game's own text is handed over as
// it is.
TEST_F(KanaViewTest, TheBoxesBreakAReadingOnlyBetweenWords) {
  audio::AudioPort audio;
  app::QtPlatform boxes(audio);
  boxes.attach(view.get());
  const std::string failure = "ファイル: /tmp/morupo.ini\n理由: " + ui::saveFailureReason(EACCES);
  for (const bool kana : {true, false}) {
    view->setKana(kana);
    QString text;
    QFont font;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !text.isEmpty()) return;
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      text = label ? label->text() : box->text();
      font = label ? label->font() : box->font();
      box->buttons().front()->click();
    });
    poll.start(10);
    boxes.askChoice(failure, "保存できません", {"もう一度", "保存しないで終了", "ゲームに戻る"});
    ASSERT_FALSE(text.isEmpty());
    if (!kana) {
      EXPECT_EQ(text.toStdString(), failure);
      continue;
    }
    EXPECT_EQ(QString(text).remove(QChar(0x2060)).toStdString(), core::kanaText(failure));
    const qreal kanaWidth = QFontMetricsF(font).horizontalAdvance(u'あ');
    for (const QString& paragraph : text.split(u'\n')) {
      for (int width : {4, 7, 11, 16, 24}) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(width * kanaWidth);
          // A blank that ends a line is where it broke: the line is what comes before it.
          QString part = paragraph.mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
          if (part.endsWith(u' ')) part.chop(1);
          lines << part;
        }
        layout.endLayout();
        const QString words = QString(paragraph).remove(QChar(0x2060));
        EXPECT_TRUE(brokenBetweenWords(words, lines.join(u'\n'), true)) << width << " kana wide";
      }
    }
  }
  boxes.attach(nullptr);
}

// A right press where the window's own surface takes it opens the menu; on a control the press
// goes to the control as before and no menu opens.
TEST_F(KanaViewTest, ARightClickOnTheBareSurfaceOffersTheSwitchAndNowhereElse) {
  auto& f = game->Form1;
  auto& w = game->Form2;
  const struct {
    const char* what;
    bool settings;
    int x, y;  // twips of the window's client area
    bool menu;
  } probes[] = {
      {"the main window's bare surface", false, 2600, 2900, true},
      {"the bar panel, a shape", false, 3800, 1800, true},
      {"the age caption", false, f.Label5.left + 60, f.Label5.top + 60, false},
      {"the booklet", false, f.Image8.left + 120, f.Image8.top + 120, false},
      {"a care button", false, f.Command4.left + 120, f.Command4.top + 120, false},
      {"the play area", false, 600, 600, false},
      {"the answer box", false, f.Text1.left + 120, f.Text1.top + 120, false},
      {"the settings window's bare surface", true, 6000, 200, true},
      {"a caption of the settings window", true, w.Label9.left + 60, w.Label9.top + 60, false},
      {"the button 設定", true, w.Command1.left + 120, w.Command1.top + 120, false},
  };
  for (const auto& p : probes) {
    qtview::FormWindow& window = p.settings ? settingsWindow() : mainWindow();
    const QPoint at(window.scale().px(p.x), window.scale().px(p.y));
    const std::size_t clicksBefore = services.media.size();
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
    QApplication::processEvents();
    QMenu* menu = window.findChild<QMenu*>(QStringLiteral("kanaMenu"));
    EXPECT_EQ(menu && menu->isVisible(), p.menu) << p.what;
    if (!p.menu) {
      // The answer box opens a menu of its own, which would take the next click.
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      continue;
    }
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* entry = menu->actions().front();
    EXPECT_EQ(entry->text(), QStringLiteral("かなで ひょうじ(&K)"));
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked()) << p.what;
    EXPECT_EQ(services.media.size(), clicksBefore) << p.what << ": no sound of a control";
    entry->trigger();
    EXPECT_TRUE(view->kana()) << p.what;
    menu->close();
    QApplication::processEvents();
    view->setKana(false);
  }
  // The care button's press still reached it: its click sound was asked for.
  const std::size_t before = services.media.size();
  QTest::mouseClick(mainWindow().windowHandle(), Qt::RightButton, {},
                    QPoint(mainWindow().scale().px(f.Command4.left + 120), mainWindow().scale().px(f.Command4.top + 120)));
  EXPECT_GT(services.media.size(), before);
}

// Every reading, at 1x and at 4x, fits the box it is drawn in; where it needs a smaller font
// than the game's, the test says how much smaller.
class BigScreenKanaViewTest : public KanaViewTest {
 protected:
  void SetUp() override {
    KanaViewTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
  }
};

TEST_F(BigScreenKanaViewTest, EveryReadingFitsItsBoxAtOneAndFourTimes) {
  view->setKana(true);
  for (int step : {1, 4}) {
    view->setZoom(step);
    QApplication::processEvents();
    for (qtview::FormWindow* window : {&mainWindow(), &settingsWindow()}) {
      const form::Form& form = window->form();
      const qtview::Scale& s = window->scale();
      ASSERT_EQ(s.zoom, step);
      for (const form::LightControl* light : form.lights) {
        if (light->kind() != form::LightKind::Label) continue;
        const auto& l = static_cast<const form::Label&>(*light);
        const std::string reading = core::kanaText(l.caption);
        if (reading == l.caption) continue;
        const QRect room = qtview::captionRect(view->paintCache(), l, s);
        const QFont font = qtview::toQFont(l.font, form.font, s);
        const int flags = (l.align == form::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignTop | Qt::TextWordWrap;
        const QString text = QString::fromStdString(reading);
        const qtview::FittedText fitted = qtview::fitFromTop(font, text, room.size(), flags);
        const QRect needed = QFontMetrics(fitted.font)
                                 .boundingRect(QRect(QPoint(), room.size()),
                                               flags & ~Qt::TextWordWrap, fitted.lines);
        EXPECT_LE(needed.width(), room.width()) << l.caption << " at " << step << "x";
        // Only a reading of one line in the game's own font, as tall as the game's own caption
        // there, may be taller than its room (the heading 育て方's line is, in its frame).
        const bool asTheGamesLine = fitted.font.pixelSize() == font.pixelSize() &&
                                    !fitted.lines.contains(u'\n') &&
                                    needed.height() <= std::ceil(QFontMetricsF(font).height());
        if (!asTheGamesLine) {
          EXPECT_LE(needed.height() + fitted.drop, room.height())
              << l.caption << " at " << step << "x";
        }
        if (fitted.font != font) {
          std::cout << step << "x " << l.caption << " → " << reading << ": " << fitted.font.pixelSize()
                    << " of " << font.pixelSize() << " px\n";
        }
      }
      for (const form::Control* c : form.windowed) {
        auto* b = dynamic_cast<const form::Button*>(c);
        if (!b || core::kanaText(b->caption) == b->caption) continue;
        auto* widget = static_cast<QPushButton*>(window->widgetOf(b));
        QStyleOptionButton option;
        option.initFrom(widget);
        const QRect room = widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
        EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(widget->text()), room.width())
            << b->caption << " at " << step << "x";
        if (widget->testAttribute(Qt::WA_SetFont)) {
          std::cout << step << "x " << b->caption << " → " << widget->text().toStdString() << ": "
                    << widget->font().pixelSize() << " of " << window->font().pixelSize() << " px\n";
        }
      }
    }
  }
}

}  // namespace
}  // namespace view_tests
