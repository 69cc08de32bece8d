// The grids of the person window: spouses (and the fields of the selected
// union), children, siblings, links, events and documents.
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/documents.h"
#include "base/life_dates.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/r_affich.h"
#include "ui/person/fiche_outils.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/choix_personnes.h"

namespace {

// The text after a spouse's name: the union's years, with the qualifier of
// its stored day and month.
std::string Annees_Union(int32_t m) {
  // Start 1850, end 1870 and code ABT give a space, the label of ABT, then "1850-1870". Without an
  // end year the qualifier replaces the text of message 607; without a start year the qualifier is
  // dropped and message 606 comes before the end year.
  const std::string s = vb::Trim(Lire_AnneeDebutMariage(m)), e = vb::Trim(Lire_AnneeFinMariage(m));
  const std::string qualif = Lire_JourMariageCode(m).substr(0, 3);
  std::string q;
  // Five of the six codes share a label with another: BET is shown as BEF, EST and CAL as ABT.
  if (qualif == "BEF" || qualif == "BET") q = Convertir_CodeLibelle("BEF") + " ";
  else if (qualif == "AFT") q = Convertir_CodeLibelle("AFT") + " ";
  else if (qualif == "ABT" || qualif == "EST" || qualif == "CAL") q = Convertir_CodeLibelle("ABT") + " ";
  if (s.empty()) return e.empty() ? "" : Lire_Message(606) + e;
  if (!e.empty()) return " " + q + s + "-" + e;
  return q.empty() ? Lire_Message(607) + s : " " + q + s;
}

// The role a person of that sex has in the events of its unions.
std::string Role_Conjoint(const std::string& sexe) {
  // Another value of the sex gives an empty role, which callers test before they look for an
  // event.
  if (sexe == "F") return "WIFE";
  if (sexe == "H") return "HUSB";
  return {};
}

}  // namespace

void FrmMisajour::Selectionner_Ligne(vb::MSFlexGrid& grille, int derniereColonne) {
  // Setting the column reduces the selection to a single cell, so the row and column ends are set
  // after it.
  grille.SetCol(0);
  grille.SetRowSel(grille.Row());
  grille.SetColSel(derniereColonne);
}

// ---- spouses ---------------------------------------------------------------------

void FrmMisajour::Remplir_GrilleConjoints() {
  // ConjointsAffiches and UnionsAffichees are filled in step with the grid: the spouse and the
  // union of row 0 stand first in their lists, and so on. A row must not be added without both.
  const int32_t PC = PersonneCourante;
  CmdMarUp.SetVisible(false);
  CmdMarDown.SetVisible(false);
  L_Conjoint.SetRows(0);
  LblJMar.SetCaption("");
  TxtMar.SetSelBold(false);
  TxtMar.SetSelItalic(false);
  TxtMar.SetSelUnderline(false);
  TxtMar.SetSelAlignment(vb::vbLeftJustify);
  NbUnionsAffichees = 0;
  ConjointsAffiches.clear();
  UnionsAffichees.clear();
  const bool homme = Lire_Sexe(PC) == "H";
  // k moves on only when a union is listed. If the second of three has no spouse, k stays at 2
  // after the removal and reads the former third. The loop therefore relies on Maj_UnionsPersonne
  // really taking the union out.
  for (int32_t k = 1; k <= 200;) {
    const int32_t m = Union_Personne(PC, k);
    if (m == 0) break;
    const int32_t conjoint = homme ? Lire_Epouse(m) : Lire_Epoux(m);
    if (conjoint == 0) {
      // A union without a spouse leaves the list; the next one takes its place.
      Maj_UnionsPersonne(PC, m, "S");
      vb::MsgBox(Lire_Message(605), vb::vbOKOnly);
      continue;
    }
    // Counted again on each turn, as a removal shortens the list and Lettre_Union needs the
    // present total.
    const int32_t unions = Nombre_NumerosListe(Lire_UnionsPersonne(PC));
    L_Conjoint.AddItem(Lettre_Union(k, unions) + "\t" + Nom_Personne(conjoint) + Annees_Union(m) + "\t" +
                       Calculer_DatesVie(conjoint) + "\t" + std::to_string(conjoint));
    ConjointsAffiches += Coder_NumeroListe(conjoint);
    UnionsAffichees += Coder_NumeroListe(m);
    ++NbUnionsAffichees;
    ++k;
  }
  if (L_Conjoint.Rows() > 0) {
    L_Conjoint.SetRow(0);
    // Must come before the click: L_Conjoint_Click saves a union being edited, and the fields on
    // screen no longer match the rebuilt list.
    SaisieMariageEnCours = 0;
    L_Conjoint_Click();
    for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdTxtMar, &TxtLieuMar, &TxtJMar, &T_Dmar, &T_Fmar})
      c->SetEnabled(true);
    // With StrongFocus the Tab key reaches the notes; the ClickFocus of the empty case leaves them
    // to the mouse.
    TxtMar.widget()->setFocusPolicy(Qt::StrongFocus);
    Onglet(2).SetVisible(true);
    LblConjoints.SetCaption(Lire_Message(579) + "(" + std::to_string(L_Conjoint.Rows()) + ")");
  } else {
    for (vb::TextBox* t : {&T_Dmar, &T_Fmar, &TxtJMar, &TxtLieuMar}) t->SetText("");
    TxtMar.SetText("");
    for (vb::Control* c : std::initializer_list<vb::Control*>{&T_Dmar, &T_Fmar, &TxtJMar, &TxtLieuMar, &CmdTxtMar})
      c->SetEnabled(false);
    TxtMar.widget()->setFocusPolicy(Qt::ClickFocus);
    Onglet(2).SetVisible(false);
    LblConjoints.SetCaption(Lire_Message(579));
    Vider_LignesMariage();
  }
}

void FrmMisajour::L_Conjoint_Click() {
  if (L_Conjoint.Rows() == 0) return;
  // Stays at "1" while the fields are filled from the record, and has to be emptied on both ways
  // out, the refusal included.
  UnionEnChargement = "1";
  if (SaisieMariageEnCours && !Valider_FicheEnCours()) {
    // The save of the union shown was refused: its fields stay on screen.
    UnionEnChargement = "";
    // LigneConjoint counts from 1 and the grid from 0, so LigneConjoint 3 goes back to row 2. The
    // bounds cover a list that has changed since and a start without a union loaded.
    if (LigneConjoint >= 1 && LigneConjoint <= L_Conjoint.Rows()) L_Conjoint.SetRow(LigneConjoint - 1);
    return;
  }
  const int r = L_Conjoint.Row();
  const int32_t m = Union_Grille(r + 1);
  T_Dmar.SetText(vb::Trim(Lire_AnneeDebutMariage(m)));
  TxtJMar.SetText(vb::Trim(Lire_JourMariage(m)));
  TxtLieuMar.SetText(vb::Trim(Lire_LieuMariage(m)));
  T_Fmar.SetText(vb::Trim(Lire_AnneeFinMariage(m)));
  // Set before Remplir_LignesMariage, which looks for events shared with this spouse.
  ConjointChoisi = Conjoint_Grille(r + 1);
  C_Smar.SetEnabled(true);
  Selectionner_Ligne(L_Conjoint, 2);
  const int derniere = L_Conjoint.Rows() - 1;
  // Up is hidden on the first row and down on the last: of three unions the middle one shows both
  // arrows, and a single union shows neither.
  CmdMarUp.SetVisible(derniere > 0 && r > 0);
  CmdMarDown.SetVisible(derniere > 0 && r < derniere);
  TxtMar.SetTextRTF(Lire_NotesMariage(m));
  Remplir_LignesMariage(m);
  Placer_JourSemaine(LblJMar, TxtJMar, T_Dmar);
  UnionEnChargement = "";
  const std::string role = Role_Conjoint(Lire_Sexe(PersonneCourante));
  // The button is turned off once the person has a MARR event with this spouse. Without a role
  // there is nothing to look for, and it stays enabled.
  CmdEvMar.SetEnabled(role.empty() || !Evenement_DuRole(PersonneCourante, role, "MARR", ConjointChoisi));
  // Noted only once the union is loaded, so a refused save still finds the row it has to return
  // to.
  LigneConjoint = r + 1;
}

void FrmMisajour::Remplir_LignesMariage(int32_t mariage) {
  Lire_MotsClesMariage(mariage, DonneesMotsCles);
  const std::string role = Role_Conjoint(Lire_Sexe(PersonneCourante));
  // The codes count from 1 and the controls from 0: code 1 fills the controls of index 0. The
  // first empty code ends the lines, with ten at most.
  for (int i = 1; i <= 10 && !Code_Vide(CodesDonneesMariage[i]); ++i) {
    const int k = i - 1;
    const std::string jour = Donnee_MotCle(i, 1);
    TxtMarJ(k).SetText(jour.empty() ? "" : Traduire_Date(jour));
    TxtMarA(k).SetText(Donnee_MotCle(i, 2));
    TxtMarL(k).SetText(Donnee_MotCle(i, 3));
    Placer_JourSemaine(LblMarJ(k), TxtMarJ(k), TxtMarA(k));
    // A hidden button is left as it is, which also spares the search for the event.
    if (CmdMarEvt(k).Visible()) {
      const bool fait =
          !role.empty() && Evenement_DuRole(PersonneCourante, role, LibellesDonneesMariage[i], ConjointChoisi);
      CmdMarEvt(k).SetEnabled(!fait);
      // The tag repeats the state of the button: "0" when the event exists, "1" when it can still
      // be created.
      CmdMarEvt(k).SetTag(fait ? "0" : "1");
    }
  }
}

void FrmMisajour::Vider_LignesMariage() {
  // The same bounds as in Remplir_LignesMariage, so that each line it can fill is emptied here.
  for (int i = 1; i <= 10 && !Code_Vide(CodesDonneesMariage[i]); ++i) {
    TxtMarJ(i - 1).SetText("");
    TxtMarA(i - 1).SetText("");
    TxtMarL(i - 1).SetText("");
    LblMarJ(i - 1).SetCaption("");
  }
}

// ---- children and siblings ----------------------------------------------------------

void FrmMisajour::Remplir_GrilleEnfants() {
  const int32_t PC = PersonneCourante;
  L_Enfants.SetRows(0);
  NbEnfantsAffiches = 0;
  EnfantsAffiches.clear();
  const bool homme = Lire_Sexe(PC) == "H";
  const int32_t unions = Nombre_NumerosListe(Lire_UnionsPersonne(PC));
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t c = Enfant_Personne(PC, k);
    if (c == 0) break;
    // The union the child comes from: the one with the child's other parent.
    const int32_t autre = homme ? Lire_Mere(c) : Lire_Pere(c);
    std::string lettre;
    // An unknown other parent is 0 and skips the search, as it could otherwise match a union whose
    // spouse is 0. For a man with unions to 12 and 15, a child of mother 15 gets the letter of
    // union 2; if two unions have the same spouse, the first gives the letter.
    for (int32_t j = 1; autre != 0 && j <= unions; ++j) {
      const int32_t m = Union_Personne(PC, j);
      if (m == 0) break;
      if ((homme ? Lire_Epouse(m) : Lire_Epoux(m)) == autre) {
        lettre = Lettre_Union(j, unions);
        break;
      }
    }
    L_Enfants.AddItem(lettre + "\t" + Nom_Personne(c) + "\t" + Calculer_DatesVie(c));
    ++NbEnfantsAffiches;
    EnfantsAffiches += Coder_NumeroListe(c);
  }
  if (L_Enfants.Rows() == 0) {
    LblEnfants.SetCaption(Lire_Message(666));
    return;
  }
  LblEnfants.SetCaption(Lire_Message(666) + "(" + std::to_string(L_Enfants.Rows()) + ")");
  // The click handler reads the grid's current row, so the row is set first.
  L_Enfants.SetRow(0);
  L_Enfants_Click();
}

void FrmMisajour::L_Enfants_Click() {
  if (L_Enfants.Rows() == 0) return;
  EnfantChoisi = Enfant_Grille(L_Enfants.Row() + 1);
  CmdSupEnft.SetEnabled(true);
  Selectionner_Ligne(L_Enfants, 2);
}

void FrmMisajour::Remplir_GrilleFratrie() {
  const int32_t PC = PersonneCourante;
  GrdFratrie.SetRows(0);
  std::vector<int32_t> freres;
  std::string marques;
  // marques holds one character for each entry of freres, at the same index; the two must grow
  // together.
  const int32_t pere = Lire_Pere(PC), mere = Lire_Mere(PC);
  if (pere != 0) {
    const char marque = Lire_Message(2000).empty() ? ' ' : Lire_Message(2000)[0];
    for (int32_t k = 1; k <= 200; ++k) {
      const int32_t c = Enfant_Personne(pere, k);
      if (c == 0) break;
      freres.push_back(c);
      marques += marque;
    }
  }
  if (mere != 0) {
    const char marque = Lire_Message(2001).empty() ? ' ' : Lire_Message(2001)[0];
    for (int32_t k = 1; k <= 200; ++k) {
      const int32_t c = Enfant_Personne(mere, k);
      if (c == 0) break;
      auto deja = std::find(freres.begin(), freres.end(), c);
      if (deja != freres.end()) {
        // Found under both parents, the child loses the father's mark: a blank stands for a full
        // brother or sister.
        marques[static_cast<size_t>(deja - freres.begin())] = ' ';
        continue;
      }
      // A child of the mother only goes in by birth year, after those born the same year.
      const std::string cle = Cle_AnneeNaissance(c);
      // The search goes back from the end while the key is greater. Among children born in 1850,
      // 1853 and 1860, one born in 1853 passes 1860 and goes in at index 2. The father's children
      // keep their stored order, so the walk stops at the first key that is not greater.
      size_t i = freres.size();
      while (i > 0 && Cle_AnneeNaissance(freres[i - 1]) > cle) --i;
      freres.insert(freres.begin() + static_cast<long>(i), c);
      marques.insert(marques.begin() + static_cast<long>(i), marque);
    }
  }
  for (size_t i = 0; i < freres.size(); ++i) {
    const int32_t f = freres[i];
    // The person is also a child of these parents and is left out of the rows here.
    if (f == PC) continue;
    GrdFratrie.AddItem(std::to_string(f) + "\t" + std::string(1, marques[i]) + "\t" + Nom_Personne(f) + "\t" +
                       Calculer_DatesVie(f));
  }
}

// ---- links ---------------------------------------------------------------------------

void FrmMisajour::Remplir_GrilleLiens() {
  const int32_t PC = PersonneCourante;
  GrdLiens.SetRows(0);
  PositionsLiens.clear();
  // Column 0 carries the person's number for GrdLiens_Click and is made too narrow to be read.
  GrdLiens.SetColWidth(0, 1);
  GrdLiens.SetColWidth(1, TxtLien.Width());
  GrdLiens.SetColWidth(2, GrdLiens.Width() - TxtLien.Width());
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t L = Lien_Personne(PC, k);
    if (L == 0) break;
    // A link to a person who is no longer in the base is not listed.
    if (Personne_Valide(L) == 0) continue;
    const std::string relation = Libelle_Lien(PC, k);
    GrdLiens.AddItem(std::to_string(L) + "\t" + relation + "\t" + Nom_DatesVie(L));
    // Rows and stored places differ once a link is passed over: if the second of three links is
    // not listed, rows 0 and 1 keep places 1 and 3.
    PositionsLiens.push_back(k);
    const double largeur = TextWidth(relation + " ");
    if (largeur > GrdLiens.ColWidth(1)) GrdLiens.SetColWidth(1, largeur);
  }
  if (GrdLiens.Rows() == 0) {
    // Marks the change of text as a load, not typing, as GrdLiens_Click does around its own.
    LienEnChargement = "1";
    TxtLien.SetText("");
    LienEnChargement = "";
    CmdSupLien.SetEnabled(false);
    CmdLienUp.SetVisible(false);
    CmdLienDown.SetVisible(false);
    return;
  }
  GrdLiens.widget()->setFocusPolicy(Qt::StrongFocus);
  GrdLiens.SetRow(0);
  GrdLiens_Click();
}

void FrmMisajour::GrdLiens_Click() {
  if (GrdLiens.Rows() == 0) return;
  const int r = GrdLiens.Row();
  // The number comes back from the text of column 0, so that column must stay the first one.
  LienChoisi = static_cast<int32_t>(vb::Val(GrdLiens.TextMatrix(r, 0)));
  LienEnChargement = "1";
  TxtLien.SetText(GrdLiens.TextMatrix(r, 1));
  CmdSupLien.SetEnabled(true);
  const int derniere = GrdLiens.Rows() - 1;
  CmdLienUp.SetVisible(derniere > 0 && r > 0);
  CmdLienDown.SetVisible(derniere > 0 && r < derniere);
  Selectionner_Ligne(GrdLiens, 2);
  LienEnChargement = "";
}

// ---- events and documents --------------------------------------------------------------

void FrmMisajour::Remplir_GrilleEvenements() {
  GrdEvts.SetRows(0);
  for (const std::string& ligne : Personne::Lignes_GrilleEvenements(PersonneCourante)) {
    GrdEvts.AddItem(ligne);
    // The row just added is the last; columns 1 to 3 are fitted to it, while column 0 keeps its
    // width.
    const int r = GrdEvts.Rows() - 1;
    for (int c = 1; c <= 3; ++c) GrdEvts.FitColumnTo(c, r);
  }
}

void FrmMisajour::Remplir_GrilleDocuments() {
  const int32_t PC = PersonneCourante;
  LstImage.SetRows(0);
  PositionsDocuments.clear();
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t d = Document_Personne(PC, k);
    if (d == 0) break;
    // Keeps the stored place of each document that is found. A row can be matched to its place
    // only if Lignes_GrilleDocuments leaves out the same documents and keeps their order.
    if (Position_Document(d) != 0) PositionsDocuments.push_back(k);
  }
  for (const std::string& ligne : Personne::Lignes_GrilleDocuments(PC)) {
    LstImage.AddItem(ligne);
    const double largeur = TextWidth(LstImage.TextMatrix(LstImage.Rows() - 1, 1) + " ");
    // The column widens for a longer text but is never narrowed here, so the width reached for one
    // person remains for the next.
    if (largeur > LstImage.ColWidth(1)) LstImage.SetColWidth(1, largeur);
  }
  // Unlike the other lists, no row is chosen after filling, so the buttons that act on a chosen
  // document are off until one is.
  CmdDesImage.SetEnabled(false);
  CmdVisuImage.SetEnabled(false);
  CmdSuppImage.SetEnabled(false);
  CmdImgUp.SetVisible(false);
  CmdImgDown.SetVisible(false);
}
