// Whole box charts on the deep pedigree, measured on a stand-in A4 printer
// (its real font metrics): some 5,000 descendants of a founder, and the
// ancestors of a person of the last generation over 12 generations without
// implex. Each chart is laid out from the collection to the notes block
// into the display list (the preview path, which leaves the list as it is),
// first on a printer that has measured no text yet ("froide_ms",
// "x_ecriture_froid": run each chart in a process of its own for that
// figure), then again ("mise_ms", the best of five); beside them, in the
// same run and in CPU time of the best runs, a reference
// that writes as many box, line and text records with the list writers
// alone ("x_ecriture"), then the chart printed to a PDF file once over its
// automatic mosaic ("pdf_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/index.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "charts/graphes.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "charts/r_graphe.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"

namespace {

DossierTemporaire& Dossier() {
  static DossierTemporaire dossier("telvora-graphes");
  return dossier;
}

template <typename F>
double Meilleur(F f, int essais) {
  double meilleur = 1e9;
  for (int essai = 0; essai < essais; ++essai) {
    const double debut = grande_base::Maintenant().cpu;
    f();
    meilleur = std::min(meilleur, grande_base::Maintenant().cpu - debut);
  }
  return meilleur;
}

void Options() {
  FeuilletsVerticaux = FeuilletsHorizontaux = 99;
  NomPolice = "DejaVu Sans";
  TaillePoliceMaxi = 10;
  OrientationGraphe = 0;
  GrapheDetaille = ImprCouleurs = 0;
  ImprDates = 1;
  MarqueDonnee.clear();
  GrapheSansImplexe = 1;
}

void Mesurer(benchmark::State& state, const std::string& nom, bool descendants, int32_t racine,
             int32_t generations) {
  grande_base::Application();
  grande_base::profonde::Copie(nom);
  Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
  Ouvrir_Base();
  vb::SetStandInPrinters({{"Banc", vb::vbPRORPortrait, vb::vbPRPSA4}});
  vb::SetPrinter({"Banc", vb::vbPRORPortrait, vb::vbPRPSA4});
  DossierTravail = Dossier().chemin;
  NomBase = "Banc";
  R_GRAPHE::Installer_Apercu([](const std::string&) {});
  const auto graphe = [&] {
    Options();
    Apercu = 1;
    R_GRAPHE::Graphe_Personne(racine, descendants ? 0 : generations, descendants ? generations : 0);
    R_GRAPHE::Fermer_ListeAffichage();
  };
  // The first layout of the run, on a printer that has measured no text yet,
  // then the best of the layouts that follow.
  double froide = 0;
  for (auto _ : state) froide = Meilleur(graphe, 1);
  const double mise = Meilleur(graphe, 5);

  // The records of the list by kind, then as many written alone.
  int32_t cases = 0, lignes = 0, textes = 0;
  {
    graphe();
    std::string contenu;
    {
      const std::string chemin = R_GRAPHE::NomFichier;
      FILE* f = std::fopen(chemin.c_str(), "rb");
      char tampon[1 << 16];
      for (size_t n; f && (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) contenu.append(tampon, n);
      if (f) std::fclose(f);
    }
    for (size_t debut = 0, fin; (fin = contenu.find("\r\n", debut)) != std::string::npos; debut = fin + 2) {
      if (contenu.compare(debut, 3, "\"C\"") == 0) ++cases;
      if (contenu.compare(debut, 3, "\"L\"") == 0) ++lignes;
      if (contenu.compare(debut, 3, "\"T\"") == 0) ++textes;
    }
  }
  const double ecriture = Meilleur(
      [&] {
        R_GRAPHE::NbEnregistrements = 0;
        for (int32_t n = 0; n < cases; ++n) R_GRAPHE::Ajouter_Case(4000 + n, 8000, 1200, 400, 2, -1);
        for (int32_t n = 0; n < lignes; ++n) R_GRAPHE::Ajouter_Ligne(3000, 8000 + n, 3000, 9000, -1);
        for (int32_t n = 0; n < textes; ++n)
          R_GRAPHE::Ajouter_Texte("Jean-Baptiste MARTIN (1838-1901)", 3500 + n, 7900, 7.5f);
        R_GRAPHE::Fermer_ListeAffichage();
      },
      5);

  // Printed once to PDF over its mosaic.
  Options();
  Apercu = 0;
  vb::Printer().SetOutputFile(vb::JoinPath(Dossier().chemin, nom + ".pdf"));
  const double debutPdf = grande_base::Maintenant().cpu;
  R_GRAPHE::Graphe_Personne(racine, descendants ? 0 : generations, descendants ? generations : 0);
  vb::Printer().EndDoc();
  const double pdf = grande_base::Maintenant().cpu - debutPdf;

  state.counters["cases"] = cases;
  state.counters["enregistrements"] = cases + lignes + textes;
  state.counters["mise_ms"] = mise * 1000;
  state.counters["x_ecriture"] = mise / ecriture;
  state.counters["froide_ms"] = froide * 1000;
  state.counters["x_ecriture_froid"] = froide / ecriture;
  state.counters["pdf_ms"] = pdf * 1000;
  state.counters["feuillets"] = FeuilletsVerticaux * FeuilletsHorizontaux;
  R_GRAPHE::Installer_Apercu(nullptr);
  vb::SetStandInPrinters({});
  Fermer_Base();
  Fermer_Catalogue();
}

void BM_GrapheDescendantsComplet(benchmark::State& state) {
  Mesurer(state, "graphes_desc", true, grande_base::profonde::Personne(1, 1001), 11);
}
BENCHMARK(BM_GrapheDescendantsComplet)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GrapheAscendantsComplet(benchmark::State& state) {
  using grande_base::profonde::Personne;
  Mesurer(state, "graphes_asc", false, Personne(grande_base::profonde::kGenerations, 1777), 12);
}
BENCHMARK(BM_GrapheAscendantsComplet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
