/*
 * Lays out a family chart around one person. Placer_Famille walks the ancestors and then the
 * descendants through a SourceFamille, filling the two trees, the leaf counts and the numbered
 * list of boxes, all of them globals. Placer_Cases must come after it, as it turns those trees
 * into positions and connecting bars inside bands such as Dimensionner_Cadre works out. The
 * Dessiner_ functions draw bars and box edges on a surface.
 */
#include "ui/main/chart_layout.h"

#include <algorithm>
#include <array>

#include "base/record_layer.h"
#include "common/chart_geometry.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/draw/surface.h"
#include "platform/runtime.h"

using vb::CLng;

ArbreFamille ArbreAscendants, ArbreDescendants;
int32_t NombreEntreesAsc = 0, NombreFeuillesAsc = 0, NombreEntreesDesc = 0, NombreFeuillesDesc = 0;
std::string ListeCases;
int32_t NumeroCase = 0;

namespace {

class FamilleBase final : public SourceFamille {
 public:
  int32_t Pere(int32_t n) const override { return n == 0 ? 0 : Lire_Pere(n); }
  int32_t Mere(int32_t n) const override { return n == 0 ? 0 : Lire_Mere(n); }
  std::string Enfants(int32_t n) const override {
    if (n == 0 || Enfant_Personne(n, 1) == 0) return {};
    return Lire_EnfantsPersonne(n);
  }
};

int32_t Element(const std::vector<int32_t>& colonne, int32_t k) {
  // Entries count from 1, and 0 is the answer outside the column; link 0, the displayed person,
  // therefore ends a walk up the links.
  return k >= 1 && k <= static_cast<int32_t>(colonne.size()) ? colonne[k - 1] : 0;
}

void Ajouter_Entree(ArbreFamille& arbre, int32_t lien, int32_t personne, int32_t generation) {
  arbre.liens.push_back(lien);
  arbre.personnes.push_back(personne);
  arbre.feuilles.push_back(0);
  arbre.generations.push_back(generation);
  arbre.cases.push_back(0);
}

// A leaf adds one to the leaf count of every slot it hangs from.
void Compter_Feuille(ArbreFamille& arbre, int32_t entree) {
  // Starts at the link, so a leaf's own count stays 0, which Placer_Cote takes as a leaf one row
  // high.
  for (int32_t k = Element(arbre.liens, entree); k != 0; k = Element(arbre.liens, k))
    ++arbre.feuilles[k - 1];
}

struct Passe {
  const SourceFamille& source;
  int32_t affichee;
  const RemplirCase& remplir;

  void Ascendants(int32_t personne, int32_t generation, int32_t entree) {
    if (personne != 0 && personne != affichee) {
      Ajouter_Case(personne, remplir);
      if (entree > 0) ArbreAscendants.cases[entree - 1] = NumeroCase;
    }
    const int32_t pere = source.Pere(personne);
    const int32_t mere = source.Mere(personne);
    // When one parent is known, the other still gets an entry with person 0, which ends here as a
    // leaf and keeps its row. A father without parents and an unknown mother thus count as 2
    // leaves. The generation limit also ends the walk on circular links.
    if (personne == 0 || (pere == 0 && mere == 0) || generation >= GenerationsAscendantes) {
      ++NombreFeuillesAsc;
      Compter_Feuille(ArbreAscendants, entree);
      return;
    }
    for (int32_t p : {pere, mere}) {
      // An entry is added before those that hang from it, an order that Placer_Cote relies on.
      Ajouter_Entree(ArbreAscendants, entree, p, generation + 1);
      NombreEntreesAsc = ArbreAscendants.Nombre();
      Ascendants(p, generation + 1, NombreEntreesAsc);
    }
  }

  void Descendants(int32_t personne, int32_t generation, int32_t entree) {
    if (generation != 0) {
      Ajouter_Case(personne, remplir);
      ArbreDescendants.cases[entree - 1] = NumeroCase;
    }
    const std::string enfants =
        generation < GenerationsDescendantes ? source.Enfants(personne) : std::string();
    // The empty string used at the last generation also ends here, as a leaf.
    if (enfants.size() < 4) {
      ++NombreFeuillesDesc;
      Compter_Feuille(ArbreDescendants, entree);
      return;
    }
    for (int32_t i = 1; i <= Nombre_NumerosListe(enfants); ++i) {
      const int32_t enfant = Lire_NumeroListe(enfants, i);
      Ajouter_Entree(ArbreDescendants, entree, enfant, generation + 1);
      NombreEntreesDesc = ArbreDescendants.Nombre();
      Descendants(enfant, generation + 1, NombreEntreesDesc);
    }
  }
};

}  // namespace

const SourceFamille& FamilleDeLaBase() {
  static const FamilleBase famille;
  return famille;
}

void Ajouter_Case(int32_t personne, const RemplirCase& remplir) {
  // Numbers start at 1, since 0 is the central box; remplir runs before the person is added to
  // ListeCases.
  ++NumeroCase;
  if (remplir) remplir(NumeroCase, personne);
  ListeCases += Coder_NumeroListe(personne);
}

void Placer_Famille(const SourceFamille& source, int32_t personneAffichee,
                    const RemplirCase& remplir) {
  // Both walks append to the list and go on with the same numbering, so it is reset once here; the
  // ancestors, walked first, get the lower numbers.
  ListeCases.clear();
  NumeroCase = 0;
  Passe passe{source, personneAffichee, remplir};
  ArbreAscendants.Vider();
  NombreEntreesAsc = NombreFeuillesAsc = 0;
  passe.Ascendants(personneAffichee, 0, 0);
  ArbreDescendants.Vider();
  NombreEntreesDesc = NombreFeuillesDesc = 0;
  passe.Descendants(personneAffichee, 0, 0);
}

int32_t Lire_LienAsc(int32_t k) { return Element(ArbreAscendants.liens, k); }
int32_t Lire_PersonneAsc(int32_t k) { return Element(ArbreAscendants.personnes, k); }
int32_t Lire_FeuillesAsc(int32_t k) { return Element(ArbreAscendants.feuilles, k); }
int32_t Lire_GenerationAsc(int32_t k) { return Element(ArbreAscendants.generations, k); }
int32_t Lire_PersonneDesc(int32_t k) { return Element(ArbreDescendants.personnes, k); }
int32_t Lire_LienDesc(int32_t k) { return Element(ArbreDescendants.liens, k); }
int32_t Lire_FeuillesDesc(int32_t k) { return Element(ArbreDescendants.feuilles, k); }
int32_t Lire_GenerationDesc(int32_t k) { return Element(ArbreDescendants.generations, k); }

int32_t Lire_PersonneCase(int32_t index, int32_t personneAffichee) {
  if (index == 0) return personneAffichee;
  if (index < 0 || index > Nombre_NumerosListe(ListeCases)) return 0;
  return Lire_NumeroListe(ListeCases, index);
}

int32_t Personne_DansOrdre(int32_t personne, int32_t numeroMax,
                           const std::function<int32_t(int32_t)>& chercherRang, int32_t& rang) {
  rang = chercherRang(personne);
  // Tries the following numbers and goes back to 1 after numeroMax. With numeroMax 5 and a rank
  // for person 2 alone, a start at 4 tries 4, 5, 1 and 2. If no one has a rank, the result and
  // rang are 0.
  for (int32_t essais = 0; rang == 0 && essais < numeroMax; ++essais) {
    ++personne;
    if (personne > numeroMax) personne = 1;
    rang = chercherRang(personne);
  }
  return rang == 0 ? 0 : personne;
}

// The largest of the three row counts sets the height, and a shorter side is centred with at least
// n rows. With na 3, nd 2, n 1 and h 20 the ancestors take 6 rows: hauteur is 120 and the
// descendants' band runs from 40 to 80.
BandesCadre Dimensionner_Cadre(int32_t na, int32_t nd, int32_t n, float h) {
  const int32_t asc = 2 * na;
  BandesCadre b{};
  auto centre = [&](int32_t total, int32_t lignes) {
    const int32_t haut = CLng((total - lignes) * static_cast<double>(h) / 2);
    return std::array<int32_t, 2>{haut, CLng(haut + lignes * static_cast<double>(h))};
  };
  if (asc > nd && asc > n) {
    b.hauteur = CLng(asc * static_cast<double>(h));
    b.ta = 0;
    b.ba = b.hauteur;
    const auto d = centre(asc, nd > n ? nd : n);
    b.td = d[0];
    b.bd = d[1];
  } else if (nd >= asc && nd > n) {
    b.hauteur = CLng(nd * static_cast<double>(h));
    b.td = 0;
    b.bd = b.hauteur;
    const auto a = centre(nd, asc > n ? asc : n);
    b.ta = a[0];
    b.ba = a[1];
  } else {
    b.hauteur = CLng(n * static_cast<double>(h));
    b.ta = b.td = 0;
    b.ba = b.bd = b.hauteur;
  }
  return b;
}

namespace {

constexpr int32_t kRetraitBarre = 6;

// The vertical bar between a box at y and the box at yLien it hangs from.
// On the ancestor side the bar leaves the parent's box at its bottom when the
// parent stands above; on the descendant side it joins the two middles.
Barre Barre_Entre(int32_t x, int32_t y, int32_t yLien, float h, bool ascendant) {
  // The length counts both ends. With y 10, yLien 50 and h 20 the bar is 41 long and starts at 30
  // on the ancestor side, at 20 on the descendant side.
  const double demi = h / 2.0;
  if (y < yLien)
    return {x, ascendant ? CLng(y + static_cast<double>(h)) : CLng(y + demi), yLien - y + 1};
  if (y > yLien) return {x, ascendant ? yLien : CLng(yLien + demi), y - yLien + 1};
  return {x, CLng(yLien + demi), 1};
}

void Placer_Cote(const ArbreFamille& arbre, bool ascendant, int32_t feuillesTotal, int32_t haut,
                 int32_t bas, int32_t t0, PlanFamille& plan) {
  const float h = HauteurCase;
  const int32_t derniere = ascendant ? 16 : 8;
  // Leaf rows already used in each generation's column.
  std::array<double, 17> rangs{};
  std::vector<int32_t> ys(arbre.personnes.size(), 0);
  const int32_t feuilles = std::max<int32_t>(feuillesTotal, 1);
  for (size_t e = 0; e < arbre.personnes.size(); ++e) {
    const int32_t g = std::clamp<int32_t>(arbre.generations[e], 1, derniere);
    const int32_t f = arbre.feuilles[e];
    const double w = f == 0 ? 1 : f;
    if (arbre.personnes[e] != 0 || !ascendant) {
      const float colonne = ascendant ? AbscissesAscendants[g] : AbscissesDescendants[g];
      const int32_t x = CLng(colonne);
      // An entry stands at the middle of its w rows, scaled to the band less one box height. With
      // 4 leaves, a band from 0 to 100 and h 20, two entries of 2 leaves get 1 / 4 * 80 = 20 and 3
      // / 4 * 80 = 60.
      const int32_t y = CLng((rangs[g] + w / 2) / feuilles * (bas - haut - h) + haut);
      ys[e] = y;
      if (arbre.cases[e] != 0) {
        plan.cases.push_back({arbre.cases[e], x, y, ascendant ? LargeurCase - 2 : LargeurCase - 1});
        const int32_t lien = arbre.liens[e];
        // Link 0 hangs from the central box at t0; another link points to an earlier entry, whose
        // y is already known.
        const int32_t yLien = lien == 0 ? t0 : ys[lien - 1];
        const int32_t xBarre = ascendant ? x + LargeurCase - kRetraitBarre : x - kRetraitBarre;
        plan.barres.push_back(Barre_Entre(xBarre, y, yLien, h, ascendant));
      }
    }
    // Done for an unknown ancestor too, which leaves its row empty.
    rangs[g] += w;
    // A leaf has nothing in the later columns, so they skip its row; otherwise the next branch
    // would slide up out of line with its own entry.
    if (f == 0)
      for (int32_t j = g + 1; j <= derniere; ++j) rangs[j] += 1;
  }
}

}  // namespace

PlanFamille Placer_Cases(const BandesCadre& bandes, double hauteurEchelle, int32_t unions,
                         int32_t premiereCaseConjoint) {
  PlanFamille plan;
  const float h = HauteurCase;
  const int32_t t0 = CLng(hauteurEchelle / 2 - h / 2.0);
  plan.centre = {0, AbscisseCentre, t0, LargeurCase - 1};
  Placer_Cote(ArbreAscendants, true, NombreFeuillesAsc, bandes.ta, bandes.ba, t0, plan);
  Placer_Cote(ArbreDescendants, false, NombreFeuillesDesc, bandes.td, bandes.bd, t0, plan);
  // These boxes stack from the top of the central column, h apart: with h 20 their y is 3, 23, 43.
  for (int32_t u = 1; u <= unions; ++u)
    plan.cases.push_back({premiereCaseConjoint + u - 1, AbscisseCentre - 1,
                          CLng((u - 1) * static_cast<double>(h) + 3), LargeurCase - 2});
  return plan;
}

void Dessiner_Barre(vb::Surface& s, int32_t x, int32_t y, int32_t longueur, int32_t trait2,
                    int32_t trait3) {
  s.SetDrawWidth(1);
  s.Line(x, y, x, y + longueur, vb::RGB(255, 255, 255));
  // This line and the next two reach 1 or 2 further at both ends, which slants the ends of the
  // bar.
  s.Line(x + 1, y - 1, x + 1, y + longueur + 1, trait2);
  s.Line(x + 2, y - 2, x + 2, y + longueur + 2, trait3);
  s.Line(x + 3, y - 2, x + 3, y + longueur + 2, vb::RGB(0, 0, 0));
}

void Dessiner_ReliefCase(vb::Surface& s, int32_t x, int32_t y, int32_t largeur, float hauteur,
                         int32_t trait1, int32_t trait2, int32_t trait3) {
  const double hh = hauteur;
  s.SetDrawWidth(1);
  // The lines lie 1 to 3 outside the left and top of the box. Those drawn later win where two
  // meet, so the order decides the corner colours.
  s.Line(x - 3, y - 3, x - 3, y + hh - 3, vb::RGB(255, 255, 255));
  s.Line(x - 3, y - 3, x + largeur - 3, y - 3, trait1);
  s.Line(x - 2, y - 2, x - 2, y + hh - 2, trait1);
  s.Line(x - 2, y - 2, x + largeur - 2, y - 2, trait2);
  s.Line(x - 1, y - 1, x - 1, y + hh - 1, trait2);
  s.Line(x - 1, y - 1, x + largeur, y - 1, trait3);
}
