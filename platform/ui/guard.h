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

// The application object of both programs: events dispatched by Qt run
// under Guard.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vb
