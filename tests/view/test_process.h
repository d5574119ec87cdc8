#pragma once
#include <QApplication>
#include <chrono>

// What every test of the view binary shares, run one by one or all in one process: one
// application, made the same way whichever test comes first; nothing of a test left for the next
// (a window the game discarded still waiting for its deletion would be the next test's active
// window); and a time limit, so that a test left waiting on a modal box or an event loop fails
// instead of hanging.
namespace view_tests {

// The one application of the process, made on first use, with the game's font substitutions.
QApplication& application();

// Deletes what waits for its deletion and runs what is posted, so that no widget of a test, or of
// the part of a test just done, is still about afterwards. Does nothing before the application.
void settle();

// How long any one test of the binary may take. The slowest takes about 2 s alone (a timer
// retimed, waited out in real time); CTest's time limit of each test is twice this one, so that
// the limit here speaks first, with the test's name.
inline constexpr std::chrono::seconds TestTimeLimit{30};

// What the time limit does once a test has run past it, in the GUI thread: the test fails, and
// every modal box and popup open is closed, so that the event loop it waits in returns.
void endAnOverlongWait(const char* test);

}  // namespace view_tests
