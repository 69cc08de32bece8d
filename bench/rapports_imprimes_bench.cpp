// The printed ancestor report of a person of the last generation of the
// deep pedigree, full sheets with every data item: at the search's
// 32,000-entry limit (25 generations) and at the first generation count that
// gives 3,200 entries or more. Drawn on the recorder's metrics, without its
// log (the cost of the report itself) and through the PDF stand-in printer (the cost per page). Each
// beside the sequential read of the base file and the enumerator alone in
// the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "bench/session_profonde.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "reports/print/r1fiche.h"
#include "reports/print/rapports_personnes.h"

namespace {

constexpr int32_t kEntreesReduites = 3200;

// The recorder's metrics without its log: what is drawn is counted only, so
// that the time is the report's own.
class SurfaceComptee : public vb::RecorderSurface {
 public:
  int64_t dessins = 0;

 protected:
  void DeviceText(double, double, std::string_view, const vb::SurfaceFont&, int32_t, int32_t) override { ++dessins; }
  void DeviceLine(double, double, double, double, const vb::SurfacePen&) override { ++dessins; }
};

// The generations of the report: 25 for the limit, else the first count
// whose search reaches kEntreesReduites entries.
int16_t Generations(bool limite) {
  if (limite) return grande_base::profonde::kGenerations;
  int16_t g = 2;
  int32_t n = 0;
  for (; g < grande_base::profonde::kGenerations; ++g) {
    Chercher_Ascendants(n, g, kTriAucun);
    if (n >= kEntreesReduites) break;
  }
  return g;
}

void Options() {
  ListeRapide = 0;
  for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                          &ImprEvenements, &ImprFratrie})
    *option = 1;
  FichesConjoints = FichesEvenements = FichesDocuments = 0;
  Implexe = 1;
}

// The enumerator alone over the same generations, in ms.
double Enumerateur_ms(int16_t generations) {
  int32_t n = 0;
  const auto debut = std::chrono::steady_clock::now();
  Chercher_Ascendants(n, generations, kTriAucun);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

void Compter(benchmark::State& state, int16_t generations, int pages) {
  state.counters["entrees"] = NombreEntrees;
  state.counters["generations"] = generations;
  state.counters["pages"] = pages;
  state.counters["enumerateur_ms"] = Enumerateur_ms(generations);
}

void BM_RapportAscendants(benchmark::State& state) {
  grande_base::SessionProfonde session("rapport", [] {}, {});
  Options();
  PersonneRapport = grande_base::profonde::Personne(grande_base::profonde::kGenerations, 1777);
  const int16_t generations = Generations(state.range(0) == 1);
  SurfaceComptee page;
  std::optional<SurfaceImpressionRemplacee> remplacee(page);
  int pages = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    Impression_Ascendants(kTriAucun, generations, "Arial");
    pages = page.Page();
    Terminer_Impression();
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["dessins"] = static_cast<double>(page.dessins / state.iterations());
  remplacee.reset();
  Compter(state, generations, pages);
}
BENCHMARK(BM_RapportAscendants)->ArgName("limite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RapportAscendantsPdf(benchmark::State& state) {
  grande_base::SessionProfonde session("rapport_pdf", [] {}, {});
  Options();
  PersonneRapport = grande_base::profonde::Personne(grande_base::profonde::kGenerations, 1777);
  const int16_t generations = Generations(state.range(0) == 1);
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  const std::string pdf = session.chemin + ".pdf";
  int pages = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    vb::Printer().SetOutputFile(pdf);
    Impression_Ascendants(kTriAucun, generations, "DejaVu Sans");
    pages = vb::Printer().Page();
    Terminer_Impression();
  }
  const double mur = std::chrono::duration<double, std::milli>(grande_base::Horloge::now() - debut.mur).count();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["ms_par_page"] = mur / static_cast<double>(state.iterations()) / pages;
  vb::SetStandInPrinters({});
  vb::Kill(pdf);
  Compter(state, generations, pages);
}
BENCHMARK(BM_RapportAscendantsPdf)->ArgName("limite")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
