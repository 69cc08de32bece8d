// Folding, name keys and phonetic codes run for every person of a base in
// the sorts, index builds and the duplicate search.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/folding.h"
#include "common/phonetic.h"

namespace {

// 100,000 names of a large base, mixing accents, particles and punctuation.
const std::vector<std::string>& Noms() {
  // The first caller builds the list and the three benchmarks share it; each fetches it before its
  // timed loop, so the construction is not measured.
  static const std::vector<std::string> noms = [] {
    const char* racines[] = {"Dupont", "de la Tour", "Lefèvre", "d'Évreux", "Martin-Gauthier",
                             "Chevalier", "van der Berg", "Ouvrard", "Augustin", "Le Gall",
                             "Stéphane", "Œhlenschläger", "Müller", "Philippe", "Antoine"};
    std::vector<std::string> r;
    r.reserve(100000);
    // 15 and 97 share no factor, so 1,455 distinct names come before the list repeats: entry 16 is
    // "de la Tour 16" and entry 1,455 is "Dupont 0" again.
    for (int i = 0; i < 100000; ++i) r.push_back(std::string(racines[i % 15]) + " " + std::to_string(i % 97));
    return r;
  }();
  return noms;
}

void BM_Normaliser_Majuscules(benchmark::State& state) {
  const auto& noms = Noms();
  for (auto _ : state)
    for (const auto& n : noms) benchmark::DoNotOptimize(Normaliser_Majuscules(n));
  // An iteration goes through the whole list, so the rate is in names: 3 iterations count 300,000
  // items.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(noms.size()));
}
BENCHMARK(BM_Normaliser_Majuscules)->Unit(benchmark::kMillisecond);

void BM_Calculer_Phonetique(benchmark::State& state) {
  const auto& noms = Noms();
  for (auto _ : state)
    for (const auto& n : noms) benchmark::DoNotOptimize(Calculer_Phonetique(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(noms.size()));
}
BENCHMARK(BM_Calculer_Phonetique)->Unit(benchmark::kMillisecond);

void BM_Calculer_CleNom(benchmark::State& state) {
  const auto& noms = Noms();
  // MotCleNom is a global, so its value is kept here and put back after the loop; otherwise later
  // code in the process would run with this benchmark's "0" or "1".
  std::string ancien = MotCleNom;
  MotCleNom = state.range(0) ? "1" : "0";
  for (auto _ : state)
    for (const auto& n : noms) benchmark::DoNotOptimize(Calculer_CleNom(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(noms.size()));
  MotCleNom = ancien;
}
BENCHMARK(BM_Calculer_CleNom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
