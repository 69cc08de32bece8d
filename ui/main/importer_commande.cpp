// The Import command of the File menu: a GEDCOM file or an exchange file
// read into a new base beside it, which is then opened.
#include "base/base_file.h"
#include "base/chemins.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/chart_geometry.h"
#include "common/edition_base.h"
#include "common/message.h"
#include "exchange/gedcom/importer_gedcom.h"
#include "exchange/tvr/importer_tvr.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

void MDIForm1::MnuImporter_Executer() {
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours) Valider_FicheEnCours();
  if (BaseOuverte == "1" && !Fermer_BaseOuverte()) return;
  const std::string ancienBase = CheminBase, ancienJournal = CheminJournal, ancienExport = CheminExport,
                    ancienGedcom = CheminGedcom, ancienNom = NomBase;
  // Cancelled, refused or answered No: the base that was open goes on as
  // after a save.
  auto reprendre = [&] {
    CheminBase = ancienBase;
    CheminJournal = ancienJournal;
    CheminExport = ancienExport;
    CheminGedcom = ancienGedcom;
    NomBase = ancienNom;
    Reprendre_BasePrecedente();
  };

  std::string fichier;
  if (!FichierDemande.empty()) {
    fichier = FichierDemande;
    FichierDemande.clear();
    vb::DoEvents();
  } else {
    vb::FileDialogRequest demande;
    demande.title = Lire_Message(539);
    demande.filter = "Export (*.ged;*.tvr)|*.ged;*.tvr|Export GEDCOM (*.ged) |*.ged|Export Telvora (*.tvr) |*.tvr|";
    demande.defaultExt = "ged";
    demande.fileMustExist = true;
    demande.overwritePrompt = false;
    fichier = vb::Messages().GetOpenFileName(demande);
  }
  if (fichier.empty()) {
    reprendre();
    return;
  }
  // Any file but a GEDCOM file is read as an exchange file.
  const bool gedcom = vb::LCase(vb::Right(fichier, 3)) == "ged";
  const std::string base = Chemin_Derive(fichier, Extensions_Base(EditionCourante()).base);
  // The base there is replaced only once the new one is complete.
  if (vb::FileExists(base) &&
      vb::MsgBox(Lire_Message(537) + base + "?", vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2,
                 Lire_Message(538)) != vb::vbYes) {
    reprendre();
    return;
  }
  // The windows go while the paths are still those of the base they belong to.
  Decharger_AutresFenetres();
  NomFichier = fichier;
  NomBase = NomBase_Choisi(fichier);
  Deriver_Chemins(base);
  // The file read is the one chosen, whatever the case of its extension.
  if (gedcom) CheminGedcom = fichier;
  else CheminExport = fichier;

  {
    vb::Hourglass sablier;
    BaseModifiee.clear();
    L_Accueil.SetVisible(false);
    CadreGénéral.SetVisible(false);
    TxAccueil.SetVisible(false);
    Decharger_AutresFenetres();
    PersonneAffichee = 0;
    SetCaption(CheminBase);
    if (!(gedcom ? Importer_Gedcom() : Importer_FichierExport())) {
      // The import said why. The base that was open is read again whole:
      // the import had begun a base of its own in memory.
      CheminBase = ancienBase;
      CheminJournal = ancienJournal;
      CheminExport = ancienExport;
      CheminGedcom = ancienGedcom;
      if (!ancienBase.empty() && vb::FileExists(ancienBase) && Ouvrir_Choisi(ancienBase, ancienNom)) {
        if (Afficher_Famille) Afficher_Famille();
        return;
      }
      CheminBase.clear();
      CheminJournal.clear();
      NomBase = ancienNom;
      SetCaption(vb::AppTitle());
      Appliquer_EtatMenus(false);
      L_Accueil.SetVisible(true);
      return;
    }
    if (gedcom) TypePresentation = 2;
    GenerationsAscendantes = 4;
    GenerationsDescendantes = 2;
    Preparer_BaseOuverte();
  }
  Mnu("MnuTelvora97").SetVisible(false);
  BaseOuverte = "1";
  MnuEnregistrer_Click();
  Vider_HistoriqueGraphique();
  RangPersonneAffichee = Chercher_RangPersonne(PersonneAffichee);
  DonneesModifiees = "1";
  if (Afficher_Famille) Afficher_Famille();
}
