// No run-time error leaves an event handler into Qt: the dispatch catches it,
// shows it in a message box, and the program goes on.
#pragma once

#include <QApplication>
#include <functional>

namespace vb {

// Runs `handler`; a run-time error or any other exception that escapes it is
// shown to the user ("Erreur d'exécution n : description"). Returns false
// when something escaped.
bool Guard(const std::function<void()>& handler);
// How many of the program's handlers are running (a handler that turns the
// event loop runs the next ones inside it).
int HandlersRunning();
// Runs `deletion` at the outermost turn of the event loop: when no handler
// runs, no long job yields and no job is in progress (a window unloaded by
// its own handler, or during a job, stays until then).
void DeleteWhenIdle(std::function<void()> deletion);
// Runs the deletions that are due now (the event loop runs them by itself).
void RunIdleDeletions();

// The application object of both programs: events dispatched by Qt run
// under Guard.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vb
