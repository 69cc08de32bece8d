/*
 * Walks the sorted person order outward from one person and fills a grid, page by page, with those
 * who could be a spouse, child or link. A rules table supplies each window's year keys, candidate
 * test and stop test; Demarrer resets the state and has to run before the first page step. Each
 * step either replays a slice of ListeCandidats or resumes the search and extends that list, at
 * its head going backward and at its tail going forward. PremiereLigne and DerniereLigne bound the
 * slice on screen, while PositionArriere and PositionAvant hold the resume ranks, -1 meaning
 * finished.
 */
#include "ui/pickers/choix_pages.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cstdlib>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/texts/traduire_feuille.h"

// Keys are compared as strings, so the result must keep four characters for the order to follow
// the years. "1875" shifted by -10 gives 187 - 10 = 177, then the kept "5": "1775". "0985" shifted
// by 1 gives 99, so the added zero makes "0995".
std::string Decaler_Cle(std::string_view cle, int decennies) {
  const int n = static_cast<int>(vb::Val(cle.substr(0, 3))) + decennies;
  std::string s = std::to_string(std::abs(n));
  if (n < 100) s = "0" + s;
  if (cle.size() >= 4) s += cle[3];
  s.resize(4, ' ');
  return s;
}

namespace {

// Year keys: a year not recorded gives "0000".
bool Inconnue(const std::string& cle) { return cle == "0000"; }

// ---- the spouse chooser ----

ClesChoix Cles_Conjoints(int32_t P, bool arriere) {
  // For a birth in 1850 the bounds are "1750" and "1950". The keys depend on the direction, which
  // is why kConjoints has them computed again at each search step.
  ClesChoix c{Cle_AnneeNaissance(P), Cle_AnneeDeces(P), {}, {}, {}};
  c.bas = Decaler_Cle(c.naissance, -10);
  // Backward, the upper bound comes from the year as stored, not its key.
  c.haut = Decaler_Cle(arriere ? Lire_AnneeNaissance(P) : c.naissance, 10);
  return c;
}

// The sexes must differ and the two lives must overlap. For a person who lived 1850 to 1900, a
// candidate who died in 1850 is refused and one who died in 1851 passes; a birth in 1899 passes
// and one in 1900 does not. An unknown death never excludes, and an unknown birth passes because
// "0000" sorts below any recorded death.
bool Candidat_Conjoint(const ChoixPages& f, int32_t p) {
  if (Lire_Sexe(p) == Lire_Sexe(f.Personne())) return false;
  const std::string d = Cle_AnneeDeces(p);
  if (!(f.Cles.naissance < d || Inconnue(d))) return false;
  return Cle_AnneeNaissance(p) < f.Cles.deces || Inconnue(f.Cles.deces);
}

// Both bounds are tested because this window can walk either way in birth-year order. A year equal
// to a bound does not stop the walk.
bool Arret_Conjoint(const ChoixPages& f, int32_t p) {
  const std::string k = Cle_AnneeNaissance(p);
  return k < f.Cles.bas || k > f.Cles.haut;
}

// ---- the child chooser ----

ClesChoix Cles_Enfants(int32_t P, bool) {
  ClesChoix c{Cle_AnneeNaissance(P), Cle_AnneeDeces(P), {}, {}, {}};
  c.seuil = Decaler_Cle(c.naissance, 1);
  c.haut = Decaler_Cle(c.naissance, 10);
  return c;
}

// For a parent who lived 1850 to 1900 the threshold is "1860": births from 1861 to 1900 pass, 1860
// and 1901 do not. An unknown birth, "0000", is never above the threshold and is refused. Existing
// children of PersonneCourante are left out.
bool Candidat_Enfant(const ChoixPages& f, int32_t p) {
  const std::string k = Cle_AnneeNaissance(p);
  if (!(k > f.Cles.seuil)) return false;
  if (!(f.Cles.deces >= k || Inconnue(f.Cles.deces))) return false;
  return Lire_Pere(p) != PersonneCourante && Lire_Mere(p) != PersonneCourante;
}

// An upper bound is enough: kEnfants starts with its backward direction finished in birth-year
// order, so the walk only goes forward.
bool Arret_Enfant(const ChoixPages& f, int32_t p) { return Cle_AnneeNaissance(p) > f.Cles.haut; }

// ---- the link chooser ----

ClesChoix Cles_Liens(int32_t P, bool) {
  ClesChoix c{Cle_AnneeNaissance(P), Cle_AnneeDeces(P), {}, {}, {}};
  c.bas = Decaler_Cle(c.naissance, -10);
  c.haut = Decaler_Cle(c.naissance, 10);
  return c;
}

// Unlike the spouse test, this one ignores sex and accepts a birth in the very year the person
// died.
bool Candidat_Lien(const ChoixPages& f, int32_t p) {
  const std::string d = Cle_AnneeDeces(p);
  if (!(f.Cles.naissance < d || Inconnue(d))) return false;
  return Cle_AnneeNaissance(p) <= f.Cles.deces || Inconnue(f.Cles.deces);
}

bool Arret_Lien(const ChoixPages& f, int32_t p) {
  const std::string k = Cle_AnneeNaissance(p);
  return k < f.Cles.bas || k > f.Cles.haut;
}

using D = ReglesChoix::Depart;
// Backward first, with the forward direction still open, and the first page searched while the
// window loads.
const ReglesChoix kConjoints{"C_Préc", "C_Suiv",  &PersonneConjoints, &ConjointChoisi, true,
                             false,    false,     D::Chargement,      false,           true,
                             Cles_Conjoints, Candidat_Conjoint, Arret_Conjoint};
// Forward first, with the parents marker as an extra leading column.
const ReglesChoix kEnfants{"CmdArrière", "CmdAvant", &PersonneEnfants, &EnfantChoisi,  false,
                           true,         true,       D::Chargement,    false,          true,
                           Cles_Enfants, Candidat_Enfant, Arret_Enfant};
// The bounds do not depend on the direction here, so the keys are computed once in Demarrer. The
// search starts from Form_Resize rather than at load.
const ReglesChoix kLiens{"C_Préc", "C_Suiv", &PersonneLiens, &LienChoisi, true,
                         false,    false,    D::Redimension, true,        false,
                         Cles_Liens, Candidat_Lien, Arret_Lien};

// "*" no parent recorded, "M" a mother alone, "P" a father alone.
std::string Marque_Parents(int32_t p) {
  const bool pere = Lire_Pere(p) != 0, mere = Lire_Mere(p) != 0;
  if (!pere && !mere) return "*";
  if (!pere) return "M";
  if (!mere) return "P";
  return {};
}

// Shows the hourglass while a page step runs, also when it stops early.
class Sablier {
 public:
  explicit Sablier(vb::Form& f) : f_(f) { f_.SetMousePointer(vb::vbHourglass); }
  ~Sablier() { f_.SetMousePointer(vb::vbDefault); }
  // A copy would reset the pointer when destroyed, while the step was still running.
  Sablier(const Sablier&) = delete;
  Sablier& operator=(const Sablier&) = delete;

 private:
  vb::Form& f_;
};

}  // namespace

FrmConjoints::FrmConjoints() : ChoixPages("FrmConjoints", kConjoints) {}
FrmEnfants::FrmEnfants() : ChoixPages("FrmEnfants", kEnfants) {}
FrmLiens::FrmLiens() : ChoixPages("FrmLiens", kLiens) {}

// Regles is a reference, so the table must outlive the window. It must also stay declared before
// Precedent and Suivant, whose initialisers read their names from it.
ChoixPages::ChoixPages(std::string name, const ReglesChoix& regles) : Form(std::move(name)), Regles(regles) {
  Move(0, 0, 6600, 6300);
  TxtNom.Move(120, 120, 3000, 315);
  Commande1.Move(3240, 105, 1200, 345);
  Precedent.Move(4560, 105, 480, 345);
  Suivant.Move(5100, 105, 480, 345);
  Picture1.Move(5700, 120, 255, 255);
  Picture1.SetVisible(false);
  // The height allows 240 twips for each of the 20 rows, plus 90: 4890.
  Grille1.Move(120, 600, 6240, kParPage * 240 + 90);
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetCols(Regles.marqueParents ? 3 : 2);
  Grille1.SetRows(0);
  Grille1.SetSelectionMode(vb::flexSelectionByRow);

  Commande1.Click = [this] { Commande1_Click(); };
  Precedent.Click = [this] { Afficher_PagePrecedente(); };
  Suivant.Click = [this] { Afficher_PageSuivante(); };
  if (Regles.filtreFrappe) TxtNom.Change = [this] { TxtNom_Change(); };
  TxtNom.GotFocus = [this] { TxtNom_GotFocus(); };
  Grille1.Click = [this] { Grille1_Click(); };
  Precedent.SetHelpLine([] { return Lire_Message(1095); });
  Suivant.SetHelpLine([] { return Lire_Message(1096); });
  Commande1.SetHelpLine([] { return Lire_Message(1097); });
  Grille1.SetHelpLine([] { return Lire_Message(1098); });
  TxtNom.SetHelpLine([] { return Lire_Message(1099); });
}

int32_t ChoixPages::Lire_Candidat(int32_t k) const {
  if (k <= 0 || k > NbCandidats) return 0;
  return Lire_NumeroListe(ListeCandidats, k);
}

// The filter is emptied before Demarrer can run, so the first page is never narrowed by an earlier
// text.
void ChoixPages::Form_Load() {
  // The form sees keys before its controls do, which lets Escape and Enter work while TxtNom has
  // the focus.
  SetKeyPreview(true);
  textes::Traduire_Feuille(*this);
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect zone = ecran->geometry();
    Move(vb::ToTwips(zone.width()) / 2 - Width() / 2, vb::ToTwips(zone.height()) / 2 - Height() / 2);
  }
  TxtNom.SetText("");
  FiltreNom.clear();
  if (Regles.marqueParents) {
    Grille1.SetColWidth(0, TextWidth("**"));
    Grille1.SetColWidth(2, TextWidth("99999999999"));
    Grille1.SetColWidth(1, Grille1.Width() - TextWidth("99999999999999"));
    Grille1.SetColAlignment(1, 2);
    Grille1.SetColAlignment(2, 2);
  } else {
    Grille1.SetColWidth(1, TextWidth("99999999999"));
    Grille1.SetColWidth(0, Grille1.Width() - TextWidth("999999999999"));
    Grille1.SetColAlignment(0, 2);
    Grille1.SetColAlignment(1, 2);
  }
  if (Regles.depart == ReglesChoix::Depart::Chargement) Demarrer();
}

void ChoixPages::Form_Activate() {
  if (Regles.depart == ReglesChoix::Depart::Activation) Demarrer();
  if (Regles.depart != ReglesChoix::Depart::Redimension) TxtNom.SetFocus();
}

void ChoixPages::Form_Resize() {
  if (Regles.depart != ReglesChoix::Depart::Redimension) return;
  TxtNom.SetText("");
  Demarrer();
}

void ChoixPages::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    Unload();
  } else if (KeyAscii == 13) {
    KeyAscii = 0;
    Commande1_Click();
  }
}

// Both walks start beside the person's own rank, at r - 1 and r + 1, so the person is never
// offered. With `page` false only the state is reset and the caller runs the page step.
void ChoixPages::Demarrer(bool page) {
  ListeCandidats.clear();
  NbCandidats = 0;
  PremiereLigne = 1;
  DerniereLigne = 0;
  const int32_t r = Chercher_RangPersonne(Personne());
  PositionArriere = PositionAvant = r;
  if (Regles.autreSensFini && ModeTri == "1") (Regles.arriereDabord ? PositionAvant : PositionArriere) = -1;
  if (Regles.clesAuDepart) Cles = Regles.Cles(Personne(), Regles.arriereDabord);
  if (page) Page_Premiere();
}

void ChoixPages::Page_Premiere() {
  if (Regles.arriereDabord) Afficher_PagePrecedente();
  else Afficher_PageSuivante();
}

// A changed filter invalidates the pages found so far, so the search restarts. With the same
// filter the list is kept, and pressing again moves one more page in the window's first direction.
void ChoixPages::Commande1_Click() {
  const std::string t = Normaliser_Majuscules(TxtNom.Text());
  if (t != FiltreNom) {
    FiltreNom = t;
    Demarrer(false);
  }
  Page_Premiere();
}

void ChoixPages::TxtNom_Change() {
  const std::string texte = TxtNom.Text();
  const std::string plie = Normaliser_Majuscules(texte);
  // This return also ends the recursion if SetText below raises Change again.
  if (plie == texte) return;
  const long caret = TxtNom.SelStart();
  TxtNom.SetText(plie);
  TxtNom.SetSelStart(caret);
}

// Selects the whole text when the caret is at either end, so typing replaces it; a caret placed
// inside the text is respected.
void ChoixPages::TxtNom_GotFocus() {
  const long longueur = static_cast<long>(TxtNom.Text().size());
  if (TxtNom.SelStart() == 0 || TxtNom.SelStart() >= longueur) {
    TxtNom.SetSelStart(0);
    TxtNom.SetSelLength(longueur);
  }
}

void ChoixPages::Grille1_Click() {
  if (Grille1.Rows() == 0) return;
  const int r = Grille1.Row();
  Grille1.SetCol(0);
  // The name cell is tested, not the marker, which is empty for a person with both parents.
  if (Grille1.TextMatrix(r, Regles.marqueParents ? 1 : 0).empty()) return;
  // Grid rows count from 0 and candidates from 1: with PremiereLigne at 21, row 3 is candidate 24.
  const int32_t candidat = Lire_Candidat(r + PremiereLigne);
  if (candidat == 0) return;
  Choisir(candidat);
}

// The output is written before the window closes, since the caller reads it once the modal display
// ends.
void ChoixPages::Choisir(int32_t candidat) {
  if (Regles.sortie) *Regles.sortie = candidat;
  Unload();
}

bool ChoixPages::Retenu(int32_t p) const {
  if (!Regles.Candidat(*this, p)) return false;
  // The name filter last: the display name costs most.
  return FiltreNom.empty() || Normaliser_Majuscules(Nom_Personne(p)).find(FiltreNom) != std::string::npos;
}

// Tabs separate the cells. A backward walk meets the nearest person first, so adding at the top
// keeps the rows in the sorted order.
void ChoixPages::Ajouter_Ligne(int32_t p, bool enTete) {
  std::string ligne = Nom_Personne(p) + "\t" + Calculer_DatesVie(p);
  if (Regles.marqueParents) ligne = Marque_Parents(p) + "\t" + ligne;
  Grille1.AddItem(ligne, enTete ? 0 : -1);
}

void ChoixPages::Afficher_PagePrecedente() {
  Sablier sablier(*this);
  Grille1.SetRows(0);
  // Earlier candidates are already listed, so they are replayed. From PremiereLigne 41, candidates
  // 40 down to 21 are added, i ends at 20 and the slice becomes 21 to 40.
  if (PremiereLigne > 1) {
    int32_t i = PremiereLigne - 1;
    for (int n = 0; i >= 1 && n < kParPage; --i, ++n) Ajouter_Ligne(Lire_Candidat(i), true);
    DerniereLigne = PremiereLigne - 1;
    PremiereLigne = i + 1;
  } else {
    DerniereLigne = 0;
    if (!Regles.clesAuDepart) Cles = Regles.Cles(Personne(), true);
    const bool arret = ModeTri == "1";
    int trouves = 0;
    int32_t k = PositionArriere - 1;
    for (; k >= 1; --k) {
      const int32_t p = Personne_Triee(k);
      if (arret && Regles.Arret(*this, p)) break;
      if (!Retenu(p)) continue;
      Ajouter_Ligne(p, true);
      // Inserting at the head shifts the candidates already found, so the new page always occupies
      // positions 1 to DerniereLigne.
      ListeCandidats.insert(0, Coder_NumeroListe(p));
      ++NbCandidats;
      PremiereLigne = 1;
      ++DerniereLigne;
      if (++trouves == kParPage) break;
    }
    // A full page keeps the rank of its last candidate, and the next step starts just before it. A
    // short page means the walk hit a stop or the end of the order.
    PositionArriere = trouves == kParPage ? k : -1;
  }
  Etats_Boutons();
}

void ChoixPages::Afficher_PageSuivante() {
  Sablier sablier(*this);
  Grille1.SetRows(0);
  if (DerniereLigne < NbCandidats) {
    const int32_t debut = DerniereLigne + 1;
    int32_t i = debut;
    for (; i <= NbCandidats && i < debut + kParPage; ++i) Ajouter_Ligne(Lire_Candidat(i), false);
    PremiereLigne = debut;
    DerniereLigne = i - 1;
  } else {
    PremiereLigne = DerniereLigne + 1;
    // A finished direction searches no more.
    if (PositionAvant >= 0) {
      // Reached only while the direction is open; from -1 the walk would otherwise begin again at
      // rank 0.
      if (!Regles.clesAuDepart) Cles = Regles.Cles(Personne(), false);
      const bool arret = ModeTri == "1";
      int trouves = 0;
      int32_t k = PositionAvant + 1;
      for (; k <= NbPersonnesTriees; ++k) {
        const int32_t p = Personne_Triee(k);
        if (arret && Regles.Arret(*this, p)) break;
        if (!Retenu(p)) continue;
        Ajouter_Ligne(p, false);
        ListeCandidats += Coder_NumeroListe(p);
        ++NbCandidats;
        DerniereLigne = NbCandidats;
        if (++trouves == kParPage) break;
      }
      PositionAvant = trouves == kParPage ? k : -1;
    }
  }
  Etats_Boutons();
}

// A button stays enabled while listed candidates or an unfinished search remain on its side. A
// full page leaves the search open, so the following page can turn out empty.
void ChoixPages::Etats_Boutons() {
  Precedent.SetEnabled(!(PremiereLigne <= 1 && PositionArriere == -1));
  Suivant.SetEnabled(!(DerniereLigne == NbCandidats && PositionAvant == -1));
}
