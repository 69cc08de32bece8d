// The validation of the settings window: what the pages show becomes the
// program's settings at once; three paths go to the settings store at once,
// the rest when the program ends or the base is closed. The window stays open.
#include <algorithm>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "ui/main/frm_debut.h"
#include "ui/main/geneanet_commande.h"
#include "ui/main/mdi_form1.h"
#include "ui/settings/frm_parametre.h"

namespace {

// The two questions of a change of person order, and their second line.
constexpr int kMessageSansTri = 716, kMessageTri = 717, kMessageContinuer = 629;

// Val reads the leading number and gives 0 for text that has none, so a caption "x" comes out as 0
// and the callers need a bound of their own where 0 is not allowed.
int16_t Nombre(const std::string& legende) { return vb::CInt(vb::Val(legende)); }

// Only the checked state counts; any other state of the box reads as false.
bool Coche(const vb::CheckBox& c) { return c.Value() == vb::vbChecked; }

// Asks a change of person order; true on Yes.
bool Confirmer(int message) {
  const std::string question = std::string(Lire_Message(message)).append("\n").append(Lire_Message(kMessageContinuer));
  return vb::MsgBox(question, vb::vbYesNo) == vb::vbYes;
}

// A particle entry "de la (NP)": the particle before its last " (", the
// flags from the letters inside the brackets.
void Lire_Particule(const std::string& entree, std::string& particule, int16_t& nom, int16_t& prenom) {
  // Without " (" the search gives npos, substr then takes the whole entry as the particle and both
  // flags stay 0.
  const size_t parenthese = entree.rfind(" (");
  particule = entree.substr(0, parenthese);
  std::string drapeaux;
  // For "de (NP)" the blank is at 2 and the closing bracket at 6, so 6 - 2 - 2 = 2 letters are
  // taken from position 4: "NP". For "zu ()" the length is 0 and both flags are 0.
  if (parenthese != std::string::npos) drapeaux = entree.substr(parenthese + 2, entree.find(')', parenthese) - parenthese - 2);
  nom = static_cast<int16_t>(drapeaux.find('N') != std::string::npos ? 1 : 0);
  prenom = static_cast<int16_t>(drapeaux.find('P') != std::string::npos ? 1 : 0);
}

}  // namespace

// Reads the controls page by page and writes the globals directly, with no way back once it has
// started. The main window and the chart window may both be absent, so each use of them is guarded
// while the settings are stored all the same.
void FrmParametre::MnuValider_Click() {
  MDIForm1* principale = FenetrePrincipale();
  FrequenceSauvegarde = Nombre(TxtSauve.Caption());

  std::string icones;
  for (int i = 0; i < LstBarre.ListCount(); ++i) {
    if (i) icones.append(",");
    icones.append(std::to_string(LstBarre.ItemData(i)));
  }
  // Stored before the toolbar is rebuilt below, because the rebuild takes its buttons from this
  // list. Commas stand only between codes, so an empty list gives an empty string.
  Icones = icones;
  if (Coche(ChkBarre)) {
    // The sense is inverted here: empty means the toolbar is shown and "1" means it is hidden,
    // unlike BarreFenetres just below. A hidden toolbar is not rebuilt, only when it is shown
    // again.
    BarreMenus.clear();
    if (principale) {
      principale->Construire_BarreOutils();
      principale->Toolbar1.SetVisible(true);
    }
  } else {
    BarreMenus = "1";
    if (principale) principale->Toolbar1.SetVisible(false);
  }
  const bool fenetres = Coche(ChkFenetre);
  BarreFenetres = fenetres ? "1" : "0";
  if (principale) {
    principale->BarreFenetre.SetVisible(fenetres);
    principale->Minuterie2.SetEnabled(fenetres);
  }
  const bool assistant = Coche(ChkAide);
  // Inverted as well: "0" when the assistant is shown, "1" when it is not.
  Assistant = assistant ? "0" : "1";
  if (principale) principale->PicAide.SetVisible(assistant);

  // The depth is held within 2 and 30: "1" gives 2, "31" gives 30, and text without a number reads
  // as 0 and gives 2.
  MaximumRechercheParente = std::clamp<int16_t>(Nombre(TxtGenParenté.Caption()), 2, 30);
  const std::pair<vb::ControlArray<vb::OptionButton>*, std::string*> conversions[] = {
      {&ChkCnvNom, &ConversionNom}, {&ChkCnvPrénom, &ConversionPrenom}, {&ChkCnvLieu, &ConversionLieu}};
  for (auto [groupe, valeur] : conversions) {
    // Option 2 stores an empty string, option 0 stores "1", and what remains is stored as "2".
    if ((*groupe)(2).Value()) valeur->clear();
    else *valeur = (*groupe)(0).Value() ? "1" : "2";
  }
  MotClePrenom = OptMPrénom(0).Value() ? "0" : "1";
  MotCleNom = Coche(ChkMotCléNom) ? "1" : "0";

  // The person order of the open base; with none there is no order to sort.
  if (BaseOuverte == "1") {
    // Each branch also compares with ModeTri, so an order already in force is neither asked about
    // nor sorted again. A No leaves the mode as it was and the option as chosen, so the next
    // validation asks again. Dropping the order changes only the mode: TriPersonnes keeps its
    // sequence and is not flagged as modified.
    if (ChkTri(2).Value() && ModeTri != "0") {
      if (Confirmer(kMessageSansTri)) ModeTri = "0";
    } else if (ChkTri(0).Value() && ModeTri != "1") {
      if (Confirmer(kMessageTri)) {
        if (principale) principale->SetMousePointer(vb::vbHourglass);
        Trier_PersonnesAnnee(TriPersonnes);
        if (principale) principale->SetMousePointer(vb::vbDefault);
        ModeTri = "1";
        TriPersonnesModifie = "1";
      }
    } else if (ChkTri(1).Value() && ModeTri != "2") {
      if (Confirmer(kMessageTri)) {
        if (principale) principale->SetMousePointer(vb::vbHourglass);
        Trier_Personnes(TriPersonnes);
        if (principale) principale->SetMousePointer(vb::vbDefault);
        TriPersonnesModifie = "1";
        ModeTri = "2";
      }
    }
  }

  // The codes do not follow the button numbers: button 0 stands for "1" and button 1 for "0". With
  // no button chosen the setting keeps its value.
  const char* jeux[] = {"1", "0", "2", "3"};
  for (int i = 0; i < 4; ++i)
    if (ChkExport(i).Value()) {
      JeuCaracteres = jeux[i];
      break;
    }

  // Only the layout now on display is read from the controls; the other layouts keep their stored
  // values.
  const int L = PresentationAffichee;
  PoliceNiveau[L] = Tx_Police.Text();
  TaillePoliceNiveau[L] = static_cast<float>(vb::Val(Tx_Taille.Caption()));
  NombreCasesNiveau[L] = Nombre(TxCase.Caption());
  ProportionnelNiveau[L] = Coche(Co_Prop) ? "1" : "0";

  for (int k = 0; k < 4; ++k) {
    if (!ChkGen(k).Value()) continue;
    TypePresentation = static_cast<int16_t>(k + 1);
    GenerationsDescendantes = static_cast<int16_t>(k + 1);
    // Twice as many generations upwards as downwards: button 3 gives type 4, 4 descending and 8
    // ascending. These are set before Calculer_Cases is called.
    GenerationsAscendantes = static_cast<int16_t>(2 * (k + 1));
    if (FrmDébut* graphique = Graphique()) graphique->Calculer_Cases();
    break;
  }

  // Slot 0 is an empty placeholder, so real particles start at 1. The three vectors must stay the
  // same length, as one index serves a particle and its two flags.
  std::vector<std::string> particules{""};
  std::vector<int16_t> noms{0}, prenoms{0};
  for (int j = 0; j < LstParticule.ListCount(); ++j) {
    std::string p;
    int16_t n = 0, pr = 0;
    Lire_Particule(LstParticule.List(j), p, n, pr);
    particules.push_back(p);
    noms.push_back(n);
    prenoms.push_back(pr);
  }
  Definir_Particules(std::move(particules), std::move(noms), std::move(prenoms));

  // Each sample panel carries two settings: its back colour is the frame's, its fore colour the
  // text's.
  CouleurCadreFemme = PnlFemme.BackColor();
  CouleurCadreHomme = PnlHomme.BackColor();
  CouleurCadreIndetermine = PnlIndéterminé.BackColor();
  CouleurFond = Picture1.BackColor();
  CouleurPoliceFemme = PnlFemme.ForeColor();
  CouleurPoliceHomme = PnlHomme.ForeColor();
  CouleurPoliceIndetermine = PnlIndéterminé.ForeColor();
  Degrade = Coche(ChkDégradé) ? "1" : "0";

  // Ten parts at most: the display keeps no more.
  for (std::string& partie : AffichageNom) partie.clear();
  // The slots were emptied first so that a part removed from the list does not linger. List row 0
  // goes to slot 1, row 9 to slot 10.
  for (int j = 0; j < LstNomAff.ListCount() && j < 10; ++j) AffichageNom[j + 1] = Convertir_LibelleCode(LstNomAff.List(j));

  Auteur = TxtAuteur.Text();
  for (std::string& ligne : Adresse) ligne.clear();
  // The added line end closes the last line, so the loop handles it like the others: "A\r\nB"
  // fills slots 1 and 2, then nothing is left and the loop stops. Lines after the eighth are
  // dropped.
  std::string reste = std::string(TxtAdresse.Text()).append("\r\n");
  for (int k = 1; k <= 8; ++k) {
    const size_t fin = reste.find("\r\n");
    if (fin == std::string::npos) break;
    Adresse[k] = reste.substr(0, fin);
    reste.erase(0, fin + 2);
  }
  ExportRelations = static_cast<int16_t>(Coche(ChkRelations) ? 1 : 0);
  ExportEvenements = static_cast<int16_t>(Coche(ChkEvénements) ? 1 : 0);
  ExportDocuments = static_cast<int16_t>(Coche(ChkDocuments) ? 1 : 0);
  FichierAide = TxtAide.Text();

  // A path that names no file is not stored; the box goes back to the stored one.
  if (vb::FileExists(TxtCom.Text())) vb::SaveSetting(kAppReglages, kSectionDefaut, "Fichier Communes", TxtCom.Text());
  else TxtCom.SetText(vb::GetSetting(kAppReglages, kSectionDefaut, "Fichier Communes"));
  if (vb::DirExists(TxtGénéanet.Text())) {
    vb::SaveSetting(kAppReglages, kSectionDefaut, "Généanet", TxtGénéanet.Text());
  } else {
    TxtGénéanet.SetText(vb::GetSetting(kAppReglages, kSectionDefaut, "Généanet"));
    // The default folder is only shown in the box; it is not written to the store here.
    if (TxtGénéanet.Text().empty()) TxtGénéanet.SetText(Dossier_GeneanetParDefaut());
  }

  // The work folder: taken only when the text then names a folder, one
  // already there or one just made.
  const std::string travail = TxtTravail.Text();
  if (travail != DossierTravail) {
    bool dossier = vb::DirExists(travail);
    // A path that names an existing file is refused without trying to make a folder there.
    if (!dossier && !vb::FileExists(travail)) {
      try {
        // A failure, such as a missing parent folder, is swallowed: the flag stays false and the
        // box is put back below.
        vb::MkDir(travail);
        dossier = vb::DirExists(travail);
      } catch (const vb::RuntimeError&) {
      }
    }
    if (dossier) {
      DossierTravail = travail;
      vb::SaveSetting(kAppReglages, kSectionDefaut, "Travail", DossierTravail);
    } else {
      TxtTravail.SetText(DossierTravail);
    }
  }

  // The redraw comes last, once the settings above are all in place.
  if (FrmDébut* graphique = Graphique()) {
    graphique->Afficher_Famille();
    if (DonneesModifiees == "2") graphique->Rafraichir_Affichage();
  }
}
