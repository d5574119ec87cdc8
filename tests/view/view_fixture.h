#pragma once
#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "qtview/dispatcher.h"
#include "qtview/form_window.h"
#include "qtview/look.h"
#include "qtview/view.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "test_process.h"
#include "ui/game_setup.h"

namespace view_tests {

// A started game shown through the real Qt view, on the offscreen platform.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    folder = programFolder.path();
    services.folder = folder.string();
    game = ui::createGame(services);
    view = std::make_unique<qtview::View>(std::vector<form::Form*>{&game->Form1, &game->Form2},
                                            dispatcher, qtview::Scale{});
    dispatcher.run([this] { game->Form1.onLoad(); });
  }
  // A window the game has discarded waits for its deletion: it goes before the view it belongs to,
  // and nothing of the test is left to be the next one's active window.
  void TearDown() override {
    settle();
    view.reset();
    settle();
  }

  qtview::FormWindow& mainWindow() { return *view->windowOf(game->Form1); }
  QImage grab() { return mainWindow().grab().toImage(); }
  // A pixel of the main window's client area at a point given in twips of the play area.
  static QPoint inPlayArea(int x, int y) { return {(120 + 30 + x) / 15, (120 + 30 + y) / 15}; }

  testing_support::TempFolder programFolder;
  std::filesystem::path folder;
  testing_support::FakePlatform services;
  std::unique_ptr<core::Game> game;
  qtview::Dispatcher dispatcher;
  std::unique_ptr<qtview::View> view;
};

inline QColor rgbOf(form::Colour c) { return {form::redOf(c), form::greenOf(c), form::blueOf(c)}; }

}  // namespace view_tests
