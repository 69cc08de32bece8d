/*
 * Searches persons by name and keeps them in resultat_, an ascending list of person numbers
 * without duplicates that the grid mirrors row for row. Searches, the person chooser and drops add
 * to the list, CmdEcarter_Click takes from it, and Remplir_Grille then rebuilds the grid. Row
 * commands turn the current row into a person through Lire_PersonneLigne, while the tree,
 * statistics and printing take the whole list from ListeResultat. A search lets events run, so
 * commands that use or change the result test Occupee first.
 */
#include "ui/search/frm_recherche.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/jobs.h"
#include "platform/ui/centrage.h"
#include "platform/messages.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/search/recherche_texte.h"
#include "ui/search/sortie_recherche.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kMarge = 120, kLigne = 345, kBouton = 375;
constexpr double kLargeur = 7600, kGrilleHaut = 1080, kGrilleHauteur = 4200;

// "*" no parent recorded, "P" the father alone, "M" the mother alone.
std::string Marque_Grille(int32_t p) {
  const bool pere = Lire_Pere(p) != 0, mere = Lire_Mere(p) != 0;
  // With both parents recorded the cell stays empty.
  if (pere && mere) return {};
  if (pere) return "P";
  if (mere) return "M";
  return "*";
}

}  // namespace

FrmRecherche::FrmRecherche() : vb::Form("FrmRecherche", true) {
  // The panel must exist before anything below can address it as Panel3D(1).
  Panel3D.Add(1);
  // This gives 7600 - 240 - 120 = 7240, and the buttons further down then get (7240 - 180) / 4 =
  // 1765 each.
  const double interieur = kLargeur - 2 * kMarge - 120;
  Move(0, 0, kLargeur, kGrilleHaut + kGrilleHauteur + 2 * kBouton + 4 * kMarge + 500);
  Panel3D(1).Move(kMarge, 60, interieur, 900);
  // The containers are set first because the positions that follow count from the panel's corner,
  // not the window's.
  T_Recherche.SetContainer(&Panel3D(1));
  C_Recherche.SetContainer(&Panel3D(1));
  ChxCumul.SetContainer(&Panel3D(1));
  T_Recherche.Move(kMarge, 330, 3700, kLigne);
  C_Recherche.Move(3950, 315, 1400, kBouton);
  ChxCumul.Move(5500, 330, interieur - 5600, kLigne);

  Grille1.Move(kMarge, kGrilleHaut, interieur, kGrilleHauteur);
  Grille1.SetCols(3);
  Grille1.SetRows(0);
  // Without a heading row, grid row 0 is the first person. Lire_PersonneLigne counts from 1, hence
  // the + 1 wherever the current row is passed to it.
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetSelectionMode(vb::flexSelectionByRow);
  Grille1.SetBackColor(0xFFFFFF);

  // The row commands on a first line, the result commands on a second.
  Picture1.Move(kMarge, kGrilleHaut + kGrilleHauteur + kMarge, interieur, 2 * kBouton + kMarge);
  vb::CommandButton* boutons[] = {&C_Maj, &C_Affichage, &CmdAjouter, &CmdEcarter,
                                  &CmdImprimer, &CmdParenté, &CmdStats, &MnuQuitter};
  const double largeur = (interieur - 3 * 60) / 4;
  for (int i = 0; i < 8; ++i) {
    boutons[i]->SetContainer(&Picture1);
    // The remainder gives the column and the quotient the line: CmdImprimer, at index 4, opens the
    // second line at height 375 + 120 = 495.
    boutons[i]->Move((i % 4) * (largeur + 60), (i / 4) * (kBouton + kMarge), largeur, kBouton);
  }

  // The handlers hold this; the controls are members of the window, so no handler outlives it.
  T_Recherche.Change = [this] { T_Recherche_Change(); };
  T_Recherche.GotFocus = [this] { recherche::Selectionner_Texte(T_Recherche); };
  C_Recherche.Click = [this] { C_Recherche_Click(); };
  Grille1.Click = [this] { Grille1_Click(); };
  Grille1.DblClick = [this] { Grille1_DblClick(); };
  Grille1.KeyDown = [this](int& code, int shift) { Grille1_KeyDown(code, shift); };
  Grille1.MouseDown = [this](int b, int s, double x, double y) { Grille1_MouseDown(b, s, x, y); };
  // A drag is prepared by Grille1_MouseDown, followed here, and dropped again when the button
  // comes up.
  Grille1.MouseMove = [this](int b, int, double x, double y) { glisser_.Deplacer(Grille1, b, x, y); };
  Grille1.MouseUp = [this](int, int, double, double) { glisser_.Annuler(); };
  Grille1.DragOver = [this](const vb::DragSource& s, double, double, int etat) { Grille1_DragOver(s, etat); };
  Grille1.DragDrop = [this](const vb::DragSource& s, double, double) { Grille1_DragDrop(s); };
  C_Maj.Click = [this] { C_Maj_Click(); };
  C_Affichage.Click = [this] { C_Affichage_Click(); };
  CmdAjouter.Click = [this] { CmdAjouter_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdParenté.Click = [this] { CmdParenté_Click(); };
  CmdStats.Click = [this] { CmdStats_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
  MnuQuitter.Click = [this] { MnuQuitter_Click(); };

  textes::Poser_LignesAide({
      {&C_Affichage, 1103}, {&C_Maj, 1104},     {&C_Recherche, 1105}, {&ChxCumul, 1106},
      {&CmdAjouter, 1107},  {&CmdEcarter, 1108}, {&CmdImprimer, 1109}, {&CmdParenté, 1110},
      {&CmdStats, 1111},    {&Grille1, 1112},    {&MnuQuitter, 1039},  {&T_Recherche, 1113}});
}

void FrmRecherche::Form_Load() {
  textes::Traduire_Feuille(*this);
  // The window sees keys before the control that has the focus, which Form_KeyPress needs to catch
  // Escape in the text box or the grid.
  SetKeyPreview(true);
  vb::Centrer_DansCadre(*this);
  resultat_.clear();
  Grille1.SetRows(0);
  Grille1.SetColWidth(0, TextWidth("**"));
  // The names get the grid width less fifteen digits; the dates take eleven of those and the
  // parent mark two asterisks, which leaves some slack.
  Grille1.SetColWidth(1, Grille1.Width() - TextWidth("999999999999999"));
  Grille1.SetColWidth(2, TextWidth("99999999999"));
  Grille1.SetColAlignment(1, 2);
  Grille1.SetColAlignment(2, 2);
  // Everything starts disabled: the search waits for text, the result commands for a person in the
  // list and the row commands for a chosen row.
  for (vb::CommandButton* b : {&C_Recherche, &C_Maj, &CmdParenté, &CmdStats, &C_Affichage, &CmdEcarter,
                               &CmdAjouter, &CmdImprimer})
    b->SetEnabled(false);
}

void FrmRecherche::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  // The key is used up here so that the focused control does not get it as well.
  KeyAscii = 0;
  MnuQuitter_Click();
}

// A close asked for during a search is cancelled, since the search still uses this object.
// Executer then reports the stop and C_Recherche_Click unloads the window.
void FrmRecherche::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) { parcours_.Refuser_Fermeture(Cancel); }

std::string FrmRecherche::ListeResultat() const {
  std::string liste;
  // The reserve only spares reallocations; the text comes out the same whatever length a coded
  // number has.
  liste.reserve(resultat_.size() * 4);
  for (int32_t p : resultat_) liste += Coder_NumeroListe(p);
  return liste;
}

int32_t FrmRecherche::Lire_PersonneLigne(int32_t r) const {
  // Callers pass the current row as it is, so a row outside the list must give 0, meaning no
  // person, and not an access outside the vector.
  if (r < 1 || r > static_cast<int32_t>(resultat_.size())) return 0;
  return resultat_[static_cast<size_t>(r - 1)];
}

void FrmRecherche::T_Recherche_Change() {
  if (T_Recherche.Text().empty()) {
    C_Recherche.SetEnabled(false);
    C_Recherche.SetDefault(false);
    return;
  }
  C_Recherche.SetEnabled(true);
  // As the default button it also answers Enter; an empty box takes that role away again above.
  C_Recherche.SetDefault(true);
  recherche::Replier_Saisie(T_Recherche);
}

void FrmRecherche::C_Recherche_Click() {
  if (Occupee()) return;
  const std::string cherche = T_Recherche.Text();
  if (cherche.empty()) {
    vb::MsgBox(Lire_Message(550), vb::vbOKOnly);
    return;
  }
  // Without cumulation the old result goes before the search starts, so a search that finds
  // nothing leaves an empty grid.
  if (ChxCumul.Value() != vb::vbChecked) {
    resultat_.clear();
    Grille1.SetRows(0);
  }
  size_t ajoutees = 0;
  // The search polls continuer and may stop early. Executer returns false when the window is to
  // close, and true when the result can be shown.
  const bool suite = parcours_.Executer([&](const std::function<bool()>& continuer) {
    vb::Hourglass sablier;
    // The hits merged into the result: the same ascending list without
    // duplicates as inserting them one by one.
    const std::vector<int32_t> trouvees = recherche::Chercher_Noms(cherche, continuer);
    // The union needs both lists in ascending order and keeps a person found in both once: {3, 8}
    // with {5, 8} gives {3, 5, 8}, so one person counts as added.
    std::vector<int32_t> fusion;
    fusion.reserve(resultat_.size() + trouvees.size());
    std::set_union(resultat_.begin(), resultat_.end(), trouvees.begin(), trouvees.end(), std::back_inserter(fusion));
    ajoutees = fusion.size() - resultat_.size();
    resultat_ = std::move(fusion);
  });
  if (!suite) {
    // The window is on its way out, so nothing of it may be touched after this.
    Unload();
    return;
  }
  // This also comes when a cumulated search finds only persons already listed.
  if (ajoutees == 0) vb::MsgBox(Lire_Message(551), vb::vbOKOnly);
  if (resultat_.empty()) {
    for (vb::CommandButton* b : {&C_Maj, &C_Affichage, &CmdParenté, &CmdStats, &CmdAjouter}) b->SetEnabled(false);
  } else {
    Remplir_Grille();
    Activer_Resultat(true);
  }
  T_Recherche.SetFocus();
}

void FrmRecherche::Remplir_Grille() {
  // Hidden while it fills, the grid is not redrawn for every added row.
  Grille1.SetVisible(false);
  Grille1.SetRows(0);
  for (int32_t p : resultat_) Grille1.AddItem(Marque_Grille(p) + "\t" + Nom_Personne(p) + "\t" + Calculer_DatesVie(p));
  Grille1.SetVisible(true);
}

void FrmRecherche::Definir_Resultat(std::vector<int32_t> personnes) {
  // Sorting comes first because unique drops only neighbouring equals: {7, 2, 7} becomes {2, 7,
  // 7}, then {2, 7}. Inserer and the union in C_Recherche_Click depend on this order.
  std::sort(personnes.begin(), personnes.end());
  personnes.erase(std::unique(personnes.begin(), personnes.end()), personnes.end());
  resultat_ = std::move(personnes);
  Remplir_Grille();
}

bool FrmRecherche::Inserer(int32_t p) {
  // One lookup gives both the duplicate test and the place: in {2, 5, 9}, 5 is found and refused,
  // while 6 goes in before 9.
  auto it = std::lower_bound(resultat_.begin(), resultat_.end(), p);
  if (it != resultat_.end() && *it == p) return false;
  resultat_.insert(it, p);
  return true;
}

void FrmRecherche::Activer_Resultat(bool actif) {
  // The tree and the statistics need their windows to be available as well as a result; the other
  // two commands need only the result.
  CmdParenté.SetEnabled(actif && recherche::Arbre_Disponible());
  CmdStats.SetEnabled(actif && recherche::Stats_Disponible());
  CmdAjouter.SetEnabled(actif);
  CmdImprimer.SetEnabled(actif);
}

void FrmRecherche::Activer_Ligne(bool actif) {
  C_Maj.SetEnabled(actif);
  C_Affichage.SetEnabled(actif);
  CmdEcarter.SetEnabled(actif);
}

void FrmRecherche::Grille1_Click() {
  if (Grille1.Rows() > 0 && !resultat_.empty()) Activer_Ligne(true);
}

void FrmRecherche::Grille1_DblClick() {
  // The first press of the double click has prepared a drag, which must not start while the person
  // is being shown.
  glisser_.Annuler();
  if (Grille1.Rows() > 0) C_Affichage_Click();
}

void FrmRecherche::Grille1_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == vb::vbKeyDelete && Grille1.Rows() > 0) CmdEcarter_Click();
}

void FrmRecherche::Grille1_MouseDown(int /*Button*/, int /*Shift*/, double X, double Y) {
  if (Grille1.Rows() == 0) return;
  // The press makes the row under the mouse the current one first.
  if (Grille1.MouseRow() < Grille1.Rows()) Grille1.SetRow(Grille1.MouseRow());
  // The row was made current above, so the drag carries the person under the mouse and not the one
  // chosen before.
  glisser_.Appuyer(Grille1, Lire_PersonneLigne(Grille1.Row() + 1), X, Y);
  Grille1_Click();
}

void FrmRecherche::Grille1_DragOver(const vb::DragSource& Source, int State) {
  recherche::Survol_Grille(Grille1, Source.Tag, Source.control, State);
}

void FrmRecherche::Grille1_DragDrop(const vb::DragSource& Source) {
  if (!recherche::Source_Acceptee(Grille1, Source.Tag, Source.control)) return;
  // Only a back colour of 0 lets the drop through; with any other colour it is ignored.
  if (Grille1.BackColor() != 0) return;
  // White comes back before the busy test, so a drop refused during a search does not leave the
  // grid black.
  Grille1.SetBackColor(0xFFFFFF);
  if (Occupee()) return;
  // A tag that names no person of the base (0, beyond the highest number,
  // a deleted record) is refused like 0.
  PersonneChoisie = Personne_Valide(Source.Tag);
  if (PersonneChoisie == 0) return;
  Activer_Resultat(true);
  // Someone already listed changes nothing, so the grid keeps its rows and current position.
  if (Inserer(PersonneChoisie)) Remplir_Grille();
}

void FrmRecherche::C_Maj_Click() {
  if (Occupee()) return;
  recherche::Ouvrir_Fiche(Lire_PersonneLigne(Grille1.Row() + 1));
}

void FrmRecherche::C_Affichage_Click() {
  if (Occupee()) return;
  recherche::Centrer_Graphique(Lire_PersonneLigne(Grille1.Row() + 1));
}

void FrmRecherche::CmdAjouter_Click() {
  if (Occupee()) return;
  // The chooser hands its choice back through this global. Clearing it first makes 0 afterwards
  // mean that nobody was chosen, instead of repeating an earlier choice.
  PersonneChoisie = 0;
  vb::ShowModal("FrmNom");
  if (PersonneChoisie == 0) return;
  if (Inserer(PersonneChoisie)) Remplir_Grille();
}

void FrmRecherche::CmdEcarter_Click() {
  if (Occupee() || resultat_.empty()) return;
  const int32_t r = Grille1.Row() + 1;
  // The erase below needs a valid position. The third row has Row() 2, so r is 3 and index 2 is
  // removed.
  if (r < 1 || r > static_cast<int32_t>(resultat_.size())) return;
  resultat_.erase(resultat_.begin() + (r - 1));
  Remplir_Grille();
  // After the rebuild no row counts as chosen, so the row commands wait for the next click.
  Activer_Ligne(false);
}

void FrmRecherche::CmdParenté_Click() {
  if (Occupee()) return;
  // The tree is not opened while a job is showing; the user is told so instead.
  if (vb::Jobs().Visible()) {
    recherche::Refuser_PendantTache();
    return;
  }
  if (resultat_.empty()) {
    vb::MsgBox(Lire_Message(555), vb::vbOKOnly);
    return;
  }
  recherche::Ouvrir_Arbre(ListeResultat(), "D");
}

void FrmRecherche::CmdStats_Click() {
  if (Occupee()) return;
  recherche::Ouvrir_Stats(ListeResultat());
}

// The unload still passes through Form_QueryUnload, so leaving by this button or by Escape is also
// held back during a search.
void FrmRecherche::MnuQuitter_Click() { Unload(); }

void FrmRecherche::CmdImprimer_Click() {
  if (Occupee()) return;
  recherche::SortieRecherche sortie;
  sortie.liste = ListeResultat();
  sortie.texte = T_Recherche.Text();
  // A name search writes no data with its persons, and its page is not offered.
  sortie.titreHtml = sortie.texte;
  sortie.offrirHtml = false;
  recherche::Sortie_Recherche(sortie);
}
