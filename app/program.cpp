#include "app/program.h"

#include <QMainWindow>
#include <QMdiArea>

#include "base/settings_general.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/guard.h"
#include "platform/ui/qt_messages.h"

int RunProgram(int argc, char** argv, Edition edition) {
  vb::GuardedApplication app(argc, argv);
  const char* title = edition == Edition::Telvora2001 ? "Telvora 2001" : "Telvora 99";
  vb::SetAppTitle(title);
  QApplication::setApplicationName(Q(title));

  vb::QtMessageService messages;
  vb::SetMessageService(&messages);

  // The settings come first: they open the catalogue of the language.
  const bool reglages = edition == Edition::Telvora2001;
  if (reglages) {
    Lire_Reglages();
    Verifier_DossierTravail();
  }

  QMainWindow window;
  window.setWindowTitle(Q(title));
  window.setCentralWidget(new QMdiArea(&window));
  window.resize(1024, 720);
  messages.SetParent(&window);
  window.show();
  int result = app.exec();
  if (reglages) Sauver_Reglages();
  vb::SetMessageService(nullptr);
  return result;
}
