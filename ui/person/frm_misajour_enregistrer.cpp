// The person window saves, creates and deletes a person.
#include <string>

#include "base/base_file.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/dates.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/fiche_outils.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/regles_saisie.h"
#include "ui/pickers/textes_fiche.h"

namespace {

// The date item of a keyword row; a padded year is written back to its box.
std::string Element_Date(vb::TextBox& jour, vb::TextBox& annee) {
  // The year is passed by reference and may be changed by the call, so the box is set from it only
  // afterwards.
  std::string a = annee.Text();
  const std::string element = Element_DateMotCle(jour.Text(), a);
  annee.SetText(a);
  return element;
}

}  // namespace

// Builds the keyword part of a text, one line for each filled row, from either the person's tables
// or the marriage's. The code and label tables count from 1 and the boxes from 0, hence k. With
// code "o", label "OCCU" and value "Cultivateur", the row gives "\r\nOCCU oCultivateur".
std::string FrmMisajour::Lignes_MotsCles(bool mariage) {
  const std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  const std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  auto& jours = mariage ? TxtMarJ : TxtIndJ;
  auto& annees = mariage ? TxtMarA : TxtIndA;
  auto& valeurs = mariage ? TxtMarL : TxtIndL;
  std::string lignes;
  // The first empty code ends the table, so the rows behind it are not read.
  for (int i = 1; i <= 10 && !Code_Vide(codes[i]); ++i) {
    const int k = i - 1;
    if (jours(k).Text().empty() && annees(k).Text().empty() && valeurs(k).Text().empty()) continue;
    // No space is added between label and date: the date item must bring its own, and must be
    // empty when both of its boxes are.
    lignes += "\r\n" + libelles[i] + Element_Date(jours(k), annees(k));
    if (!valeurs(k).Text().empty()) lignes += " " + codes[i] + Coder_Cle(valeurs(k).Text());
  }
  return lignes;
}

// Composes the stored text in a fixed order: name key, first name, birth place, death place,
// keyword lines, note. Outside a creation the first name comes from the record, not from its box,
// so the identity has to be written before this is called.
std::string FrmMisajour::Texte_Personne(bool creation) {
  std::string texte;
  // Without a ";" find returns npos and the whole name is kept; otherwise only the part before the
  // first ";" enters the key.
  const std::string nom = T_Nom.Text().substr(0, T_Nom.Text().find(';'));
  const std::string cle = Calculer_CleNom(nom);
  // A creation writes the "|" even when the key is empty; a later save leaves it out.
  if (creation || !cle.empty()) texte = "|" + cle;
  std::string prenom = creation ? T_Prénom.Text() : Lire_Prenom(PersonneCourante);
  if (!prenom.empty()) {
    // A space would end the first name inside the text, so "Jean Pierre" is stored as
    // "Jean.Pierre", unless MotClePrenom is "1".
    if (MotClePrenom != "1")
      for (char& c : prenom)
        if (c == ' ') c = '.';
    texte += " ¶" + prenom;
  }
  if (!TxtLieuNaiss.Text().empty()) texte += " $" + Coder_Cle(TxtLieuNaiss.Text());
  if (!TxtLieuDécès.Text().empty()) texte += " ~" + Coder_Cle(TxtLieuDécès.Text());
  texte += Lignes_MotsCles(false);
  if (creation ? !TxtInd.TextRTF().empty() : !TxtInd.Text().empty()) texte += "\r\n" + TxtInd.TextRTF();
  return Texte_Protege(texte);
}

// Composes the union's text from the marriage boxes. The date comes first and has no mark of its
// own: "3/5" and "Le Mans" give "3/5 @Le.Mans".
std::string FrmMisajour::Texte_Union() {
  std::string texte;
  if (!TxtJMar.Text().empty()) texte = Coder_Date(TxtJMar.Text());
  if (!TxtLieuMar.Text().empty()) texte += " @" + Coder_Cle(TxtLieuMar.Text());
  texte += Lignes_MotsCles(true);
  if (!TxtMar.Text().empty()) texte += "\r\n" + TxtMar.TextRTF();
  return Texte_Protege(texte);
}

// Works on copies of the three boxes and writes all of them back: "A;B", "C" and "D" become "A",
// "B" and "C D". The "::" in the call is needed, as this member hides the free function of the
// same name.
void FrmMisajour::Deplacer_PointsVirgules() {
  std::string nom = T_Nom.Text(), prenom = T_Prénom.Text(), autres = Tx_PrénomAutres.Text();
  ::Deplacer_PointsVirgules(nom, prenom, autres);
  Tx_PrénomAutres.SetText(autres);
  T_Prénom.SetText(prenom);
  T_Nom.SetText(nom);
}

// Moves the person to its new place in the sorted order. RangTri must hold its present rank, 0
// meaning that it is not in the order. It is not brought up to date here, so one save may call
// this only once; the two calls in C_Maj_Click stand under different sort modes.
void FrmMisajour::Reinserer_DansOrdre() {
  if (RangTri != 0) {
    // The old entry and its count go first, so that the new rank is worked out on the order
    // without this person.
    Maj_TriPersonnes(RangTri, PersonneCourante, "S");
    --NbPersonnesTriees;
  }
  const int32_t n = Calculer_RangInsertion(PersonneCourante);
  ++NbPersonnesTriees;
  Maj_TriPersonnes(n, PersonneCourante, "A");
  TriPersonnesModifie = "1";
}

void FrmMisajour::Ecrire_Aide(int message) { Aide.Panels(1).SetText(Lire_Message(message)); }

// Stops at the first check that fails. The marriage boxes count only while LigneConjoint points to
// a union, as otherwise they belong to none.
bool FrmMisajour::Verifier_JoursMois() {
  return Verifier_JourMois(TxtJNaiss, T_Naiss) && Verifier_JourMois(TxtJDécès, T_Décès) &&
         (Union_Grille(LigneConjoint) == 0 || (Verifier_JourMois(TxtJMar, T_Dmar) && Verifier_Annee(T_Fmar)));
}

// ---- the save -------------------------------------------------------------------------

bool FrmMisajour::C_Maj_Click() {
  // The events of the save before are still being brought into line.
  if (reconciliation_) return false;
  // This comes before the tests of the year boxes, because a full date typed in a day-month box
  // hands its year over to the year box.
  if (!Verifier_JoursMois()) return false;
  // The creation makes the checks of the names and the birth year itself:
  // they are not asked a second time for the same click.
  const bool creation = PersonneCourante == 0;
  // A creation is followed by the ordinary save of the same person, which stores what
  // Creer_Personne leaves out. PersonneCourante still at 0 means that the creation was refused.
  if (creation) {
    Creer_Personne();
    if (PersonneCourante == 0) return false;
  }
  const int32_t PC = PersonneCourante;
  // The rank is looked up after a creation, which has just put the person in the order.
  RangTri = Chercher_RangPersonne(PC);
  // A missing birth year only warns and the save goes on; a person without any name is refused
  // below.
  if (!creation && T_Naiss.Text().empty()) {
    vb::MsgBox(Lire_Message(620), vb::vbInformation);
    T_Naiss.SetFocus();
  }
  if (T_Prénom.Text().empty() && T_Nom.Text().empty()) {
    vb::MsgBox(Lire_Message(621), vb::vbOKOnly);
    T_Nom.SetFocus();
    return false;
  }
  bool ecrit = false;
  {
    vb::Hourglass sablier;
    const std::string sexe = O_Sexe(0).Value() ? "H" : O_Sexe(1).Value() ? "F" : O_Sexe(2).Value() ? "I" : "";
    const std::string ancienSexe = Lire_Sexe(PC);
    if (sexe != ancienSexe) {
      // Children and unions depend on the person's sex, so with either present the change is
      // refused and the button of the stored sex is set again.
      if (Enfant_Personne(PC, 1) != 0 || Union_Personne(PC, 1) != 0) {
        vb::MsgBox(Lire_Message(622), vb::vbOKOnly);
        O_Sexe(ancienSexe == "H" ? 0 : ancienSexe == "F" ? 1 : 2).SetValue(true);
        return false;
      }
      Ecrire_Sexe(PC, sexe);
      ecrit = true;
    }
    // Compared before anything of the identity is written, and kept for the sort by year further
    // down, when the boxes and the record already agree.
    const bool identite = TxtJDécès.Text() != Lire_JourDeces(PC) || TxtJNaiss.Text() != Lire_JourNaissance(PC) ||
                          T_Nom.Text() != Lire_Nom(PC) || Tx_PrénomAutres.Text() != Lire_AutresPrenoms(PC) ||
                          T_Prénom.Text() != Lire_Prenom(PC);
    // A base upgraded from an older version gets the identity written again
    // at every save, so that its day-months take this version's form.
    if (identite || Identites_AncienneForme()) {
      Deplacer_PointsVirgules();
      // The old name has to be read before Ecrire_Identite replaces it.
      const std::string ancienNom = Lire_Nom(PC) + " " + Lire_Prenom(PC);
      Ecrire_Identite(PC, Composer_Identite(vb::Trim(T_Nom.Text()), vb::Trim(T_Prénom.Text()),
                                            vb::Trim(Tx_PrénomAutres.Text()), TxtJNaiss.Text(), TxtJDécès.Text()));
      ecrit = true;
      // In mode 2 only the names decide whether the person is put in again; the years are not
      // looked at.
      if (ModeTri == "2" && Normaliser_Majuscules(ancienNom) !=
                                Normaliser_Majuscules(Calculer_CleNom(Lire_Nom(PC)) + " " + Lire_Prenom(PC)))
        Reinserer_DansOrdre();
    }
    if (T_Décès.Text() != Lire_AnneeDeces(PC)) {
      Ecrire_AnneeDeces(PC, T_Décès.Text());
      ecrit = true;
    }
    // The key from before the year is written is needed three times: for the sort, for the
    // parents' lists and for the index.
    const std::string ancienneCle = Cle_AnneeNaissance(PC);
    if (T_Naiss.Text() != Lire_AnneeNaissance(PC)) {
      Ecrire_AnneeNaissance(PC, T_Naiss.Text());
      ecrit = true;
    }
    // In mode 1 a change of identity also counts, so a new day and month can move the person
    // within the same year.
    if (ModeTri == "1" && (Cle_AnneeNaissance(PC) != ancienneCle || identite)) Reinserer_DansOrdre();
    const std::string ancienTexte = Lire_TextePersonne(PC);
    const std::string texte = Texte_Personne(false);
    if (texte != ancienTexte) {
      // The index is given the old and the new text together, so the old one must have been read
      // before it is overwritten.
      Maj_IndexPersonne(PC, ancienTexte, texte);
      Ecrire_TextePersonne(PC, texte);
      ecrit = true;
    }
    const std::string nouvelleCle = Cle_AnneeNaissance(PC);
    if (nouvelleCle != ancienneCle) {
      // Taking the child out and adding it again puts it at the place of its new year in each
      // parent's list. A parent of 0 is an absent one.
      for (int32_t parent : {Lire_Pere(PC), Lire_Mere(PC)}) {
        if (parent == 0) continue;
        Maj_EnfantsPersonne(parent, PC, "S");
        Maj_EnfantsPersonne(parent, PC, "A");
      }
      Indexer_Personne(PC, ancienneCle, nouvelleCle);
    }
    // The union whose fields are shown; nothing when no union is.
    const int32_t m = Union_Grille(LigneConjoint);
    // The grid counts its rows from 0 and the unions from 1. The fields belong to LigneConjoint,
    // which is why m and not the selected row says where they are written.
    if (Union_Grille(L_Conjoint.Row() + 1) != 0 && m != 0) {
      Ecrire_AnneeDebutMariage(m, T_Dmar.Text());
      Ecrire_AnneeFinMariage(m, T_Fmar.Text());
      const std::string ancienneUnion = Lire_TexteMariage(m);
      const std::string texteUnion = Texte_Union();
      if (texteUnion != ancienneUnion) {
        // The text of a union is indexed under both spouses, so both entries have to follow the
        // change.
        Maj_IndexPersonne(Lire_Epoux(m), ancienneUnion, texteUnion);
        Maj_IndexPersonne(Lire_Epouse(m), ancienneUnion, texteUnion);
        Ecrire_TexteMariage(m, texteUnion);
        ecrit = true;
      }
    }
    // The link of the current row, by its place in the stored list.
    if (GrdLiens.Rows() > 0) {
      GrdLiens.SetCol(0);
      const int r = GrdLiens.Row();
      if (!GrdLiens.TextMatrix(r, 0).empty() && r >= 0 && r < static_cast<int>(PositionsLiens.size())) {
        if (TxtLien.Text().empty()) {
          vb::MsgBox(Lire_Message(631), vb::vbOKOnly);
          return false;
        }
        // PositionsLiens turns the row of the grid into the place in the stored list; the link is
        // rewritten only when its label has changed.
        const int32_t k = PositionsLiens[static_cast<size_t>(r)];
        if (Libelle_Lien(PC, k) != TxtLien.Text()) Maj_LiensPersonne(PC, k, Texte_Protege(TxtLien.Text()), "M");
      }
    }
  }
  // The selected row is noted before the person is shown again, then limited to the rows left: row
  // 2 in a grid that now has two rows becomes row 1.
  const int r = L_Conjoint.Row();
  Reconcilier_Evenements();
  Afficher_Personne();
  if (L_Conjoint.Rows() > 0 && r >= 0) {
    L_Conjoint.SetRow(r < L_Conjoint.Rows() ? r : L_Conjoint.Rows() - 1);
    SaisieMariageEnCours = 0;
    L_Conjoint_Click();
  }
  C_Maj.SetEnabled(true);
  C_Maj.SetDefault(true);
  if (ecrit) Ecrire_Aide(623);
  return true;
}

// ---- creating and deleting --------------------------------------------------------------

void FrmMisajour::Creer_Personne() {
  if (T_Naiss.Text().empty()) {
    vb::MsgBox(Lire_Message(620), vb::vbInformation);
    T_Naiss.SetFocus();
  }
  // Returning here leaves PersonneCourante at 0, which tells C_Maj_Click that nobody was created.
  if (T_Nom.Text().empty() && T_Prénom.Text().empty()) {
    vb::MsgBox(Lire_Message(621), vb::vbOKOnly);
    T_Nom.SetFocus();
    return;
  }
  {
    vb::Hourglass sablier;
    // The new number follows the highest one ever given, so the number of a deleted person is not
    // used again.
    const int32_t n = ++NumeroMaxPersonne;
    Deplacer_PointsVirgules();
    try {
      // The record layer gets the highest number from before the creation, at a time when
      // NumeroMaxPersonne already holds the new one.
      Maj_DebordementPersonnes(n - 1);
      Ecrire_Identite(n, Composer_Identite(T_Nom.Text(), T_Prénom.Text(), Tx_PrénomAutres.Text(),
                                           TxtJNaiss.Text(), TxtJDécès.Text()));
    } catch (const vb::RuntimeError&) {
      // The first write failed (a full disk): nothing of the person was
      // made, so its number is given back; else every new try would leave
      // an empty record behind, kept by the next save.
      NumeroMaxPersonne = n - 1;
      throw;
    }
    // These tables are indexed by person number, so person n needs n + 1 entries. They grow only
    // while their numbering is in use.
    if (DeCujus1 != 0) NumerosDeCujus1.resize(static_cast<size_t>(n) + 1, 0);
    if (DeCujus2 != 0) NumerosDeCujus2.resize(static_cast<size_t>(n) + 1, 0);
    // The third button is not stored here; the save that follows writes its "I".
    if (O_Sexe(0).Value()) Ecrire_Sexe(n, "H");
    else if (O_Sexe(1).Value()) Ecrire_Sexe(n, "F");
    Ecrire_AnneeNaissance(n, T_Naiss.Text());
    Ecrire_AnneeDeces(n, T_Décès.Text());
    Ecrire_Pere(n, 0);
    Ecrire_Mere(n, 0);
    Ecrire_TextePersonne(n, "");
    for (auto ecrire : {&::Ecrire_EnfantsPersonne, &::Ecrire_UnionsPersonne, &::Ecrire_DocumentsPersonne,
                        &::Ecrire_LiensPersonne, &::Ecrire_EvenementsPersonne})
      ecrire(n, "");
    // The rank is asked for by number alone, so the names and years must already be in the record.
    const int32_t p = Calculer_RangInsertion(n);
    ++NbPersonnesTriees;
    Maj_TriPersonnes(p, n, "A");
    TriPersonnesModifie = "1";
    // Set only once the record and its place in the order exist: an error before this point leaves
    // the window on a new person.
    PersonneCourante = n;
    const std::string texte = Texte_Personne(true);
    Maj_IndexPersonne(n, "", texte);
    Ecrire_TextePersonne(n, texte);
  }
  for (vb::CommandButton* b : {&C_Nom, &C_Rechpère, &C_Rechmère, &C_Rechconjoint, &CmdRechEnft, &C_Texte, &C_Smar,
                               &C_Spère, &C_Smère, &CmdSupEnft})
    b->SetEnabled(true);
  Afficher_Personne();
  Ecrire_Aide(626);
}

void FrmMisajour::Supprimer_Personne() {
  const int32_t p = PersonneCourante;
  // A window that shows a new person has no record to delete.
  if (p == 0) return;
  // The order of the entries decides which message is shown: a person with both a child and a
  // father gets 610, not 615.
  const std::pair<bool, int> refus[] = {
      {Enfant_Personne(p, 1) != 0, 610},     {Union_Personne(p, 1) != 0, 611}, {Lien_Personne(p, 1) != 0, 612},
      {Document_Personne(p, 1) != 0, 613},   {Evenement_Personne(p, 1) != 0, 614}, {Lire_Pere(p) != 0, 615},
      {Lire_Mere(p) != 0, 616},
  };
  for (const auto& [tient, message] : refus) {
    if (tient) {
      vb::MsgBox(Lire_Message(message), vb::vbQuestion, Lire_Message(618));
      return;
    }
  }
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo, Lire_Message(618)) != vb::vbYes) return;
  {
    vb::Hourglass sablier;
    // The rank is looked up while the record is still filled. The record is then emptied but keeps
    // its number, and NumeroMaxPersonne is not lowered.
    RangTri = Chercher_RangPersonne(p);
    Ecrire_AnneeNaissance(p, "");
    Ecrire_AnneeDeces(p, "");
    const std::string texte = Lire_TextePersonne(p);
    if (!texte.empty()) Maj_IndexPersonne(p, texte, "");
    Ecrire_TextePersonne(p, "");
    Ecrire_Identite(p, "");
    Ecrire_Sexe(p, "");
    for (auto ecrire : {&::Ecrire_EnfantsPersonne, &::Ecrire_UnionsPersonne, &::Ecrire_DocumentsPersonne,
                        &::Ecrire_LiensPersonne, &::Ecrire_EvenementsPersonne})
      ecrire(p, "");
    if (RangTri != 0) {
      Maj_TriPersonnes(RangTri, p, "S");
      --NbPersonnesTriees;
    }
    TriPersonnesModifie = "1";
    // The rank now belongs to the person who came next. When the last of three is deleted, rank 3
    // becomes 2; when nobody is left it becomes 0.
    if (RangTri > NbPersonnesTriees) RangTri = NbPersonnesTriees;
    // The main window must not go on showing the deleted person, so it moves to the same
    // neighbour.
    if (PersonneAffichee == p) {
      PersonneAffichee = Personne_Triee(RangTri);
      if (MDIForm1* principale = FenetrePrincipale(); principale && principale->Afficher_Famille)
        principale->Afficher_Famille();
    }
    PersonneCourante = Personne_Triee(RangTri);
  }
  // The head of the history still held the deleted number.
  HistoriquePersonnes[0] = PersonneCourante;
  if (PersonneCourante != 0) {
    Afficher_Personne();
  } else {
    Preparer_NouvellePersonne();
  }
  Ecrire_Aide(619);
}
