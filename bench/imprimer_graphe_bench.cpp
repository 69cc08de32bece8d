// The printing of a box chart's display list to a PDF file, for generated
// lists of 1,000, 2,000 and 5,000 boxes (each with its text and its
// connector line) over a mosaic that grows with them, about 40 boxes a
// sheet. Reported beside the time, in CPU time of the best runs of the same
// run: the time per box ("us_par_case"), one parse of the same list
// ("lecture_ms"), and in BM_ImprimerGrapheRapport the time per box at
// 5,000 over that at 1,000 ("x_1000").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "charts/imprimer_graphe.h"
#include "charts/lecture_liste.h"
#include "charts/liste_affichage.h"
#include "charts/r_graphe.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

DossierTemporaire& Dossier() {
  static DossierTemporaire dossier("telvora-graphe");
  return dossier;
}

struct Liste {
  std::string octets;
  int32_t enregistrements = 0;
  int16_t verticaux = 0, horizontaux = 0;
};

// `cases` boxes in rows of 5 per sheet width and 8 per sheet height, each
// joined to the one before it.
Liste Generer(int cases) {
  grande_base::Application();
  vb::SetStandInPrinters({{"Banc", vb::vbPRORPortrait, vb::vbPRPSA4}});
  vb::SetPrinter({"Banc", vb::vbPRORPortrait, vb::vbPRPSA4});
  const double SW = vb::Printer().ScaleWidth(), SH = vb::Printer().ScaleHeight();
  const int feuilles = (cases + 39) / 40;
  const int horizontaux = std::max(1, static_cast<int>(std::lround(std::sqrt(feuilles))));
  const int verticaux = (feuilles + horizontaux - 1) / horizontaux;
  const int32_t pasX = static_cast<int32_t>((SW - SW / 16) / 5), pasY = static_cast<int32_t>((SH - SH / 16) / 8);
  const int parRangee = 5 * horizontaux;
  DossierTravail = Dossier().chemin;
  NomBase = "Banc";
  FeuilletsVerticaux = static_cast<int16_t>(verticaux);
  FeuilletsHorizontaux = static_cast<int16_t>(horizontaux);
  R_GRAPHE::NbEnregistrements = 0;
  for (int n = 0; n < cases; ++n) {
    const int32_t x = pasX / 2 + (n % parRangee) * pasX, y = pasY / 2 + (n / parRangee) * pasY;
    R_GRAPHE::Ajouter_Case(x, y, pasX * 2 / 5, pasY / 3, 2, vb::RGB(200, 220, 255));
    R_GRAPHE::Ajouter_Texte("Personne " + std::to_string(n) + "#º 1850 Nantes", x - pasX / 3, y - pasY / 4, 8);
    if (n > 0) R_GRAPHE::Ajouter_Ligne(x - pasX / 2, y, x - pasX * 2 / 5, y, -1);
  }
  Liste liste;
  liste.enregistrements = R_GRAPHE::NbEnregistrements;
  liste.verticaux = FeuilletsVerticaux;
  liste.horizontaux = FeuilletsHorizontaux;
  R_GRAPHE::Fermer_ListeAffichage();
  liste.octets = vb::ReadAll(R_GRAPHE::NomFichier);
  return liste;
}

// The list back in its file, as the chart left it (printing deletes it).
void Remettre(const Liste& liste) {
  vb::TextWriter fichier;
  fichier.Open(R_GRAPHE::NomFichier);
  fichier.Write(liste.octets);
  fichier.Close();
}

// CPU seconds of one printing of the list to a PDF file (the list written
// back first, outside the time), and of one parse of it.
double Imprimer(const Liste& liste) {
  Remettre(liste);
  R_GRAPHE::NbEnregistrements = liste.enregistrements;
  FeuilletsVerticaux = liste.verticaux;
  FeuilletsHorizontaux = liste.horizontaux;
  ImprCouleurs = 1;
  NomPolice = "DejaVu Sans";
  vb::Printer().SetOutputFile(vb::JoinPath(Dossier().chemin, "graphe.pdf"));
  const double debut = grande_base::Maintenant().cpu;
  R_GRAPHE::Imprimer_Graphe();
  vb::Printer().EndDoc();
  return grande_base::Maintenant().cpu - debut;
}

double Lire(const Liste& liste) {
  Remettre(liste);
  const double debut = grande_base::Maintenant().cpu;
  const R_GRAPHE::ListeGraphe lue = R_GRAPHE::Lire_ListeAffichage(R_GRAPHE::NomFichier, liste.enregistrements);
  benchmark::DoNotOptimize(lue.enregistrements.data());
  return grande_base::Maintenant().cpu - debut;
}

template <typename F>
double Meilleur(F f, int essais = 3) {
  double meilleur = 1e9;
  for (int e = 0; e < essais; ++e) meilleur = std::min(meilleur, f());
  return meilleur;
}

void BM_ImprimerGraphe(benchmark::State& state) {
  const int cases = static_cast<int>(state.range(0));
  const Liste liste = Generer(cases);
  for (auto _ : state) Imprimer(liste);
  const double impression = Meilleur([&] { return Imprimer(liste); });
  state.counters["us_par_case"] = impression / cases * 1e6;
  state.counters["lecture_ms"] = Meilleur([&] { return Lire(liste); }) * 1e3;
  state.counters["feuillets"] = liste.verticaux * liste.horizontaux;
}
BENCHMARK(BM_ImprimerGraphe)->ArgName("cases")->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImprimerGrapheRapport(benchmark::State& state) {
  const Liste petite = Generer(1000);
  const Liste grande = Generer(5000);
  for (auto _ : state) Imprimer(grande);
  const double parCase1000 = Meilleur([&] { return Imprimer(petite); }) / 1000;
  const double parCase5000 = Meilleur([&] { return Imprimer(grande); }) / 5000;
  state.counters["us_par_case_1000"] = parCase1000 * 1e6;
  state.counters["us_par_case_5000"] = parCase5000 * 1e6;
  state.counters["x_1000"] = parCase5000 / parCase1000;
}
BENCHMARK(BM_ImprimerGrapheRapport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
