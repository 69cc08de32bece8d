// The outputs of the tree viewer besides its paged chart: the export of the
// persons it shows and the kinship report of its boxes.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/display_names.h"
#include "base/index.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "charts/imprimer_graphe.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "charts/texte_case.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/r1fiche.h"
#include "reports/print/rapports_personnes.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/reports/frm_printer.h"
#include "ui/reports/sortie_liste.h"
#include "ui/search/marques_export.h"
#include "ui/search/resultats.h"

namespace {

std::string Liste_Compacte(const std::vector<int32_t>& v) {
  std::string s;
  s.reserve(v.size() * 4);
  for (const int32_t n : v) s += Coder_Long(n);
  return s;
}

// The boxes' persons, as the edition packs record numbers.
std::string Liste_Personnes(const std::vector<int32_t>& v) {
  std::string s;
  s.reserve(v.size() * static_cast<size_t>(Taille_NumeroListe()));
  for (const int32_t n : v) s += Coder_NumeroListe(n);
  return s;
}

}  // namespace

void FrmParentéVisu::Exporter_Ensemble() {
  std::vector<int32_t> personnes;
  for (int32_t j = 1; j <= arbre_.NombreCases; ++j) personnes.push_back(arbre_.Lire_Case(j));
  recherche::Exporter_Cases(personnes);
}

void FrmParentéVisu::Editer_Parente() {
  // The six lists as the writers read them: the boxes' persons, first and
  // second parent boxes, lowest rows, the boxes row after row and the rows'
  // sizes.
  const std::string cases = Liste_Personnes(arbre_.ListeVisu), liens1 = Liste_Compacte(arbre_.LiensPremier),
                    liens2 = Liste_Compacte(arbre_.LiensSecond), niveaux = Liste_Compacte(arbre_.NiveauxMin),
                    rangees = Liste_Compacte(arbre_.CasesParGeneration),
                    tailles = Liste_Compacte(arbre_.NombresParGeneration);
  SortieListe sortie;
  sortie.Imprimer = [&] { Impression_Parente(cases, liens1, liens2, niveaux, rangees, tailles); };
  // The RTF document is offered by its writer; the page is not offered.
  sortie.extensionRtf = "RTF";
  sortie.EcrireRtf = [&] { RTF_Parente(cases, liens1, liens2, niveaux, rangees, tailles); };
  sortie.titreHtml = 568;
  sortie.pageParEcrivain = true;
  sortie.offrirHtml = false;
  sortie.EcrireHtml = [&] { HTM_Parente(cases, liens1, liens2, niveaux, rangees, tailles); };
  Sortie_Liste(sortie);
}

// ---- the paged chart ----

namespace {

constexpr int32_t kMsgCadre = 768, kUnions = 200;

int32_t Arrondi(double x) { return vb::CLng(x); }

// Int of a quotient of whole numbers that are not negative.
int16_t Feuillets(int32_t a, int32_t b, int32_t plus) { return static_cast<int16_t>(std::max(a, 0) / b + plus); }

int32_t Couleur_Cadre(int32_t p) {
  if (ImprCouleurs != 1) return -1;
  const std::string sexe = Lire_Sexe(p);
  return sexe == "H" ? CouleurCadreHomme : sexe == "F" ? CouleurCadreFemme : CouleurCadreIndetermine;
}

// A count typed below 1 is taken as automatic, as 99 is.
bool Automatique(int16_t feuillets) { return feuillets == 99 || feuillets < 1; }

}  // namespace

void FrmParentéVisu::Imprimer_Visu() {
  if (recherche::Refuser_PendantTache()) return;
  const int32_t G = arbre_.NombreGenerations, C = arbre_.LargeurMaximale;
  // The layout divides by the rows and the widest row.
  if (G < 1 || C < 1 || arbre_.NombreCases < 1) return;
  const bool horizontal = arbreHorizontal_ == "1";
  const bool diese = MarqueDonnee == "#";
  const bool choisi = Demander_OptionsGraphe([&](FrmPrinter& f) {
    if (!horizontal) {
      f.TxVertical.SetText(std::to_string(Feuillets(G - 1, 12, 1)));
      f.TxHorizon.SetText(std::to_string(diese ? Feuillets(C, 6, 1) : Feuillets(C - 1, 6, 1)));
    } else {
      f.TxHorizon.SetText(std::to_string(diese ? Feuillets(G, 4, 1) : Feuillets(G - 1, 4, 1)));
      f.TxVertical.SetText(std::to_string(Feuillets(C - 1, 20, 1)));
    }
  });
  if (!choisi) return;
  DemandeArret = false;
  vb::Job travail(Lire_Message(kMsgCadre), this);
  // However the chart ends, its display list is closed; one that fails (a
  // printer or file error) leaves none behind.
  travail.AtEnd([] {
    if (std::uncaught_exceptions() > 0) R_GRAPHE::Supprimer_ListeAffichage();
    else R_GRAPHE::Fermer_ListeAffichage();
  });
  if (!Ecrire_Graphe(horizontal)) {
    // Stopped (by the user, or this window closed): nothing is rendered.
    Terminer_Impression();
    return;
  }
  if (Apercu == 1) {
    travail.End();
    R_GRAPHE::Afficher_Apercu();
  } else {
    R_GRAPHE::Imprimer_Graphe();
    Terminer_Impression();
  }
}

bool FrmParentéVisu::Ecrire_Graphe(bool horizontal) {
  using R_GRAPHE::Ajouter_Case;
  using R_GRAPHE::Ajouter_Ligne;
  const ArbreVisu& a = arbre_;
  const int32_t G = a.NombreGenerations, C = a.LargeurMaximale, N = a.NombreCases;
  const bool diese = MarqueDonnee == "#";
  if (Automatique(FeuilletsVerticaux)) FeuilletsVerticaux = horizontal ? Feuillets(C - 1, 20, 1) : Feuillets(G - 1, 12, 1);
  if (Automatique(FeuilletsHorizontaux)) {
    if (horizontal) FeuilletsHorizontaux = diese ? Feuillets(G, 4, 1) : Feuillets(G - 1, 4, 1);
    else FeuilletsHorizontaux = diese ? Feuillets(C, 6, 1) : Feuillets(C - 1, 6, 2);
  }
  std::vector<int32_t> X(static_cast<size_t>(N) + 1, 0), Y(static_cast<size_t>(N) + 1, 0);
  // Pairs of boxes drawn one after the other whose persons are spouses.
  std::vector<std::pair<int32_t, int32_t>> couples;
  R_GRAPHE::Preparer_Graphe();

  vb::Surface& s = SurfaceImpression();
  const double SW = s.ScaleWidth(), SH = s.ScaleHeight();
  const int32_t PW = Arrondi(s.FromTwipsWidth(s.Width()));
  const int32_t Ht = Arrondi(SH / 16 + (SH - SH / 16) * FeuilletsVerticaux);
  const int32_t Wt = Arrondi(SW / 16 + (SW - SW / 16) * FeuilletsHorizontaux);
  int32_t U = Arrondi(Wt - SW / 8);
  const int32_t L = horizontal ? (diese ? Arrondi(static_cast<double>(U) / G) : 0) : Arrondi(SW / 6);
  if (diese) U -= L;
  const int32_t V = Arrondi(Ht - SH / 8);
  // Vertical: one height for every box; horizontal: one width.
  int32_t w = horizontal ? Arrondi(static_cast<double>(U) / std::max(G, 4) / 1.5) : 0;
  int32_t h = horizontal ? 0 : Arrondi(static_cast<double>(V) / std::max(G, 10) / 2);
  const auto x = [&](int32_t b) -> int32_t& { return X[static_cast<size_t>(b)]; };
  const auto y = [&](int32_t b) -> int32_t& { return Y[static_cast<size_t>(b)]; };

  int32_t p = 0, prev = 0;
  for (int32_t i = 1; i <= G; ++i) {
    if (vb::Ceder(true)) return false;
    const int16_t n = static_cast<int16_t>(i <= static_cast<int32_t>(a.NombresParGeneration.size())
                                               ? a.NombresParGeneration[static_cast<size_t>(i - 1)]
                                               : 0);
    const int32_t g = G + 1 - i, q = std::max<int32_t>(n, 4);
    for (int32_t j = p + 1; j <= p + n; ++j) {
      const int32_t b = a.Lire_CaseGeneration(j);
      if (b < 1 || b > N || a.Lire_NiveauMin(b) != g) continue;
      const int32_t personne = a.Lire_Case(b);
      const double slot = 2.0 * (j - p) - 1;
      if (!horizontal) {
        w = Arrondi(static_cast<double>(U) / q / 1.1);
        if (SW - PW / 6.0 < w) w = Arrondi(SW - SW / 6);
        y(b) = Arrondi(SH / 16 + static_cast<double>(V) / G * g - static_cast<double>(V) / G / 2);
        x(b) = Arrondi(SW / 16 + static_cast<double>(U) / (2.0 * n) * slot);
        if (diese) x(b) += L;
      } else {
        h = Arrondi(static_cast<double>(V) / std::max<int32_t>(n, 10) / 1.1);
        if (SW / 10 < h) h = Arrondi(SW / 10);
        x(b) = Arrondi(SW / 16 + U + L - (static_cast<double>(U) / G * g - static_cast<double>(U) / G / 2));
        y(b) = Arrondi(SH / 16 + static_cast<double>(V) / (2.0 * n) * slot);
      }
      const int16_t epaisseur = a.Dans_Ensemble(personne) ? 6 : 2;
      Ajouter_Case(x(b), y(b), Arrondi(w / 2.0), Arrondi(h / 2.0), epaisseur, Couleur_Cadre(personne));
      // The spouse drawn just before: one line per union that joins them.
      const int32_t conjoint = a.Lire_Case(prev);
      if (j > p + 1 && prev != 0) {
        for (int32_t k = 1; k <= kUnions; ++k) {
          const int32_t m = Union_Personne(personne, k);
          if (m == 0) break;
          if (Lire_Epoux(m) != conjoint && Lire_Epouse(m) != conjoint) continue;
          couples.emplace_back(prev, b);
          Ajouter_Ligne(Arrondi(x(prev) + w / 2.0), y(prev), Arrondi(horizontal ? x(b) + w / 2.0 : x(b) - w / 2.0),
                        y(b), -1);
        }
      }
      std::string texte = ImprDates != 0 ? Nom_DatesVie(personne) : Nom_Personne(personne);
      if (!MarqueDonnee.empty()) {
        const std::string plus = diese ? R_GRAPHE::Libelle_Unions(personne) : R_GRAPHE::Extraire_Donnee(personne);
        if (!plus.empty()) texte.append("#").append(plus);
      }
      R_GRAPHE::Ecrire_TexteCase(texte, w, h);
      prev = b;
    }
    p += n;
  }

  // From each child to the middle of its parents' spouse line, or to each
  // parent.
  for (int32_t k = 1; k <= N; ++k) {
    const int32_t pa = a.Lire_Lien(k, 1), pc = a.Lire_Lien(k, 2);
    bool lie = false;
    if (pa != 0 && pc != 0) {
      for (const auto& [un, deux] : couples) {
        if (!((un == pa && deux == pc) || (un == pc && deux == pa))) continue;
        if (!horizontal) {
          const int32_t xm = x(pa) < x(pc) ? Arrondi(x(pa) + (x(pc) - x(pa)) / 2.0) : Arrondi(x(pc) + (x(pa) - x(pc)) / 2.0);
          Ajouter_Ligne(x(k), Arrondi(y(k) + h / 2.0), xm, y(pa), -1);
        } else {
          const int32_t haut = y(pa) < y(pc) ? pa : pc, bas = haut == pa ? pc : pa;
          const int32_t ym = Arrondi(y(haut) + (y(bas) - y(haut)) / 2.0);
          Ajouter_Ligne(Arrondi(x(k) - w / 2.0), y(k), Arrondi(x(haut) + w / 2.0), ym, -1);
        }
        lie = true;
      }
    }
    if (lie) continue;
    for (const int32_t parent : {pa, pc}) {
      if (parent == 0) continue;
      if (!horizontal)
        Ajouter_Ligne(x(k), Arrondi(y(k) + h / 2.0), x(parent), Arrondi(y(parent) - h / 2.0), -1);
      else
        Ajouter_Ligne(Arrondi(x(k) - w / 2.0), y(k), Arrondi(x(parent) + w / 2.0), y(parent), -1);
    }
  }
  R_GRAPHE::Ecrire_Renvois(horizontal ? L : Arrondi(static_cast<double>(U) / C), Ht);
  return true;
}
