// The common-ancestor and common-descendant searches on the deep pedigree
// over 30 generations, each beside a sequential read of the base file in
// the same run: two persons of the last generation (their lines meet within
// a few generations), a person of the small separate family with one of the
// main family (they never meet: the passes go on as long as either has
// deeper ancestors), and the common descendants of two founders of
// different couples. Then the cousinship analysis of 20 persons of the
// last generation over 30 generations, and the per-person analysis of the
// same 20 persons with its pages. With GARDER_SORTIE set to a folder, the
// pages of the per-person analysis are kept there (cousinage_personne), to
// be compared with those of another build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/grande_base.h"
#include "bench/session_profonde.h"
#include "genealogy/parente.h"
#include "genealogy/r_cousin.h"
#include "ui/genealogy/pages_cousinage.h"

namespace {

using grande_base::profonde::kGenerations;
using grande_base::profonde::Personne;
using grande_base::profonde::Petite_Famille;

void Mesurer(benchmark::State& state, const std::string& nom, const std::vector<int32_t>& liste,
             parente::Sens sens) {
  grande_base::SessionProfonde session(nom, [] {}, {});
  parente::Resultat r;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    r = parente::Chercher_Communs(liste, 30, sens, nullptr, [] { return true; });
    benchmark::DoNotOptimize(r);
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["passes"] = r.passe;
  state.counters["personnes"] = static_cast<double>(r.personnes.size());
}

void BM_ParenteAscendantsDerniereGeneration(benchmark::State& state) {
  Mesurer(state, "parente_asc", {Personne(kGenerations, 1777), Personne(kGenerations, 3001)},
          parente::Sens::Ascendants);
}
BENCHMARK(BM_ParenteAscendantsDerniereGeneration)->Unit(benchmark::kMillisecond);

void BM_ParenteAscendantsSansRencontre(benchmark::State& state) {
  Mesurer(state, "parente_sep", {Personne(kGenerations, 1777), Petite_Famille(kGenerations, 1)},
          parente::Sens::Ascendants);
}
BENCHMARK(BM_ParenteAscendantsSansRencontre)->Unit(benchmark::kMillisecond);

void BM_ParenteDescendantsFondateurs(benchmark::State& state) {
  Mesurer(state, "parente_desc", {Personne(1, 1001), Personne(1, 3003)}, parente::Sens::Descendants);
}
BENCHMARK(BM_ParenteDescendantsFondateurs)->Unit(benchmark::kMillisecond);

void BM_CousinageVingtPersonnes(benchmark::State& state) {
  grande_base::SessionProfonde session("cousinage", [] {}, {});
  std::vector<r_cousin::PersonneListee> liste;
  for (int i = 0; i < 20; ++i) liste.push_back({Personne(kGenerations, 101 + 193 * i), false});
  r_cousin::Analyse a;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    a = r_cousin::Analyser_Ascendance(liste, 30, nullptr);
    benchmark::DoNotOptimize(a);
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = static_cast<double>(a.lignes.size());
}
BENCHMARK(BM_CousinageVingtPersonnes)->Unit(benchmark::kMillisecond);

void BM_CousinageParPersonneVingtPersonnes(benchmark::State& state) {
  grande_base::SessionProfonde session("cousinage_personne", [] {}, {});
  std::vector<r_cousin::PersonneListee> liste;
  for (int i = 0; i < 20; ++i) liste.push_back({Personne(kGenerations, 101 + 193 * i), false});
  int64_t personnes = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    personnes = 0;
    benchmark::DoNotOptimize(
        cousinage::Classer_Cousinages(liste, 30, [&](int32_t) { ++personnes; }, nullptr));
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["analysees"] = static_cast<double>(personnes);
  if (const char* garder = std::getenv("GARDER_SORTIE")) {
    const std::filesystem::path cible = std::filesystem::path(garder) / "cousinage_personne";
    std::filesystem::remove_all(cible);
    std::filesystem::create_directories(cible);
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(session.chemin).parent_path()))
      if (e.path().extension() == ".htm") std::filesystem::rename(e.path(), cible / e.path().filename());
  }
}
BENCHMARK(BM_CousinageParPersonneVingtPersonnes)->Unit(benchmark::kMillisecond);

}  // namespace
