// The person window shows a person: every field, grid, caption, button state
// and tab mark read from the base; the activation; the new-person set-up;
// the records behind the grid rows.
#include <algorithm>
#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/r_affich.h"
#include "ui/person/fiche_outils.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/texts/ressources.h"

namespace {

// The mark of a parent's own ancestry: "*" none known, the mother's mark
// when only a mother is known, the father's when only a father is.
std::string Marque_Parent(int32_t parent, const std::string& seuleMere, const std::string& seulPere) {
  // With both parents known the mark is empty, so the row text begins with its tab and the first
  // column stays blank.
  const bool pere = Lire_Pere(parent) != 0, mere = Lire_Mere(parent) != 0;
  if (!pere && !mere) return "*";
  if (!pere) return seuleMere;
  if (!mere) return seulPere;
  return "";
}

// The reference number of person p in one numbering, "" when none.
std::string Numero_DeCujus(int32_t p, const std::vector<int32_t>& numeros, const std::vector<int32_t>& ascendants,
                           const std::vector<std::string>& descendants) {
  // The table can be shorter than the person number: a cleared table has size 0, and every person
  // then gets "" instead of a read past its end.
  if (p < 0 || p >= static_cast<int32_t>(numeros.size())) return {};
  const int32_t k = numeros[static_cast<size_t>(p)];
  // The sign of the entry picks the table: 3 returns ascendants[3] as decimal text, -2 returns
  // descendants[2] as it stands. An entry of 0 passes neither test and means no number.
  if (k > 0 && k < static_cast<int32_t>(ascendants.size())) return std::to_string(ascendants[static_cast<size_t>(k)]);
  if (k < 0 && -k < static_cast<int32_t>(descendants.size())) return descendants[static_cast<size_t>(-k)];
  return {};
}

}  // namespace

// ---- the person shown ------------------------------------------------------------

void FrmMisajour::Afficher_Personne() {
  // Nothing is passed in: a caller sets PersonneCourante first, and each field, grid and button
  // below is then filled for that one number.
  const int32_t PC = PersonneCourante;
  TxtInd.SetSelBold(false);
  TxtInd.SetSelItalic(false);
  TxtInd.SetSelUnderline(false);
  TxtInd.SetSelAlignment(vb::vbLeftJustify);
  Aide.Panels(1).SetText("");
  RangTri = Chercher_RangPersonne(PC);
  T_Nom.SetText(Lire_Nom(PC));
  T_Prénom.SetText(Lire_Prenom(PC));
  Tx_PrénomAutres.SetText(Lire_AutresPrenoms(PC));
  // The caption doubles as the record of who is on screen. Form_Activate reads it back with Val,
  // which skips the leading space.
  E_Indice.SetCaption(" " + std::to_string(PC));
  TxtIndice.SetText(std::to_string(PC));
  Ajouter_HistoriquePersonnes(PC);
  const std::string sexe = Lire_Sexe(PC);
  // Any stored value other than "H" or "F", an empty one included, selects the third option.
  O_Sexe(sexe == "H" ? 0 : sexe == "F" ? 1 : 2).SetValue(true);

  T_Naiss.SetText(vb::Trim(Lire_AnneeNaissance(PC)));
  T_Décès.SetText(vb::Trim(Lire_AnneeDeces(PC)));
  TxtJNaiss.SetText(vb::Trim(Lire_JourNaissance(PC)));
  TxtLieuNaiss.SetText(vb::Trim(Lire_LieuNaissance(PC)));
  TxtJDécès.SetText(vb::Trim(Lire_JourDeces(PC)));
  TxtLieuDécès.SetText(vb::Trim(Lire_LieuDeces(PC)));
  // The weekday is worked out from the text boxes, not from the base, so both boxes must already
  // hold this person's day and year.
  Placer_JourSemaine(LblJourNaiss, TxtJNaiss, T_Naiss);
  Placer_JourSemaine(LblJDécès, TxtJDécès, T_Décès);

  // Both parent grids start with one blank row of three columns, which stays when the parent is
  // unknown.
  for (vb::MSFlexGrid* g : {&N_Père, &N_Mère}) {
    g->SetRows(0);
    g->AddItem("\t\t");
  }
  // Drops the child picked for the person shown before, which Afficher_Enfant would otherwise
  // open.
  EnfantChoisi = 0;
  // Pairs a parent's number with the controls of that side, held by reference, so one loop serves
  // father and mother alike. The last two fields are the marks handed to Marque_Parent,
  // mother-only first.
  struct Parent {
    int32_t numero;
    vb::MSFlexGrid& grille;
    vb::CommandButton &enlever, &creer, &choisir;
    std::string seuleMere, seulPere;
  };
  const Parent parents[] = {{Lire_Pere(PC), N_Père, C_Spère, CmdCréPère, C_Rechpère, "M", "P"},
                            {Lire_Mere(PC), N_Mère, C_Smère, CmdCréMère, C_Rechmère, Lire_Message(2001), Lire_Message(2000)}};
  for (const Parent& p : parents) {
    if (p.numero != 0) {
      // Removes the blank placeholder row, so a known parent is the only row of the grid.
      p.grille.SetRows(0);
      p.grille.AddItem(Marque_Parent(p.numero, p.seuleMere, p.seulPere) + "\t" + Nom_Personne(p.numero) + "\t" +
                       Calculer_DatesVie(p.numero));
    }
    // Removing needs a known parent, while creating and choosing need an empty place, so a second
    // father or mother can't be added over the first.
    p.enlever.SetEnabled(p.numero != 0);
    p.creer.SetEnabled(p.numero == 0);
    p.choisir.SetEnabled(p.numero == 0);
  }
  // A first entry of 0 means an empty list: Picture2 is usable just while the person has neither a
  // union nor a child.
  Picture2.SetEnabled(Union_Personne(PC, 1) == 0 && Enfant_Personne(PC, 1) == 0);

  for (vb::TextBox* t : {&T_Dmar, &T_Fmar, &TxtJMar, &TxtLieuMar}) t->SetText("");
  LblJMar.SetCaption("");

  // Each number is put in front of what is already there, so the first numbering ends up leftmost.
  // A person numbered 4 in the first and 6 in the second gets "[4] {6} " before the name.
  std::string titre = Nom_DatesVie(PC);
  std::string v = Numero_DeCujus(PC, NumerosDeCujus2, AscendantsDeCujus2, DescendantsDeCujus2);
  if (!v.empty()) titre = "{" + v + "} " + titre;
  v = Numero_DeCujus(PC, NumerosDeCujus1, AscendantsDeCujus1, DescendantsDeCujus1);
  if (!v.empty()) titre = "[" + v + "] " + titre;
  SetCaption(titre);

  Remplir_GrilleEnfants();
  CmdCréEnfant.SetEnabled(true);
  CmdEvMar.SetEnabled(false);
  Remplir_GrilleConjoints();
  CmdCréConjoint.SetEnabled(true);
  Remplir_GrilleFratrie();
  Remplir_GrilleDocuments();
  Remplir_GrilleLiens();
  Remplir_GrilleEvenements();

  // The birth and death buttons are offered just while the person has no such event in that role.
  CmdEvNaiss.SetEnabled(!Evenement_DuRole(PC, "CHIL", "BIRT", 0));
  CmdEvDécès.SetEnabled(!Evenement_DuRole(PC, "DEAD", "DEAT", 0));
  TxtInd.SetTextRTF(Lire_NotesPersonne(PC));
  Remplir_LignesPersonne();

  for (vb::CommandButton* b : {&C_Nom, &C_Rechconjoint, &CmdRechEnft, &CmdRechLien}) b->SetEnabled(true);
  CmdSupEnft.SetEnabled(false);
  C_Maj.SetEnabled(true);
  C_Maj.SetDefault(true);
  // Comes after the grids and keyword lines are filled, because the marks and counts are taken
  // from those controls.
  Marquer_Onglets();
  // Putting text in a field can raise the pending-edit flag just as typing does. The flags are
  // therefore cleared after the filling; otherwise a person merely displayed would look edited.
  SaisieEnCours = 0;
  SaisieMariageEnCours = 0;
  T_Nom.SetFocus();
}

// Loads the person's values into the shared DonneesMotsCles, from which Donnee_MotCle then answers
// by line and column without being told the person.
void FrmMisajour::Remplir_LignesPersonne() {
  Lire_MotsClesPersonne(PersonneCourante, DonneesMotsCles);
  // Keywords are numbered from 1 and their controls from 0, and the first empty code ends the
  // list. With codes in 1 and 2 and none in 3, controls 0 and 1 are filled.
  for (int i = 1; i <= 10 && !Code_Vide(CodesDonneesIndividu[i]); ++i) {
    const int k = i - 1;
    const std::string jour = Donnee_MotCle(i, 1);
    TxtIndJ(k).SetText(jour.empty() ? "" : Traduire_Date(jour));
    TxtIndA(k).SetText(Donnee_MotCle(i, 2));
    TxtIndL(k).SetText(Donnee_MotCle(i, 3));
    Placer_JourSemaine(LblIndJ(k), TxtIndJ(k), TxtIndA(k));
    if (CmdIndEvt(k).Visible()) {
      const std::string& type = LibellesDonneesIndividu[i];
      const bool fait = Evenement_DuRole(PersonneCourante, Role_Principal(type), type, 0);
      CmdIndEvt(k).SetEnabled(!fait);
      // The tag repeats the enabled state as text: "1" while the event can still be created, "0"
      // once it exists. A hidden button keeps its former state and tag.
      CmdIndEvt(k).SetTag(fait ? "0" : "1");
    }
  }
}

// Centres the label on the height of the day box and sets its right edge against the box's left. A
// box at top 100, height 30, with a label 20 high and 40 wide puts the label at top 105, and at
// left 160 when the box is at 200.
void FrmMisajour::Placer_JourSemaine(vb::Label& etiquette, const vb::TextBox& jour, const vb::TextBox& annee) {
  etiquette.SetCaption(Nommer_JourSemaine(jour.Text() + " " + annee.Text()));
  etiquette.SetTop(jour.Top() + (jour.Height() - etiquette.Height()) / 2);
  etiquette.SetLeft(jour.Left() - etiquette.Width());
}

// ---- tab marks and counts -----------------------------------------------------------

void FrmMisajour::Marquer_Onglets() {
  // All marks are removed first, so a tab whose data has gone loses its mark, and person 0 is left
  // with none.
  for (int t = 0; t < SSTab1.Tabs(); ++t) SSTab1.SetTabPicture(t, QIcon());
  const int32_t PC = PersonneCourante;
  if (PC == 0) return;
  const QIcon marque = textes::Image_Ressource(textes::GenreRessource::Bitmap, 155);
  for (int i = 1; i <= 10 && !Code_Vide(CodesDonneesIndividu[i]); ++i) {
    const int k = i - 1;
    // Reads the boxes on screen, so Remplir_LignesPersonne must have run for this person. One
    // filled line is enough to mark the tab.
    if (!TxtIndA(k).Text().empty() || !TxtIndJ(k).Text().empty() || !TxtIndL(k).Text().empty()) {
      SSTab1.SetTabPicture(0, marque);
      break;
    }
  }
  if (!Lire_NotesPersonne(PC).empty()) SSTab1.SetTabPicture(1, marque);
  // Walks the person's unions until the first 0, with 200 as an upper limit. One union with notes
  // or keyword data is enough to mark its tab.
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t m = Union_Personne(PC, k);
    if (m == 0) break;
    if (!Lire_NotesMariage(m).empty()) SSTab1.SetTabPicture(3, marque);
    // Overwrites the shared DonneesMotsCles, which no longer holds the person's own values after
    // this loop.
    Lire_MotsClesMariage(m, DonneesMotsCles);
    for (int i = 1; i <= 10 && !Code_Vide(CodesDonneesMariage[i]); ++i) {
      if (!Donnee_MotCle(i, 1).empty() || !Donnee_MotCle(i, 2).empty() || !Donnee_MotCle(i, 3).empty()) {
        SSTab1.SetTabPicture(2, marque);
        // Leaves only the keyword loop; the next unions are still read, since their notes may mark
        // the other tab.
        break;
      }
    }
  }
  // The count is the number of rows in the grid, so the grids must be filled beforehand. Three
  // rows give "(3) " before the label, and an empty grid gives the plain label.
  const std::pair<int, const vb::MSFlexGrid*> comptes[] = {{4, &GrdFratrie}, {5, &GrdLiens}, {6, &GrdEvts}, {7, &LstImage}};
  for (const auto& [t, grille] : comptes) {
    const int n = grille->Rows();
    const std::string texte = Libelle_Onglet(t);
    SSTab1.SetTabCaption(t, n != 0 ? "(" + std::to_string(n) + ") " + texte : texte);
  }
}

// ---- activation ----------------------------------------------------------------------

void FrmMisajour::Form_Activate() {
  Ajuster_Hauteur();
  Aide.Panels(1).SetText("");
  // An empty caption, as Preparer_NouvellePersonne leaves it, reads as 0.
  const auto affiche = static_cast<int32_t>(vb::Val(E_Indice.Caption()));
  // A number that names no record of the base is a new person.
  if (PersonneCourante < 0 || PersonneCourante > NumeroMaxPersonne) PersonneCourante = 0;
  // Coming back to the person already on screen reloads nothing, so text typed but not yet saved
  // survives a change of window.
  if (PersonneCourante != 0 && PersonneCourante == affiche) return;
  if (PersonneCourante != 0) {
    Afficher_Personne();
    return;
  }
  Preparer_NouvellePersonne();
}

// Empties what the previous person left and turns off the buttons that need a stored record to
// attach something to.
void FrmMisajour::Preparer_NouvellePersonne() {
  C_Nom.SetEnabled(false);
  E_Indice.SetCaption("");
  TxtIndice.SetText("0");
  for (vb::TextBox* t : {&T_Décès, &T_Dmar, &T_Fmar, &T_Naiss, &T_Nom, &T_Prénom}) t->SetText("");
  SetCaption(Lire_Message(93));
  for (vb::TextBox* t : {&Tx_PrénomAutres, &TxtJDécès, &TxtJNaiss, &TxtLieuNaiss, &TxtLieuDécès, &TxtLien}) t->SetText("");
  // Starts on the option used for an unknown sex. Picture2 is open because a new person has no
  // union or child yet.
  O_Sexe(2).SetValue(true);
  Picture2.SetEnabled(true);
  N_Père.SetRows(0);
  N_Mère.SetRows(0);
  TxtJMar.SetText("");
  TxtLieuMar.SetText("");
  TxtMar.SetText("");
  TxtInd.SetText("");
  LstImage.SetRows(0);
  PositionsDocuments.clear();
  for (vb::Label* l : {&LblJourNaiss, &LblJDécès, &LblJMar}) l->SetCaption("");
  for (vb::MSFlexGrid* g : {&L_Enfants, &L_Conjoint, &GrdFratrie, &GrdLiens, &GrdEvts}) g->SetRows(0);
  PositionsLiens.clear();
  // The lists behind the rows are emptied with their grids; Enfant_Grille, Conjoint_Grille and
  // Union_Grille then answer 0 instead of a record of the previous person.
  EnfantsAffiches.clear();
  NbEnfantsAffiches = 0;
  ConjointsAffiches.clear();
  UnionsAffichees.clear();
  NbUnionsAffichees = 0;
  for (vb::CommandButton* b : {&C_Rechpère, &C_Rechmère, &C_Rechconjoint, &CmdRechEnft, &C_Texte, &C_Smar, &C_Spère,
                               &C_Smère, &CmdSupEnft})
    b->SetEnabled(false);
  C_Maj.SetDefault(true);
  for (vb::CommandButton* b : {&CmdCréPère, &CmdCréMère, &CmdCréEnfant, &CmdCréConjoint}) b->SetEnabled(false);
  CmdMarUp.SetVisible(false);
  CmdMarDown.SetVisible(false);
  CmdSupLien.SetEnabled(false);
  CmdRechLien.SetEnabled(false);
  for (vb::CommandButton* b : {&CmdEvNaiss, &CmdEvDécès, &CmdEvMar}) b->SetEnabled(false);
  LblConjoints.SetCaption(Lire_Message(579));
  LblEnfants.SetCaption(Lire_Message(666));
  for (int i = 1; i <= 10 && !Code_Vide(CodesDonneesIndividu[i]); ++i) {
    TxtIndA(i - 1).SetText("");
    TxtIndJ(i - 1).SetText("");
    TxtIndL(i - 1).SetText("");
    LblIndJ(i - 1).SetCaption("");
  }
  Vider_LignesMariage();
  // Marquer_Onglets returns on person 0 before it reaches the captions, so the former counts have
  // to be taken off here.
  for (int t = 0; t <= 7; ++t) {
    SSTab1.SetTabPicture(t, QIcon());
    SSTab1.SetTabCaption(t, Libelle_Onglet(t));
  }
}

// ---- going to a spouse or a child ---------------------------------------------------------

void FrmMisajour::Afficher_Conjoint() {
  const int32_t c = ConjointChoisi;
  if (c == 0) return;
  // A refused validation stops the move: the current person stays on screen with the edit still
  // pending.
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  PersonneCourante = c;
  Afficher_Personne();
}

void FrmMisajour::Afficher_Enfant() {
  // The number is copied before the validation because Afficher_Personne resets EnfantChoisi to 0;
  // the copy holds whatever the validation redisplays.
  const int32_t c = EnfantChoisi;
  if (c == 0) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  PersonneCourante = c;
  Afficher_Personne();
}

// ---- the records of the grid rows ------------------------------------------------------------

namespace {
// Entries count from 1. In a list of two, k = 2 gives the second number, while 0, a negative k or
// 3 gives 0, which callers take as no record.
int32_t Entree(const std::string& liste, int32_t k) {
  if (k <= 0 || k > Nombre_NumerosListe(liste)) return 0;
  return Lire_NumeroListe(liste, k);
}
}  // namespace

// These lists follow the order of the grid rows, and k is the grid row plus 1: the second line,
// row 1 of the grid, is asked for with k = 2.
int32_t FrmMisajour::Enfant_Grille(int32_t k) const { return Entree(EnfantsAffiches, k); }
int32_t FrmMisajour::Conjoint_Grille(int32_t k) const { return Entree(ConjointsAffiches, k); }
int32_t FrmMisajour::Union_Grille(int32_t k) const { return Entree(UnionsAffichees, k); }
