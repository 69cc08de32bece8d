// Fichier > Nouveau: a new, empty base in a file the user names, open and
// ready for its first person.
#include "base/base_file.h"
#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

void MDIForm1::MnuNouveau_Click() {
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  if (BaseOuverte == "1" && !Fermer_BaseOuverte()) return;
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(542);
  demande.filter = Filtre_Bases();
  demande.defaultExt = Extension_Dialogue();
  demande.initialFolder = Dossier_Bases();
  demande.overwritePrompt = true;
  const std::string fichier = vb::Messages().GetSaveFileName(demande);
  if (fichier.empty() || Refuser_BaseAutreEdition(fichier)) {
    // Cancelled: the base that was open goes on as after a save.
    Reprendre_BasePrecedente();
    return;
  }
  // The windows go while the paths are still those of the base they belong to.
  Decharger_AutresFenetres();
  NomFichier = fichier;
  NomBase = NomBase_Choisi(fichier);
  Deriver_Chemins(fichier);
  L_Accueil.SetVisible(false);
  CadreGénéral.SetVisible(false);
  TxAccueil.SetVisible(false);
  Decharger_AutresFenetres();
  NbPersonnesTriees = 0;
  NumeroMaxPersonne = 0;
  PersonneAffichee = 0;
  RangPersonneAffichee = 0;
  BaseModifiee = "";
  FichierBase().Close();
  if (!Nouvelle_Base()) {
    // The file could not be made (its message is shown): no base is open.
    FichierBase().Close();
    BaseOuverte.clear();
    CheminBase.clear();
    CheminJournal.clear();
    CheminExport.clear();
    Appliquer_EtatMenus(false);
    return;
  }
  BaseOuverte = "1";
  // The backup and restore items keep the state they had.
  const bool sauvegarde = Mnu("MnuSauvegarde").Enabled(), restauration = Mnu("MnuRestauration").Enabled();
  Preparer_BaseOuverte();
  Mnu("MnuSauvegarde").SetEnabled(sauvegarde);
  Mnu("MnuRestauration").SetEnabled(restauration);
  NombreCasesUtilisees = 0;
  GenerationsAscendantes = 4;
  GenerationsDescendantes = 2;
  if (FrmDébut* g = Graphique()) g->Calculer_Cases();
  Vider_HistoriqueGraphique();
  NomImage.clear();
  Charger_ImageFond("");
  if (Afficher_Famille) Afficher_Famille();
  // The person window comes up on a new person.
  PersonneCourante = 0;
  if (vb::Form* fiche = vb::DefaultForm("FrmMisajour")) {
    if (ActiveChild() == fiche) fiche->ZOrder(1);
    vb::BringForward(fiche);
  }
  SetCaption(CheminBase);
}
