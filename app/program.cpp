#include "app/program.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "platform/cp1252.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/ui/guard.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/qt_desktop.h"
#include "platform/ui/qt_messages.h"
#include "platform/web_engine_setup.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "ui/documents/frm_des_image.h"
#include "ui/documents/web/frm_ole.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/genealogy/frm_asc_desc.h"
#include "ui/genealogy/frm_branche.h"
#include "ui/genealogy/frm_parente_asc.h"
#include "ui/genealogy/frm_rech_ascendant.h"
#include "ui/main/frm_debut.h"
#include "maintenance/unite_ecriture.h"
#include "ui/maintenance/frm_controle.h"
#include "ui/maintenance/frm_fusion.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/minuterie.h"
#include "ui/keywords/fenetres_mots_cles.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/fenetres_choix.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "ui/reports/frm_impression.h"
#include "ui/reports/frm_previsualisation.h"
#include "ui/search/fenetres_recherche.h"
#include "ui/settings/frm_parametre.h"
#include "ui/statistics/frm_anniv.h"
#include "ui/statistics/frm_stats.h"
#include "ui/statistics/frm_calendrier.h"
#include "ui/texts/ressources.h"

int RunProgram(int argc, char** argv, Edition edition) {
  Choisir_Edition(edition);
  vb::PrepareWebEngine(false);
  vb::GuardedApplication app(argc, argv);
  const char* title = EditionCourante().Banniere();
  vb::SetAppTitle(title);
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
  Enregistrer_FenetresChoix();
  Enregistrer_FenetresMotsCles();
  Enregistrer_FenetresEvenements();
  Enregistrer_FenetresDocuments();
  Enregistrer_FenetresRecherche();
  Enregistrer_FenetresAscDesc();
  Enregistrer_FenetresBranche();
  Enregistrer_FenetreRechAscendant();
  Enregistrer_FenetreParenteAsc();
  Enregistrer_FenetreParenteVisu();
  Enregistrer_FenetreWeb();
  Enregistrer_FenetreExporter();
  Enregistrer_FenetreImpression();
  Enregistrer_FenetrePrevisualisation();
  Enregistrer_FenetreParametre();
  Enregistrer_FenetreCalendrier();
  Enregistrer_FenetreAnniv();
  Enregistrer_FenetreStats();
  Enregistrer_FenetreFusion();
  Enregistrer_FenetreControle();
  EcritureBase_EnCours = [] { return Unite_EnCours(); };
  Installer_RapportsHtml();
  Installer_VoiesRtf();

  // Both editions run the one start-up over the record layer their main()
  // installed. The command line is one path, taken whole.
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  LigneCommande = S(arguments.join(QLatin1Char(' ')));
  MDIForm1 principale;
  messages.SetParent(principale.window());
  // The family chart: the child window over the client area, the displayed
  // person's family drawn whenever a base opens.
  vb::Instance<FrmDébut> graphique;
  RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
  principale.Numeroter_DeCujusDemandes = [] { Numeroter_DeCujusDemandes(); };
  Installer_FrmMisajour();
  // Drawn from the event loop, once the main window is on the screen.
  principale.Afficher_Famille = [&] {
    QTimer::singleShot(0, [&] {
      vb::Guard([&] {
        FrmDébut& f = graphique.Get();
        f.Show();
        principale.Placer_FrmDebut();
        f.Afficher_Famille();
        if (DonneesModifiees == "2") f.Rafraichir_Affichage();
      });
    });
  };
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
