/*
 * Ties modules together through hooks, so that lower layers can reach the windows and the running
 * state without including them. The edition comes first and selects the record layer and the
 * reorganisation that goes with it; window registration and the main window's callbacks follow.
 * Most hooks are small lambdas that read shared globals such as NomBase or DonneesModifiees when
 * they fire, not when they are installed.
 */
#include "app/demarrage.h"

#include <QTimer>

#include "base/chemins.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_general.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/reorganisation_tvd.h"
#include "maintenance/reorganisation.h"
#include "maintenance/unite_ecriture.h"
#include "platform/draw/printer.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/documents/frm_des_image.h"
#include "ui/documents/web/frm_ole.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/genealogy/frm_asc_desc.h"
#include "ui/genealogy/frm_branche.h"
#include "ui/genealogy/frm_parente_asc.h"
#include "ui/genealogy/frm_rech_ascendant.h"
#include "ui/keywords/fenetres_mots_cles.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/minuterie.h"
#include "ui/maintenance/frm_controle.h"
#include "ui/maintenance/frm_fusion.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/fenetres_choix.h"
#include "ui/reports/frm_impression.h"
#include "ui/reports/frm_previsualisation.h"
#include "ui/search/fenetres_recherche.h"
#include "ui/settings/frm_parametre.h"
#include "ui/statistics/frm_anniv.h"
#include "ui/statistics/frm_calendrier.h"
#include "ui/statistics/frm_stats.h"

// The record layer and the reorganisation are switched as a pair, so both work on the same base
// format. Any edition other than Telvora99 gets the Tv2 pair.
void Installer_Edition(Edition edition) {
  Choisir_Edition(edition);
  if (edition == Edition::Telvora99) {
    InstallRecordLayer(&legacy::Tvd_RecordLayer());
    R_REORG::Installer_EditionReorg(&legacy::EditionReorgTvd());
  } else {
    InstallRecordLayer(&Tv2RecordLayer());
    R_REORG::Installer_EditionReorg(&R_REORG::EditionReorgTv2());
  }
  // Reads the current edition, so it has to come after Choisir_Edition.
  vb::SetAppTitle(EditionCourante().Banniere());
}

void Enregistrer_Fenetres() {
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
  // The PDF printer's file dialog opens where the outputs' dialogs do.
  vb::SetPdfDialogStart([](vb::FileDialogRequest& demande) {
    // Read each time the dialog opens, so a work folder changed after start-up is followed.
    demande.initialFolder = DossierTravail;
    // With NomBase "Famille" the dialog proposes "Famille.pdf"; with no base name the request
    // keeps the file name it came with.
    if (!NomBase.empty()) demande.fileName = NomBase + ".pdf";
  });
}

// The callbacks keep both arguments by reference, so the two objects must outlive them and any
// drawing still queued.
void Brancher_FenetrePrincipale(MDIForm1& principale, vb::Instance<FrmDébut>& graphique) {
  RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
  principale.Numeroter_DeCujusDemandes = [] { Numeroter_DeCujusDemandes(); };
  Installer_FrmMisajour();
  // Drawn from the event loop, once the main window is on the screen.
  principale.Afficher_Famille = [&principale, &graphique] {
    QTimer::singleShot(0, [&principale, &graphique] {
      // The timer runs this after the requester has returned, so a try block around
      // Afficher_Famille there would not catch an error raised here.
      vb::Guard([&] {
        // Fetched when the drawing runs, not when it is requested, since the chart may have been
        // unloaded in between.
        FrmDébut& f = graphique.Get();
        f.Show();
        principale.Placer_FrmDebut();
        f.Afficher_Famille();
        // Tested after the drawing, so a "2" set while the family is drawn also counts.
        if (DonneesModifiees == "2") f.Rafraichir_Affichage();
      });
    });
  };
}
