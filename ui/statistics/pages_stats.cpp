/*
 * Turns the counts in a StatistiquesBase into the text, points and rows of the statistics window's
 * charts and grids. Preparer_Grilles has to run first: it cuts the first seven grids down to one
 * heading row, and Remplir_Pages then appends data rows below it, while the month grid gets its
 * fixed size at once and is filled cell by cell. Charts are fed in sequence: a set and a starting
 * point are chosen, then each value or label written moves on to the next point. Nothing is kept
 * here between calls; the results live in the widgets that PagesStats points to.
 */
#include "ui/statistics/pages_stats.h"

#include <QLocale>

#include <initializer_list>
#include <vector>

#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/graph.h"

namespace statistiques {

namespace {

std::string Nombre(int64_t n) { return std::to_string(n); }
// The trailing space is for measuring only: it leaves a small margin in the column width, while
// the headings themselves are written without it.
std::string Titre(int32_t message) { return Lire_Message(message).append(" "); }

// A data set of a window chart: its count and sum tables.
struct Serie {
  // Both are references into the counts being shown, indexed by the same decade, so a Serie must
  // not outlive the StatistiquesBase it was built from.
  const ParDecennie& nombre;
  const ParDecennie& somme;
};

// The first and last decades (0 to 209) at which one of the tables counts;
// -1 when none does.
std::pair<int, int> Etendue(std::initializer_list<const ParDecennie*> tables) {
  // The scan goes upwards, so the first hit fixes premiere and each later one moves derniere.
  // Births in 185, 187 and 189 give {185, 189}; a single decade gives the same number twice, which
  // callers test for. Both ends are inclusive.
  int premiere = -1, derniere = -1;
  for (int d = 0; d <= 209; ++d)
    for (const ParDecennie* t : tables)
      if ((*t)(d) != 0) {
        if (premiere < 0) premiere = d;
        derniere = d;
      }
  return {premiere, derniere};
}

// Page 3 to 6: one point per two-decade window, the average of each set
// (the last one found where a window counts nobody), and a grid row per
// window with the sets in `ordre_grille`.
void Remplir_Fenetres(vb::Graph& g, vb::MSFlexGrid& grille, const std::vector<Serie>& series,
                      std::initializer_list<const ParDecennie*> etendue, const std::vector<int>& ordre_grille) {
  g.SetDrawMode(vb::gphNoDraw);
  const auto [premiere, derniere] = Etendue(etendue);
  // A window joins decades d and d + 1, so two different decades are needed to make one. Otherwise
  // the grid keeps its heading row alone and the chart stays in gphNoDraw.
  if (premiere < 0 || premiere >= derniere) return;
  // One point fewer than there are decades, since the last window starts at derniere - 1: deaths
  // from 191 to 201 give 10 windows, 1910/1929 to 2000/2019. Every loop below therefore stops
  // before derniere.
  const int points = derniere - premiere;
  g.SetNumSets(static_cast<int>(series.size()));
  g.SetNumPoints(points);
  std::vector<std::vector<int32_t>> moyennes(series.size()), nombres(series.size());
  for (size_t i = 0; i < series.size(); ++i) {
    // Restarts at 0 for each set, so windows ahead of the set's first counted person show 0 rather
    // than the previous set's average.
    int32_t retenue = 0;
    g.SetThisSet(static_cast<int>(i) + 1);
    g.SetThisPoint(1);
    for (int d = premiere; d < derniere; ++d) {
      const int32_t c = series[i].nombre(d) + series[i].nombre(d + 1);
      // Sums and counts are added before dividing, so each person weighs the same: one person aged
      // 30 and three totalling 210 give 240 / 4 = 60, not the 50 that averaging 30 and 70 would
      // give. With a count of 0 the division is skipped and the earlier average stands, beside a 0
      // in the grid's count column.
      if (c != 0) retenue = vb::CLng(static_cast<double>(series[i].somme(d) + series[i].somme(d + 1)) / c);
      moyennes[i].push_back(retenue);
      nombres[i].push_back(c);
      g.SetGraphData(retenue);
    }
  }
  // Back to the first point, because writing the data moved it along. Labels belong to points, not
  // sets, so they are written once.
  g.SetThisPoint(1);
  const int pas = Pas_Etiquettes(points);
  for (int d = premiere; d < derniere; ++d) g.SetLabelText(Etiquette_Decennie(d, pas));
  std::vector<std::string> lignes;
  for (int d = premiere; d < derniere; ++d) {
    std::string ligne = Texte_Fenetre(d);
    // Each set adds two cells, average then count, so the order and number of entries must match
    // the headings laid out in Preparer_Grilles.
    for (int i : ordre_grille) {
      const size_t p = static_cast<size_t>(d - premiere);
      ligne.append("\t").append(Nombre(moyennes[static_cast<size_t>(i)][p])).append("\t")
          .append(Nombre(nombres[static_cast<size_t>(i)][p]));
    }
    lignes.push_back(std::move(ligne));
  }
  grille.AddItems(lignes);
  g.SetDrawMode(vb::gphDraw);
}

// Page 2: the men below the axis, the women above, by number of children
// or of unions.
void Remplir_Nombres(vb::Graph& g, vb::MSFlexGrid& grille, const ParNombre& hommes, const ParNombre& femmes) {
  // Looks down from 200 for the highest number that anyone has. It stops at 0 without testing it,
  // so there is a row for 0 even when nobody was counted.
  int k = 200;
  while (k > 0 && hommes[static_cast<size_t>(k)] == 0 && femmes[static_cast<size_t>(k)] == 0) --k;
  g.SetDrawMode(vb::gphNoDraw);
  g.SetNumSets(2);
  // At least two points, even when only 0 is in use; the loops below then fill just the first.
  g.SetNumPoints(k != 0 ? k + 1 : 2);
  std::vector<std::string> lignes;
  for (int i = 0; i <= k; ++i) {
    const int32_t h = hommes[static_cast<size_t>(i)], f = femmes[static_cast<size_t>(i)];
    g.SetThisSet(1);
    g.SetThisPoint(i + 1);
    // The sign only places the men under the axis: 3 childless men are stored as -3 in the chart,
    // but the grid row below uses h as it is.
    g.SetGraphData(-h);
    g.SetThisSet(2);
    g.SetThisPoint(i + 1);
    g.SetGraphData(f);
    lignes.push_back(Nombre(i).append("\t").append(Nombre(h + f)).append("\t").append(Nombre(h)).append("\t").append(Nombre(f)));
  }
  grille.AddItems(lignes);
  g.SetThisPoint(1);
  for (int i = 0; i <= k; ++i) g.SetLabelText(Nombre(i));
  g.SetDrawMode(vb::gphDraw);
}

// A pie's slice: its value, and its label when it counts someone.
void Part(vb::Graph& g, int point, int32_t valeur, int32_t message) {
  g.SetThisPoint(point);
  g.SetGraphData(valeur);
  // Set again because writing the value moved to the next point; without it the label would land
  // on the following slice.
  g.SetThisPoint(point);
  g.SetLabelText(valeur != 0 ? Lire_Message(message) : std::string());
}

// Half of a count, with the user's decimal separator when not whole.
std::string Moitie(int32_t n) {
  // Integer division drops the half, which is added back as text: 7 gives "3", then the separator
  // and "5". For -1 the quotient is 0 and would lose its sign, hence the "-0".
  std::string texte = Nombre(n / 2);
  if (n % 2 != 0) {
    if (n < 0 && n / 2 == 0) texte = "-0";
    texte.append(cp1252::FromQt(QString(QLocale().decimalPoint()))).append("5");
  }
  return texte;
}

}  // namespace

std::string Texte_Decennie(int d) { return Nombre(d).append("0"); }
std::string Texte_Fenetre(int d) { return Nombre(d).append("0/").append(Nombre(d + 1)).append("9"); }
int Pas_Etiquettes(int points) {
  // Takes the first step that needs no more than 12 labels: 12 points give 1, 13 give 2, 60 give
  // 5, and the full 210 decades give 20.
  for (int pas : {1, 2, 5, 10, 20, 50})
    if (points <= 12 * pas) return pas;
  return 100;
}
// Tests the decade itself, not its position on the chart, so labels fall on round years: with a
// step of 5, a chart starting at 183 has its first label at 185. The empty string must still be
// written to the chart, or later labels would shift.
std::string Etiquette_Decennie(int d, int pas) { return d % pas == 0 ? Texte_Decennie(d) : std::string(); }

void Preparer_Grilles(PagesStats& pages, const std::function<double(const std::string&)>& largeur) {
  auto w = [&](int32_t message) { return largeur(Titre(message)); };
  const double fenetre = largeur("9999/9999  "), chiffres = largeur("999");
  struct Colonne {
    double largeur;
    int32_t titre;  // 0: no heading
  };
  // One entry per grid, 0 to 6. In the window grids a headed average column is followed by an
  // unheaded count column, giving 7 columns for three sets and 5 for two; this must agree with the
  // rows Remplir_Fenetres builds.
  const std::vector<std::vector<Colonne>> colonnes = {
      {{w(2410), 2410}, {w(686), 686}, {w(660), 660}, {w(662), 662}},
      {{largeur("9999"), 0}, {w(686), 686}, {w(660), 660}, {w(662), 662}},
      {{largeur("9999"), 0}, {w(686), 686}, {w(660), 660}, {w(662), 662}},
      {{fenetre, 2410}, {w(686), 686}, {chiffres, 0}, {w(660), 660}, {chiffres, 0}, {w(662), 662}, {chiffres, 0}},
      {{fenetre, 2410}, {w(681), 681}, {chiffres, 0}, {w(683), 683}, {chiffres, 0}},
      {{fenetre, 2410}, {w(660), 660}, {chiffres, 0}, {w(662), 662}, {chiffres, 0}},
      {{fenetre, 2410}, {w(681), 681}, {chiffres, 0}, {w(683), 683}, {chiffres, 0}, {w(680), 680}, {chiffres, 0}},
  };
  for (size_t i = 0; i < colonnes.size(); ++i) {
    vb::MSFlexGrid& g = *pages.Grille[i];
    // Drops any data rows, so that those appended later start right under the headings.
    g.SetRows(1);
    g.SetCols(static_cast<int>(colonnes[i].size()));
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (size_t c = 0; c < colonnes[i].size(); ++c) {
      const int col = static_cast<int>(c);
      g.SetColWidth(col, colonnes[i][c].largeur);
      if (c >= 1) g.SetColAlignment(col, vb::flexAlignLeftBottom);
      if (colonnes[i][c].titre != 0) g.SetTextMatrix(0, col, Lire_Message(colonnes[i][c].titre));
    }
  }
  vb::MSFlexGrid& mois = *pages.Grille[7];
  mois.SetRows(4);
  mois.SetCols(13);
  mois.SetFixedRows(1);
  mois.SetFixedCols(1);
  const int32_t lignes[] = {754, 755, 642};
  for (int r = 1; r <= 3; ++r) mois.SetTextMatrix(r, 0, Lire_Message(lignes[r - 1]));
  for (int m = 1; m <= 12; ++m) {
    mois.SetColAlignment(m, vb::flexAlignLeftBottom);
    mois.SetFixedAlignment(m, vb::flexAlignLeftBottom);
    // The twelve month names are consecutive messages, 730 to 741.
    mois.SetTextMatrix(0, m, Lire_Message(729 + m));
  }
  mois.SetLeft(0);
}

void Remplir_Pages(PagesStats& pages, const StatistiquesBase& s) {
  // Page 0: births by decade.
  {
    vb::Graph& g = *pages.Graph1;
    g.SetDrawMode(vb::gphNoDraw);
    const auto [premiere, derniere] = Etendue({&s.Naissances});
    // Unlike the window charts, both end decades have a point here: 185 to 189 makes five points
    // and five rows, empty decades included. Fewer than two different decades leave the grid with
    // its headings and the chart undrawn.
    if (premiere >= 0 && premiere < derniere) {
      g.SetNumSets(1);
      g.SetNumPoints(derniere - premiere + 1);
      g.SetThisSet(1);
      g.SetThisPoint(1);
      for (int d = premiere; d <= derniere; ++d) g.SetGraphData(s.Naissances(d));
      g.SetThisPoint(1);
      const int pas = Pas_Etiquettes(derniere - premiere + 1);
      for (int d = premiere; d <= derniere; ++d) g.SetLabelText(Etiquette_Decennie(d, pas));
      std::vector<std::string> lignes;
      for (int d = premiere; d <= derniere; ++d)
        lignes.push_back(Texte_Decennie(d).append("\t").append(Nombre(s.Naissances(d))).append("\t")
                             .append(Nombre(s.NaissancesHommes(d))).append("\t").append(Nombre(s.NaissancesFemmes(d))));
      pages.Grille[0]->AddItems(lignes);
      g.SetDrawMode(vb::gphDraw);
    }
  }
  // Page 1: sexes, and parents known.
  {
    vb::Graph& g = *pages.Graph2;
    g.SetNumPoints(3);
    g.SetThisSet(1);
    Part(g, 1, s.NombreHommes, 660);
    Part(g, 2, s.NombreFemmes, 662);
    Part(g, 3, s.NombreAutres, 925);
    // Str brings its own leading space for a positive number or zero, as in Visual Basic, so none
    // is added between word and count; the second pie uses Nombre and adds it.
    g.SetBottomTitle(Lire_Message(660).append(vb::Str(s.NombreHommes)).append("  ").append(Lire_Message(662))
                         .append(vb::Str(s.NombreFemmes)).append("  ").append(Lire_Message(925))
                         .append(vb::Str(s.NombreAutres)));
    g.SetDrawMode(vb::gphDraw);
    vb::Graph& p = *pages.Graph3;
    p.SetDrawMode(vb::gphNoDraw);
    p.SetNumPoints(4);
    p.SetThisSet(1);
    Part(p, 1, s.DeuxParents, 680);
    Part(p, 2, s.PereSeul, 681);
    Part(p, 3, s.SansParent, 682);
    Part(p, 4, s.MereSeule, 683);
    p.SetBottomTitle(Lire_Message(680).append(" ").append(Nombre(s.DeuxParents)).append("  ").append(Lire_Message(681))
                         .append(" ").append(Nombre(s.PereSeul)).append("  ").append(Lire_Message(683)).append(" ")
                         .append(Nombre(s.MereSeule)).append("  ").append(Lire_Message(682)).append(" ")
                         .append(Nombre(s.SansParent)));
    p.SetDrawMode(vb::gphDraw);
  }
  // Page 2: numbers of children and of unions.
  Remplir_Nombres(*pages.Graph4, *pages.Grille[1], s.EnfantsHommes, s.EnfantsFemmes);
  Remplir_Nombres(*pages.Graph5, *pages.Grille[2], s.UnionsHommes, s.UnionsFemmes);
  // Pages 3 to 6: average ages by two-decade window.
  Remplir_Fenetres(*pages.Graph6, *pages.Grille[3],
                   {{s.DecesHommes, s.SommeAgesDecesHommes}, {s.DecesFemmes, s.SommeAgesDecesFemmes},
                    {s.Deces, s.SommeAgesDeces}},
                   {&s.DecesHommes, &s.DecesFemmes}, {2, 0, 1});
  // The tables in the third argument alone decide which decades are shown; the sets are then read
  // over that common range, so their points line up.
  Remplir_Fenetres(*pages.Graph7, *pages.Grille[4],
                   {{s.NaissancesAvecPere, s.SommeAgesPere}, {s.NaissancesAvecMere, s.SommeAgesMere}},
                   {&s.NaissancesAvecPere, &s.NaissancesAvecMere}, {0, 1});
  Remplir_Fenetres(*pages.Graph8, *pages.Grille[5],
                   {{s.MariagesHommes, s.SommeAgesMariageHommes}, {s.MariagesFemmes, s.SommeAgesMariageFemmes}},
                   {&s.MariagesHommes, &s.MariagesFemmes}, {0, 1});
  Remplir_Fenetres(*pages.Graph9, *pages.Grille[6],
                   {{s.DecesPere, s.SommeAgesDecesPere}, {s.DecesMere, s.SommeAgesDecesMere},
                    {s.DecesParents, s.SommeAgesDecesParents}},
                   {&s.DecesParents, &s.DecesPere, &s.DecesMere}, {0, 1, 2});
  // Page 7: months; a union counts once from each spouse visited.
  vb::MSFlexGrid& mois = *pages.Grille[7];
  // In the order of the grid's rows: table t fills row t + 1 and chart t. Months are indexed from
  // 1.
  const ParMois* tables[] = {&s.MoisNaissances, &s.MoisDeces, &s.MoisMariages};
  for (int t = 0; t < 3; ++t) {
    vb::Graph& g = *pages.Graph10[static_cast<size_t>(t)];
    g.SetThisSet(1);
    g.SetThisPoint(1);
    for (int m = 1; m <= 12; ++m) {
      const int32_t n = (*tables[t])[static_cast<size_t>(m)];
      // Only the marriages are halved, as text in the grid and as a number in the chart: 7 visits
      // to spouses show as 3.5 unions, the half appearing when only one of a couple was visited.
      mois.SetTextMatrix(t + 1, m, t == 2 ? Moitie(n) : Nombre(n));
      g.SetGraphData(t == 2 ? n / 2.0 : n);
    }
  }
}

}  // namespace statistiques
