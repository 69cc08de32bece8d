#include "app/program.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>

#include "app/demarrage.h"
#include "platform/cp1252.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/qt_desktop.h"
#include "platform/ui/qt_messages.h"
#include "platform/web_engine_setup.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/ressources.h"

int RunProgram(int argc, char** argv, Edition edition) {
  Installer_Edition(edition);
  vb::PrepareWebEngine(false);
  vb::GuardedApplication app(argc, argv);
  const char* title = EditionCourante().Banniere();
  QApplication::setApplicationName(Q(title));
  QApplication::setApplicationVersion(QStringLiteral(TELVORA_VERSION));
  QApplication::setWindowIcon(textes::Image_Ressource(textes::GenreRessource::Icon, 1));

  vb::InstallFrenchQtTexts();
  vb::QtMessageService messages;
  vb::SetMessageService(&messages);
  vb::QtClipboard clipboard;
  vb::SetClipboardService(&clipboard);
  vb::QtDesktopService bureau;
  vb::SetDesktopService(&bureau);
  vb::Jobs().SetEventPump([] { QCoreApplication::processEvents(); });
  Enregistrer_Fenetres();

  // Both editions run the one start-up over their own record layer. The
  // command line is one path, taken whole.
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  LigneCommande = S(arguments.join(QLatin1Char(' ')));
  MDIForm1 principale;
  messages.SetParent(principale.window());
  // The family chart: the child window over the client area, the displayed
  // person's family drawn whenever a base opens.
  vb::Instance<FrmDébut> graphique;
  Brancher_FenetrePrincipale(principale, graphique);
  // Loading the main window is the start-up: the settings, the catalogue
  // and the base named on the command line.
  principale.Load();
  principale.Show();
  const int result = app.exec();
  vb::Jobs().SetEventPump(nullptr);
  vb::SetDesktopService(nullptr);
  vb::SetClipboardService(nullptr);
  vb::SetMessageService(nullptr);
  return result;
}
