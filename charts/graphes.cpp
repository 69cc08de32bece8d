#include "charts/graphes.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "charts/cases_detaillees.h"
#include "charts/collecte_arbres.h"
#include "charts/imprimer_graphe.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "charts/placement_arbres.h"
#include "charts/r_graphe.h"
#include "charts/texte_case.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace R_GRAPHE {

namespace {

constexpr int32_t kMsgConstruction = 829;
constexpr int32_t kGrisTitre = 11184810;  // red, green and blue 170
constexpr int16_t kFeuilletsAuto = 99;

// One chart being drawn: its roots, and what the collection found.
struct Graphe {
  bool couple = false;
  int32_t mariage = 0;
  int32_t mari = 0, femme = 0;  // the root alone is `mari`
  int32_t gA = 0, gD = 0;       // deepest generations reached
  int32_t k = 0, Fh = 0;        // the husband's last ancestor entry and leaves
  ListesArbre ascendants, descendants;
  // The roots along the leaf axis: the husband's and the wife's.
  double h = 0, w = 0;
  // In rows, how far below the top margin the title's box reaches.
  double titre = 0;
};

bool Colonnes() { return OrientationGraphe <= 1; }
bool Larges() { return GrapheDetaille || MarqueDonnee == "#"; }

std::string Nom_Case(const int32_t& personne) { return ImprDates ? Nom_DatesVie(personne) : Nom_Personne(personne); }

// Steps 1 and 2: the trees. False when the chart is discarded (a stop).
bool Collecter(Graphe& g) {
  Vider_ArbreAscendants();
  Vider_ArbreDescendants();
  RacineGraphe = g.mari;
  if (g.couple) ConjointRacine = g.femme;
  GrapheCouple = g.couple;
  NbFeuillesAsc = 0;
  GenerationAtteinte = 0;
  Collecter_Ascendants(g.mari, 0, 0, "0");
  if (g.couple) {
    g.k = NbEntreesAsc;
    g.Fh = NbFeuillesAsc;
    Collecter_Ascendants(g.femme, 0, 0, "0");
  }
  g.gA = GenerationAtteinte;
  g.ascendants = Garder_Listes();
  NbFeuillesDesc = 0;
  GenerationAtteinte = 0;
  if (!g.couple || NbGenerationsDesc != 0) Collecter_Descendants(g.mari, 0, 0);
  g.gD = GenerationAtteinte;
  g.descendants = Garder_Listes();
  return !DemandeArret;
}

std::string Titre(const Graphe& g) {
  return g.couple ? Nom_Personne(g.mari) + " - " + Nom_Personne(g.femme) : Nom_Personne(g.mari);
}

// The rows of generations start under the title's box, with a quarter of
// its height between them (the first row would stand over the title).
double Place_Titre(const Graphe& g) {
  vb::Surface& surface = SurfaceImpression();
  surface.SetFontSize(TaillePoliceMaxi);
  const double TH = surface.TextHeight(Titre(g)), SH = surface.ScaleHeight();
  return std::max(0.0, SH / 32 + 1.5 * TH + TH / 4 - SH / 16);
}

// Step 3: the sheet counts, the drawing and the cells.
void Dimensionner(Graphe& g) {
  const int32_t FA = NbFeuillesAsc, FD = NbFeuillesDesc;
  const int32_t M = std::max(FA, FD), G = g.gA + g.gD;
  const bool detaille = GrapheDetaille != 0;
  if (FeuilletsHorizontaux < 1) FeuilletsHorizontaux = kFeuilletsAuto;
  if (FeuilletsVerticaux < 1) FeuilletsVerticaux = kFeuilletsAuto;
  const int32_t enPlus = Larges() ? 1 : 0;
  if (!Colonnes()) {
    SensGraphe = "H";
    if (FeuilletsHorizontaux == kFeuilletsAuto)
      FeuilletsHorizontaux = static_cast<int16_t>((detaille ? (M + 1) / 6 : M / 6) + 1);
    if (FeuilletsVerticaux == kFeuilletsAuto)
      FeuilletsVerticaux = static_cast<int16_t>((detaille ? (G + 1) / 10 : (G + 1) / 20) + 1);
    Preparer_Graphe();
    const double W = LargeurUtile, H = HauteurUtile;
    LargeurCase = vb::CLng(W / (((M + enPlus) / FeuilletsHorizontaux + 1) * FeuilletsHorizontaux));
    if (FA <= FD) {
      DecalageDescHorizontal = 0;
      DecalageAscHorizontal = vb::CLng(static_cast<double>(FD - FA) / FD * W / 2);
    } else {
      DecalageAscHorizontal = 0;
      DecalageDescHorizontal = vb::CLng(static_cast<double>(FA - FD) / FA * W / 2);
    }
    const int32_t n = G + 1, lignes = detaille ? 6 : 12;
    g.titre = Place_Titre(g);
    HauteurCase = vb::CLng((H - g.titre) / (n > lignes ? n : lignes));
  } else {
    SensGraphe.clear();
    if (FeuilletsHorizontaux == kFeuilletsAuto)
      FeuilletsHorizontaux = static_cast<int16_t>((detaille ? (G + 1) / 6 : G / 6) + 1);
    if (FeuilletsVerticaux == kFeuilletsAuto)
      FeuilletsVerticaux = static_cast<int16_t>((detaille ? (M - 1) / 15 : (M - 1) / 30) + 1);
    Preparer_Graphe();
    const double W = LargeurUtile, H = HauteurUtile;
    LargeurCase = vb::CLng(W / (((G + enPlus) / FeuilletsHorizontaux + 1) * FeuilletsHorizontaux));
    const int32_t lignes = detaille ? 8 : 16;
    HauteurCase = vb::CLng(H / (M > lignes ? M : lignes));
    if (FA > FD) {
      DecalageAscVertical = 0;
      DecalageDescVertical = vb::CLng(static_cast<double>(FA - FD) / FA * H / 2);
    } else {
      DecalageDescVertical = 0;
      DecalageAscVertical = vb::CLng(static_cast<double>(FD - FA) / FD * H / 2);
    }
  }
}

// Step 4: the title in its grey box at the top centre.
void Ecrire_Titre(const Graphe& g) {
  vb::Surface& surface = SurfaceImpression();
  const std::string titre = Titre(g);
  surface.SetFontSize(TaillePoliceMaxi);
  const double TW = surface.TextWidth(titre), TH = surface.TextHeight(titre), SH = surface.ScaleHeight();
  Ajouter_Case(vb::CLng(LargeurGraphe / 2.0), vb::CLng(TH + SH / 32), vb::CLng(TW), vb::CLng(TH / 2), 2, kGrisTitre);
  Ajouter_Texte(titre, vb::CLng(LargeurGraphe / 2.0 - TW / 2), vb::CLng(SH / 32 + TH / 2),
                static_cast<float>(TaillePoliceMaxi));
}

// Steps 5 and 6: the root's axis and the roots along the leaf axis.
void Placer_Racines(Graphe& g) {
  const vb::Surface& surface = SurfaceImpression();
  const double SW = surface.ScaleWidth(), SH = surface.ScaleHeight();
  const double LC = LargeurCase, HC = HauteurCase;
  const int32_t w = Larges() ? 1 : 0;
  switch (OrientationGraphe) {
    case 0: PositionRacine = vb::CLng(SW / 16 + (g.gA + w) * LC + LC / 2); break;
    case 1: PositionRacine = vb::CLng(SW / 16 + (g.gD + w) * LC + LC / 2); break;
    case 2: PositionRacine = vb::CLng(SH / 16 + g.titre + g.gA * HC + HC / 2); break;
    default: PositionRacine = vb::CLng(SH / 16 + g.titre + g.gD * HC + HC / 2); break;
  }
  if (!g.couple) {
    g.h = (Colonnes() ? HauteurGraphe : LargeurGraphe) / 2.0;
    return;
  }
  const double FA = NbFeuillesAsc, ph = g.Fh / FA, pw = (FA - g.Fh) / FA;
  const double debut = Colonnes() ? SH / 16 + DecalageAscVertical : SW / 16 + DecalageAscHorizontal;
  const double etendue =
      Colonnes() ? HauteurUtile - 2.0 * DecalageAscVertical : LargeurUtile - 2.0 * DecalageAscHorizontal;
  g.h = debut + etendue * ph / 2;
  g.w = debut + etendue * (ph + pw / 2);
}

// A union text of a detailed chart at (x, y) given by `position` from its
// fitted size.
template <typename Position>
void Ecrire_Union(const std::string& texte, Position position) {
  const double mesuree = SurfaceImpression().TextHeight(texte);
  const TexteMariageAjuste t = Ajuster_TexteMariage(texte);
  const auto [x, y] = position(t, mesuree);
  Ajouter_Texte(texte, vb::CLng(x), vb::CLng(y), static_cast<float>(t.taille));
}

// Step 8.1: the union of a root's parents, beside the root on their side;
// `centre` is the root's place along the leaf axis.
void Ecrire_UnionParents(const int32_t& racine, double centre) {
  const int32_t m = Union_Parents(racine);
  if (m == 0) return;
  const std::string date = DateLieu_Mariage(m, false);
  const int16_t o = OrientationGraphe;
  const double LC = LargeurCase, HC = HauteurCase, PR = PositionRacine;
  Ecrire_Union(o == 0 ? date + AbreviationMariage : AbreviationMariage + date,
               [&](const TexteMariageAjuste& t, double th0) -> std::pair<double, double> {
                 const double y = centre - HC / 8 + (HC / 4 - t.hauteur) / 2;
                 const double x = centre - t.largeur / 2.0 + LC / 2;
                 switch (o) {
                   case 0: return {PR - LC / 2 - t.largeur, y};
                   case 1: return {PR + LC / 2, y};
                   case 2: return {x, PR - HC / 2 - th0};
                   default: return {x, PR + HC / 2};
                 }
               });
}

// Step 8.2: the couple's own union, on the descendants' side.
void Ecrire_UnionCouple(const int32_t& mariage) {
  const double LC = LargeurCase, HC = HauteurCase, PR = PositionRacine;
  Ecrire_Union(DateLieu_Mariage(mariage, false) + AbreviationMariage,
               [&](const TexteMariageAjuste& t, double) -> std::pair<double, double> {
                 if (Colonnes()) return {PR + LC / 2 - t.largeur, HauteurGraphe / 2.0 - HC / 8 + (HC / 4 - t.hauteur) / 2};
                 const double x = LargeurGraphe / 2.0 - t.largeur / 2.0;
                 return {x, OrientationGraphe == 2 ? PR + HC / 2 - t.hauteur : PR - HC / 2};
               });
}

// Step 7, plain: a root's box and label; `centre` its place on the leaf
// axis.
void Ecrire_RacineSimple(const Graphe& g, const int32_t& racine, double centre) {
  std::string libelle = Nom_Case(racine);
  if (!MarqueDonnee.empty()) {
    std::string donnee;
    if (MarqueDonnee != "#")
      donnee = Extraire_Donnee(racine);
    else if (!g.couple)
      donnee = Libelle_Unions(racine);
    if (!donnee.empty()) libelle += "#" + donnee;
  }
  const int32_t couleur = ImprCouleurs == 1 ? Couleur_Cadre(racine) : -1;
  const double LC = LargeurCase, HC = HauteurCase;
  const double diese = MarqueDonnee == "#" ? LC / 2 : 0;
  double x = PositionRacine, y = centre, demiLargeur = LC / 2;
  if (!Colonnes()) {
    x = g.couple ? centre + diese : centre + LC / 10 + diese;
    y = PositionRacine;
    if (!g.couple) demiLargeur = LC * 0.9 / 2;
  } else if (!g.couple) {
    y = centre + HC / 10;
  }
  Ajouter_Case(vb::CLng(x), vb::CLng(y), vb::CLng(demiLargeur), vb::CLng(HC * 0.9 / 2), 2, couleur);
  Ecrire_TexteCase(libelle, LargeurCase, HauteurCase);
}

// Step 7: the root boxes, the couple's joining line, and in detailed charts
// the union texts (step 8).
void Ecrire_Racines(const Graphe& g) {
  const int32_t PR = PositionRacine;
  const double demi = LargeurCase / 2.0;
  if (!g.couple) {
    if (!GrapheDetaille) {
      Ecrire_RacineSimple(g, g.mari, g.h);
      return;
    }
    if (Colonnes())
      Ecrire_CaseDescendant(g.mari, PR, vb::CLng(g.h), 0);
    else
      Ecrire_CaseDescendantVerticale(g.mari, vb::CLng(g.h + demi), PR, 0);
    if (NbGenerationsAsc != 0) Ecrire_UnionParents(g.mari, g.h);
    return;
  }
  for (const auto& [racine, centre] : {std::pair{g.mari, g.h}, std::pair{g.femme, g.w}}) {
    if (!GrapheDetaille) {
      Ecrire_RacineSimple(g, racine, centre);
    } else {
      if (Colonnes())
        Ecrire_CaseAscendant(racine, PR, vb::CLng(centre));
      else
        Ecrire_CaseAscendantVerticale(racine, vb::CLng(centre + demi), PR);
      Ecrire_UnionParents(racine, centre);
    }
  }
  // Across the page, boxes that take one more cell stand half a cell
  // further: the line follows them, as the lines to the roots do.
  const double LC = LargeurCase, HC = HauteurCase;
  const int32_t h = vb::CLng(g.h), w = vb::CLng(g.w);
  switch (OrientationGraphe) {
    case 0: Ajouter_Ligne(vb::CLng(PR + LC / 2), h, vb::CLng(PR + LC / 2), w, -1); break;
    case 1: Ajouter_Ligne(vb::CLng(PR - LC / 2), h, vb::CLng(PR - LC / 2), w, -1); break;
    default: {
      const double decale = Decalage_Racine();
      const int32_t y = vb::CLng(OrientationGraphe == 2 ? PR + HC / 2 : PR - HC / 2);
      Ajouter_Ligne(vb::CLng(g.h + decale), y, vb::CLng(g.w + decale), y, -1);
    }
  }
  if (GrapheDetaille) Ecrire_UnionCouple(g.mariage);
}

// Step 9: the layouts, each with its tree's lists.
void Placer_Arbres(const Graphe& g) {
  Remettre_Listes(g.ascendants);
  GenerationAtteinte = g.gA;
  if (!g.couple) {
    int32_t premiere = 1;
    Placer_Ascendants(premiere, NbEntreesAsc, 1.0f);
  } else {
    const float FA = static_cast<float>(NbFeuillesAsc);
    int32_t premiere = 1;
    Placer_Ascendants(premiere, g.k, static_cast<float>(g.Fh) / FA);
    premiere = g.k == 0 ? 0 : g.k + 1;
    Placer_Ascendants(premiere, NbEntreesAsc, static_cast<float>(NbFeuillesAsc - g.Fh) / FA);
  }
  if (g.couple && NbGenerationsDesc == 0) return;
  Remettre_Listes(g.descendants);
  GenerationAtteinte = g.gD;
  Placer_Descendants();
}

// The partial list of a chart that failed.
void Supprimer_Liste() {
  if (NbEnregistrements != 0) Supprimer_ListeAffichage();
  NbEnregistrements = 0;
}

void Dessiner(Graphe& g, const int32_t& generationsAsc, const int32_t& generationsDesc) {
  NbEnregistrements = 0;
  DemandeArret = false;
  vb::Job travail(Lire_Message(kMsgConstruction));
  NbGenerationsAsc = generationsAsc;
  NbGenerationsDesc = generationsDesc;
  if (NbPersonnesTriees == 0 || !Collecter(g)) return;
  // A chart that fails (a printer or file error included) leaves no
  // display list behind.
  travail.AtEnd([] {
    if (std::uncaught_exceptions() > 0) Supprimer_Liste();
  });
  Dimensionner(g);
  Ecrire_Titre(g);
  Placer_Racines(g);
  Ecrire_Racines(g);
  Placer_Arbres(g);
  Ecrire_Renvois(LargeurCase, HauteurGraphe);
  if (Apercu == 0) {
    Imprimer_Graphe();
    SensGraphe.clear();
  } else {
    travail.End();
    Afficher_Apercu();
  }
}

}  // namespace

void Graphe_Personne(const int32_t& personne, const int32_t& generationsAsc, const int32_t& generationsDesc) {
  Graphe g;
  g.mari = personne;
  Dessiner(g, generationsAsc, generationsDesc);
}

void Graphe_Couple(const int32_t& mariage, const int32_t& generationsAsc, const int32_t& generationsDesc) {
  Graphe g;
  g.couple = true;
  g.mariage = mariage;
  g.mari = Lire_Epoux(mariage);
  g.femme = Lire_Epouse(mariage);
  Dessiner(g, generationsAsc, generationsDesc);
}

}  // namespace R_GRAPHE
