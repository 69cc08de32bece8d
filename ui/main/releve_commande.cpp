#include "ui/main/releve_commande.h"

#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/chart_geometry.h"
#include "common/edition_base.h"
#include "common/message.h"
#include "exchange/registers/importer_ascendance.h"
#include "exchange/registers/importer_bapteme.h"
#include "exchange/registers/importer_mariage.h"
#include "exchange/registers/importer_sepulture.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/principale_base.h"
#include "ui/main/r_affich.h"

namespace {

constexpr int32_t kMsgChoix = 539, kMsgRemplacer = 537, kMsgTitreRemplacer = 538, kMsgIntrouvable = 700,
                  kMsgSansExtension = 2980, kMsgDossier = 2990;

// The items of the Relevé menu and the import each one runs; an item of
// the menu that is not listed waits for its import.
struct CommandeReleve {
  const char* menu;
  bool (*importer)();
};
constexpr CommandeReleve kReleves[] = {
    {"MnuRelevéMariage", Importer_Mariage},
    {"MnuBaptème", Importer_Baptême},
    {"MnuSépulture", Importer_Sépulture},
    {"MnuRelevéAscendance", Importer_Ascendance},
};

// The paths of the base that was open, given back when the command stops
// before the import.
struct CheminsBase {
  std::string base, journal, exportation, gedcom, nom;
  static CheminsBase Actuels() { return {CheminBase, CheminJournal, CheminExport, CheminGedcom, NomBase}; }
  void Remettre() const {
    CheminBase = base;
    CheminJournal = journal;
    CheminExport = exportation;
    CheminGedcom = gedcom;
    NomBase = nom;
  }
};

// Whether a base can be made in the folder of `chemin`: a work file is
// written there and deleted.
bool Dossier_Utilisable(const std::string& chemin) {
  const std::string essai = chemin + ".import";
  try {
    vb::TextWriter f;
    f.Open(essai);
    f.Close();
    vb::Kill(essai);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The import gave no base: the one open before comes back, shown as when
// it is opened; without one the window goes back to its welcome state.
void Rouvrir_Precedente(MDIForm1& f, const CheminsBase& ancien) {
  ancien.Remettre();
  if (!ancien.base.empty() && vb::FileExists(ancien.base) && Ouvrir_Base()) {
    Vider_HistoriqueGraphique();
    Preparer_FenetreBase(f);
    RangPersonneAffichee = Chercher_RangPersonne(PersonneAffichee);
    DonneesModifiees = "1";
    if (f.Afficher_Famille) f.Afficher_Famille();
    return;
  }
  CheminBase.clear();
  CheminJournal.clear();
  CheminExport.clear();
  CheminGedcom.clear();
  BaseOuverte.clear();
  f.SetCaption(vb::AppTitle());
  f.Appliquer_EtatMenus(false);
  f.L_Accueil.SetVisible(true);
}

}  // namespace

void Executer_Releve(MDIForm1& f, const std::function<bool()>& importer) {
  if (f.Refuser_PendantTravail()) return;
  // A person whose save failed stays in its window: nothing is closed.
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  if (BaseOuverte == "1" && !MDIForm1::Fermer_BaseOuverte()) return;
  const CheminsBase ancien = CheminsBase::Actuels();
  // Stopped before the import: the base that was open goes on as after a save.
  const auto reprendre = [&ancien] {
    ancien.Remettre();
    if (!CheminBase.empty()) Ouverture::Rouvrir_FichierBase();
  };

  std::string fichier;
  if (!f.FichierDemande.empty()) {
    fichier = f.FichierDemande;
    f.FichierDemande.clear();
    vb::DoEvents();
  } else {
    vb::FileDialogRequest demande;
    demande.title = Lire_Message(kMsgChoix);
    demande.filter = "Texte (*.txt, *.csv)|*.txt;*.csv";
    demande.defaultExt = "txt";
    demande.fileMustExist = true;
    demande.overwritePrompt = false;
    fichier = vb::Messages().GetOpenFileName(demande);
  }
  if (fichier.empty()) {
    reprendre();
    return;
  }
  if (!vb::FileExists(fichier)) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgIntrouvable), fichier), vb::vbOKOnly);
    reprendre();
    return;
  }
  // The stem: the path up to the first "." of the file's name.
  const std::string nom = Nom_Fichier(fichier);
  const size_t point = nom.find('.');
  if (point == std::string::npos) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgSansExtension), fichier), vb::vbOKOnly | vb::vbExclamation);
    reprendre();
    return;
  }
  const std::string souche = fichier.substr(0, fichier.size() - nom.size() + point + 1);
  const ExtensionsBase extensions = Extensions_Base(EditionCourante());
  const std::string base = souche + extensions.base;
  // The base there is replaced only once the new one is complete.
  if (vb::FileExists(base) &&
      vb::MsgBox(Lire_Message(kMsgRemplacer) + base + "?", vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2,
                 Lire_Message(kMsgTitreRemplacer)) != vb::vbYes) {
    reprendre();
    return;
  }
  // Found before anything is unloaded.
  if (!Dossier_Utilisable(base)) {
    std::string dossier = fichier.substr(0, fichier.size() - nom.size());
    if (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgDossier), dossier), vb::vbOKOnly | vb::vbExclamation);
    reprendre();
    return;
  }
  // The windows go while the paths are still those of the base they belong to.
  Decharger_FenetresFilles(f);
  NomFichier = fichier;
  NomBase = nom.substr(0, point);
  CheminExport = souche + extensions.echange;
  CheminBase = base;
  CheminJournal = souche + extensions.journal;
  CheminGedcom = souche + extensions.gedcom;

  {
    vb::Hourglass sablier;
    BaseModifiee.clear();
    f.CadreGénéral.SetVisible(false);
    f.L_Accueil.SetVisible(false);
    f.TxAccueil.SetVisible(false);
    Decharger_FenetresFilles(f);
    PersonneAffichee = 0;
    f.SetCaption(CheminBase);
    if (!importer()) {
      Rouvrir_Precedente(f, ancien);
      return;
    }
    TypePresentation = 2;
    GenerationsAscendantes = 4;
    GenerationsDescendantes = 2;
    Preparer_FenetreBase(f);
  }
  BaseOuverte = "1";
  f.MnuEnregistrer_Click();
  Vider_HistoriqueGraphique();
  RangPersonneAffichee = Chercher_RangPersonne(PersonneAffichee);
  DonneesModifiees = "1";
  if (f.Afficher_Famille) f.Afficher_Famille();
}

void MnuRelevéMariage_Click(MDIForm1& f) {
  bool (*importer)() = Importer_Mariage;
  Executer_Releve(f, importer);
}

void MnuRelevéAscendance_Click(MDIForm1& f) { Executer_Releve(f, Importer_Ascendance); }

void Brancher_Releves(MDIForm1& f) {
  for (const CommandeReleve& c : kReleves) f.Brancher(c.menu, [&f, &c] { Executer_Releve(f, c.importer); });
}

bool Releve_EnAttente(std::string_view menu) {
  bool connu = false;
  for (const char* item : kMenusReleve) connu = connu || (menu == item && menu != "MnuRelevé");
  if (!connu) return false;
  for (const CommandeReleve& c : kReleves)
    if (menu == c.menu) return false;
  return true;
}
