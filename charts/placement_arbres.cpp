#include "charts/placement_arbres.h"

#include <algorithm>
#include <vector>

#include "base/display_names.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "charts/cases_detaillees.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "charts/r_graphe.h"
#include "charts/texte_case.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace R_GRAPHE {

namespace {

constexpr int32_t kMaxUnions = 200;

bool Valide(int16_t orientation) { return orientation >= 0 && orientation <= 3; }

// Orientations 0 and 1 put the generations in columns, 2 and 3 in rows.
bool EnColonnes(int16_t orientation) { return orientation <= 1; }

// The side of the root's axis the ancestors stand on: -1 before it (left,
// above), +1 after it; the descendants stand on the other side.
int Cote_Ascendants(int16_t orientation) { return orientation == 0 || orientation == 2 ? -1 : 1; }

// The start of the leaf axis, a sixteenth of the page.
double Marge(int16_t orientation) {
  const vb::Surface& surface = SurfaceImpression();
  return (EnColonnes(orientation) ? surface.ScaleHeight() : surface.ScaleWidth()) / 16;
}

// In orientations 0 and 1 the rows shrink when the leaves need more rows
// than the usable height holds.
void Reduire_HauteurCase(int16_t orientation, int32_t feuilles) {
  const double hauteur = static_cast<double>(HauteurUtile) / feuilles;
  if (EnColonnes(orientation) && hauteur < HauteurCase) HauteurCase = vb::CLng(hauteur);
}

// Detailed boxes and the union line of the marker "#" need one more cell
// across the page.
bool Cases_Larges() { return GrapheDetaille || MarqueDonnee == "#"; }

std::string Nom_Case(const int32_t& personne) { return ImprDates ? Nom_DatesVie(personne) : Nom_Personne(personne); }

// One entry of a tree table.
struct Entree {
  int32_t personne, lien, generation, feuilles;
};

// The leaf slots of one run already used in each generation. A generation
// beyond the table's limit (a damaged table) gets its count when first met.
class Emplacements {
 public:
  explicit Emplacements(int32_t limite) : limite_(limite), utilises_(static_cast<size_t>(std::max(limite, 0)) + 1) {}
  double Utilises(int32_t g) { return utilises_[Index(g)]; }
  // An entry takes its s slots; a leaf also keeps its slot free in every
  // deeper generation up to the limit.
  void Prendre(int32_t g, int32_t s, bool feuille) {
    utilises_[Index(g)] += s;
    if (feuille)
      for (int32_t h = g + 1; h <= limite_; ++h) ++utilises_[Index(h)];
  }

 private:
  size_t Index(int32_t g) {
    const size_t i = static_cast<size_t>(std::max(g, 0));
    if (i >= utilises_.size()) utilises_.resize(i + 1);
    return i;
  }
  int32_t limite_;
  std::vector<int32_t> utilises_;
};

// The geometry of one run of a layout.
struct Axes {
  int16_t orientation;
  int cote;         // -1: generation g stands g cells before the root's axis, +1 after it
  double debut;     // leaf axis: where the first slot starts
  double etendue;   // leaf axis: the length the slots share
  int32_t feuilles;  // slots in that length
  int32_t limite;    // the table's generation limit
};

// Places entries premiere to derniere: for each, after one yield, the line
// to the entry `lien` names (or to `bout` for 0), then `dessiner` writes its
// box at its centre. `lire` reads an entry of the table.
template <typename Lire, typename Dessiner>
void Placer(const Axes& axes, int32_t premiere, int32_t derniere, const BoutRacine& bout, Lire lire,
            Dessiner dessiner) {
  const bool colonnes = EnColonnes(axes.orientation);
  Emplacements emplacements(axes.limite);
  std::vector<std::pair<int32_t, int32_t>> centres(static_cast<size_t>(std::max(derniere, 0)) + 1);
  for (int32_t i = premiere; i <= derniere; ++i) {
    vb::Ceder();
    const Entree e = lire(i);
    const int32_t s = e.feuilles == 0 ? 1 : e.feuilles;
    if (e.personne != 0) {
      const int32_t feuille =
          vb::CLng(axes.debut + (emplacements.Utilises(e.generation) + s / 2.0) / axes.feuilles * axes.etendue);
      const int32_t pas = colonnes ? LargeurCase : HauteurCase;
      const int32_t generation = PositionRacine + axes.cote * e.generation * pas;
      const int32_t x = colonnes ? generation : feuille, y = colonnes ? feuille : generation;
      centres[static_cast<size_t>(i)] = {x, y};
      // The border of a cell on the generation axis, on the root's side (-1)
      // or the far side (+1).
      const auto bord = [&](int32_t cx, int32_t cy, int cote) -> BoutRacine {
        const double d = cote * axes.cote * pas / 2.0;
        return colonnes ? BoutRacine{cx + d, static_cast<double>(cy)} : BoutRacine{static_cast<double>(cx), cy + d};
      };
      const BoutRacine depart = bord(x, y, -1);
      BoutRacine arrivee = bout;
      if (e.lien >= 1 && e.lien < i) {
        const auto [cx, cy] = centres[static_cast<size_t>(e.lien)];
        arrivee = bord(cx, cy, 1);
      }
      Ajouter_Ligne(vb::CLng(depart.x), vb::CLng(depart.y), vb::CLng(arrivee.x), vb::CLng(arrivee.y), -1);
      dessiner(i, e, x, y);
    }
    emplacements.Prendre(e.generation, s, e.feuilles == 0);
  }
}

// The leaf axis of a run whose band starts `decalage` after the centring
// margin: across the page, wide boxes (detailed, or the union line of "#")
// take one more cell, so the slots share one LargeurCase less and start
// one LargeurCase further.
Axes Axes_Run(int16_t orientation, int cote, int32_t feuilles, int32_t limite, int32_t margeCentrage, int32_t decalage) {
  const bool colonnes = EnColonnes(orientation);
  double etendue = (colonnes ? HauteurUtile : LargeurUtile) - 2.0 * margeCentrage;
  double debut = Marge(orientation) + margeCentrage + decalage;
  if (!colonnes && Cases_Larges()) {
    etendue -= LargeurCase;
    debut += LargeurCase;
  }
  return {orientation, cote, debut, etendue, feuilles, limite};
}

int32_t Couleur_Case(const int32_t& personne) { return ImprCouleurs == 1 ? Couleur_Cadre(personne) : -1; }

// A plain box in its cell, then its label.
void Ecrire_CaseSimple(const int32_t& personne, int32_t x, int32_t y, const std::string& libelle) {
  Ajouter_Case(x, y, vb::CLng(LargeurCase / 2.0), vb::CLng(HauteurCase * 0.9 / 2), 2, Couleur_Case(personne));
  Ecrire_TexteCase(libelle, LargeurCase, HauteurCase);
}

// The marriage text of the parents of an ancestor placed at (x, y) at
// generation g, beside the entry on the parents' side.
void Ecrire_MariageParents(int16_t orientation, const int32_t& personne, int32_t g, int32_t x, int32_t y) {
  if (g >= GenerationAtteinte) return;
  const int32_t m = Union_Parents(personne);
  if (m == 0) return;
  const std::string date = DateLieu_Mariage(m, true);
  const std::string texte = orientation == 0 ? date + AbreviationMariage : AbreviationMariage + date;
  const TexteMariageAjuste t = Ajuster_TexteMariage(texte);
  const double LC = LargeurCase, HC = HauteurCase;
  double tx = x - t.largeur / 2.0, ty = y - HC / 8 + (HC / 4 - t.hauteur) / 2;
  switch (orientation) {
    case 0: tx = x - LC / 2 - t.largeur; break;
    case 1: tx = x + LC / 2; break;
    case 2: ty = y - HC / 2 - t.hauteur; break;
    default: ty = y + HC / 2; break;
  }
  Ajouter_Texte(texte, vb::CLng(tx), vb::CLng(ty), static_cast<float>(t.taille));
}

}  // namespace

double Decalage_Racine() { return Cases_Larges() ? LargeurCase / 2.0 : 0; }

BoutRacine Bout_RacineAscendants(const int32_t& decalage, const float& part) {
  const int16_t o = OrientationGraphe;
  const int cote = Cote_Ascendants(o);
  if (EnColonnes(o)) {
    const double etendue = HauteurUtile - 2.0 * DecalageAscVertical;
    return {PositionRacine + cote * LargeurCase / 2.0,
            Marge(o) + DecalageAscVertical + decalage + etendue * part / 2};
  }
  const double etendue = LargeurUtile - 2.0 * DecalageAscHorizontal;
  return {Marge(o) + DecalageAscHorizontal + decalage + etendue * part / 2 + Decalage_Racine(),
          PositionRacine + cote * HauteurCase / 2.0};
}

BoutRacine Bout_RacineDescendants() {
  const int16_t o = OrientationGraphe;
  const int cote = -Cote_Ascendants(o);
  if (EnColonnes(o)) return {PositionRacine + cote * LargeurCase / 2.0, HauteurGraphe / 2.0};
  return {LargeurGraphe / 2.0 + Decalage_Racine(), PositionRacine + cote * HauteurCase / 2.0};
}

int32_t Union_Parents(const int32_t& personne) {
  const int32_t pere = Lire_Pere(personne), mere = Lire_Mere(personne);
  if (pere == 0 || mere == 0) return 0;
  for (int32_t k = 1; k <= kMaxUnions; ++k) {
    const int32_t m = Union_Personne(pere, k);
    if (m == 0) return 0;
    if (Lire_Epouse(m) == mere) return m;
  }
  return 0;
}

TexteMariageAjuste Ajuster_TexteMariage(const std::string& texte) {
  const vb::Surface& surface = SurfaceImpression();
  const double F = surface.FontSize();
  const double th = vb::CLng(surface.TextHeight(texte)), tw = vb::CLng(surface.TextWidth(texte));
  const double LC = LargeurCase, maxi = TaillePoliceMaxi;
  double f = th > 0 ? F * HauteurCase / 4 / th : 0;
  double w = tw * f / F;
  if (w > LC) {
    f = f * LC / w;
    w = LC;
  }
  if (f > maxi) {
    w = w * maxi / f;
    f = maxi;
  }
  if (f < 0.6 * maxi) {
    if (f > 0) w = w * 0.6 * maxi / f;
    f = 0.6 * maxi;
  }
  return {f, vb::CLng(w), vb::CLng(th * f / F)};
}

void Placer_Ascendants(int32_t& premiere, const int32_t& derniere, const float& part) {
  const int16_t o = OrientationGraphe;
  if (!Valide(o)) return;
  const int32_t feuilles = std::max(NbFeuillesAsc, 1);
  Reduire_HauteurCase(o, feuilles);
  const int32_t marge = EnColonnes(o) ? DecalageAscVertical : DecalageAscHorizontal;
  int32_t decalage = 0;
  if (premiere != 1) {
    decalage = vb::CLng(((EnColonnes(o) ? HauteurUtile : LargeurUtile) - 2.0 * marge) * (1.0 - part));
    if (premiere == 0) premiere = 1;
  }
  const Axes axes = Axes_Run(o, Cote_Ascendants(o), feuilles, NbGenerationsAsc, marge, decalage);
  const auto lire = [](int32_t i) {
    return Entree{Lire_PersonneAsc(i), Lire_LienAsc(i), Lire_GenerationAsc(i), Lire_FeuillesAsc(i)};
  };
  const auto dessiner = [o](int32_t, const Entree& e, int32_t x, int32_t y) {
    if (GrapheDetaille) {
      if (EnColonnes(o))
        Ecrire_CaseAscendant(e.personne, x, y);
      else
        Ecrire_CaseAscendantVerticale(e.personne, x, y);
      Ecrire_MariageParents(o, e.personne, e.generation, x, y);
      return;
    }
    std::string libelle = Nom_Case(e.personne);
    if (!MarqueDonnee.empty()) {
      const std::string donnee = Extraire_Donnee(e.personne);
      if (!donnee.empty()) libelle += "#" + donnee;
    }
    Ecrire_CaseSimple(e.personne, x, y, libelle);
  };
  Placer(axes, premiere, std::min(derniere, NbEntreesAsc), Bout_RacineAscendants(decalage, part), lire, dessiner);
}

void Placer_Descendants() {
  const int16_t o = OrientationGraphe;
  if (!Valide(o)) return;
  const int32_t feuilles = std::max(NbFeuillesDesc, 1);
  Reduire_HauteurCase(o, feuilles);
  const int32_t marge = EnColonnes(o) ? DecalageDescVertical : DecalageDescHorizontal;
  const Axes axes = Axes_Run(o, -Cote_Ascendants(o), feuilles, NbGenerationsDesc, marge, 0);
  // In the descendant table the first list holds the parent entries and the
  // second the persons.
  const auto lire = [](int32_t i) {
    return Entree{Lire_LienAsc(i), Lire_PersonneAsc(i), Lire_GenerationDesc(i), Lire_FeuillesDesc(i)};
  };
  const auto dessiner = [o](int32_t i, const Entree& e, int32_t x, int32_t y) {
    if (GrapheDetaille) {
      if (EnColonnes(o))
        Ecrire_CaseDescendant(e.personne, x, y, i);
      else
        Ecrire_CaseDescendantVerticale(e.personne, x, y, i);
      return;
    }
    const bool prefixe = (GrapheCouple && e.lien == 0) || MarqueDonnee == "#";
    std::string libelle = (prefixe ? Prefixe_Descendant(e.personne, i) : std::string()) + Nom_Case(e.personne);
    if (!MarqueDonnee.empty()) {
      const std::string donnee = MarqueDonnee == "#" ? Libelle_Unions(e.personne) : Extraire_Donnee(e.personne);
      if (!donnee.empty()) libelle += "#" + donnee;
    }
    Ecrire_CaseSimple(e.personne, x, y, libelle);
  };
  Placer(axes, 1, NbEntreesDesc, Bout_RacineDescendants(), lire, dessiner);
}

}  // namespace R_GRAPHE
