// The program as a user sees it when a long job meets a closed window or an
// output that fails, for looking at under Xvfb: started on a GEDCOM file
// (imported into a new base beside it), the tree viewer opened on every
// person and its paged chart printed; while the chart is laid out the
// viewer's close box is pressed. Then the family sheet of the first person
// is printed to a PDF file in `dossier_refuse` (a folder that cannot be
// written), then in `dossier_bon`. The screen is saved at each step as
// <prefix>-<n>.png; what the frame and the windows show is written on the
// terminal.
// Usage: taches_look <file.ged> <dossier_refuse> <dossier_bon> <prefix>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/demarrage.h"
#include "base/base_file.h"
#include "base/chemins.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/messages.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/qt_messages.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/reports/frm_impression.h"
#include "ui/reports/frm_printer.h"
#include "ui/search/resultats.h"

namespace {

std::string prefixe;
int capture = 0;

void Capturer(const char* quoi) {
  const std::string fichier = prefixe + "-" + std::to_string(++capture) + ".png";
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(fichier));
  std::printf("%s: %s | cadre %s \"%s\" \"%s\" \"%s\"\n", fichier.c_str(), quoi, vb::Jobs().Visible() ? "visible" : "caché",
              vb::Jobs().Title().c_str(), vb::Jobs().Line1().c_str(), vb::Jobs().Line2().c_str());
  std::fflush(stdout);
}

// The real message boxes, shown a moment and captured, then answered; the
// save questions answered from the script.
class Utilisateur : public vb::QtMessageService {
 public:
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
    std::printf("message: %s\n", prompt.c_str());
    QTimer::singleShot(800, [] {
      Capturer("message");
      if (QWidget* w = QApplication::activeModalWidget())
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
          if (m->defaultButton()) m->defaultButton()->click();
          else m->close();
        }
    });
    return QtMessageService::MsgBox(prompt, buttons, title);
  }
  std::string GetSaveFileName(const vb::FileDialogRequest&) override {
    std::printf("fichier: %s\n", fichier.c_str());
    return fichier;
  }
  std::string fichier;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: taches_look <file.ged> <dossier_refuse> <dossier_bon> <prefix>\n");
    return 2;
  }
  Installer_Edition(Edition::Telvora2001);
  vb::GuardedApplication app(argc, argv);
  const std::string ged = argv[1], refuse = argv[2], bon = argv[3];
  prefixe = argv[4];
  Utilisateur messages;
  vb::SetMessageService(&messages);
  vb::Jobs().SetEventPump([] { QCoreApplication::processEvents(); });
  Enregistrer_Fenetres();
  LigneCommande = ged;
  MDIForm1 principale;
  messages.SetParent(principale.window());
  vb::Instance<FrmDébut> graphique;
  Brancher_FenetrePrincipale(principale, graphique);
  principale.Load();
  principale.Show();

  QTimer::singleShot(1000, [&] {
    std::string ensemble;
    for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) ensemble += Coder_NumeroListe(n);
    recherche::Ouvrir_Arbre(ensemble, "D");
    auto* visu = static_cast<FrmParentéVisu*>(vb::FindForm("FrmParentéVisu"));
    if (!visu) return app.quit();
    Capturer("visionneuse ouverte");
    messages.fichier = vb::JoinPath(bon, "graphe.pdf");
    // During the chart: a look at the frame, then the close box.
    int tours = 0;
    vb::Jobs().SetEventPump([&tours, visu] {
      QCoreApplication::processEvents();
      if (++tours != 40) return;
      Capturer("graphe en cours");
      QCloseEvent fermeture;
      QCoreApplication::sendEvent(visu->window(), &fermeture);
      Capturer("visionneuse fermée pendant le graphe");
    });
    vb::ModalHook options("FrmPrinter", [](vb::Form& w) { static_cast<FrmPrinter&>(w).MnuValider.Choose(); });
    vb::Guard([&] { visu->Toolbar1_ButtonMenuClick(visu->Toolbar1.Buttons(3).Menu(1)); });
    vb::Jobs().SetEventPump([] { QCoreApplication::processEvents(); });
    std::printf("après le graphe: tours %d, fenêtre %s, %s\n", tours,
                vb::FindForm("FrmParentéVisu") ? "ouverte" : "fermée",
                vb::FileExists(vb::JoinPath(DossierTravail, NomBase + ".tvp")) ? "liste laissée" : "pas de liste");
    QTimer::singleShot(500, [&] {
      Capturer("après le graphe");
      // The family sheet, to the folder that cannot be written, then to a good one.
      for (const std::string& dossier : {refuse, bon}) {
        PersonneAffichee = 1;
        principale.Mnu("MnuImprimer").Choose();
        auto* f = static_cast<FrmImpression*>(vb::FindForm("FrmImpression"));
        if (!f) break;
        f->OptTypeImp(1).SetValue(true);
        f->OptImpression(1).SetValue(true);
        f->OptType(0).SetValue(true);
        messages.fichier = vb::JoinPath(dossier, "famille.pdf");
        f->MnuImprimer.SetValue(true);
        std::printf("fiche vers %s: %s, cadre %s\n", dossier.c_str(),
                    vb::FileExists(messages.fichier) ? "écrite" : "pas de fichier",
                    vb::Jobs().Visible() ? "visible" : "caché");
      }
      QTimer::singleShot(500, [&] {
        Capturer("fin");
        app.quit();
      });
    });
  });
  const int resultat = app.exec();
  vb::Jobs().SetEventPump(nullptr);
  vb::SetMessageService(nullptr);
  return resultat;
}
