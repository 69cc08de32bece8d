// Reorganising a generated places base of 40,000 places, 60,000 words and
// 20,000 phonetic keys (with comments and old copies of rewritten places),
// beside a sequential read of the same file as the reference.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tools/places_builder.h"
#include "ui/pickers/places/communes.h"
#include "ui/pickers/places/reorganiser_communes.h"

namespace {

const std::string& Modele() {
  static const std::string chemin = [] {
    std::string dossier = (std::filesystem::temp_directory_path() / "telvora-places-bench").string();
    std::filesystem::create_directories(dossier);
    std::string c = dossier + "/Modele.tvx";
    places_builder::Ecrire_BaseGeneree(c, {40000, 60000, 20000, 10000, 5000});
    return c;
  }();
  return chemin;
}

std::string Copie() { return Modele().substr(0, Modele().rfind('/')) + "/Communes.tvx"; }

void BM_ReorganiserCommunes(benchmark::State& state) {
  const std::string copie = Copie();
  int64_t blocs = 0, lectures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(Modele(), copie, std::filesystem::copy_options::overwrite_existing);
    Ouvrir_Communes(copie);
    state.ResumeTiming();
    Reorganiser_Communes();
    state.PauseTiming();
    // Counted up to the reopening of the new file.
    Fermer_Communes();
    state.ResumeTiming();
  }
  // One run more, for the counts of its reads (the reopening keeps them).
  std::filesystem::copy_file(Modele(), copie, std::filesystem::copy_options::overwrite_existing);
  Ouvrir_Communes(copie);
  Reorganiser_Communes();
  const StatistiquesCommunes s = Statistiques_Communes();
  Fermer_Communes();
  for (int64_t b : s.blocsLus) blocs += b;
  lectures = s.lectures;
  state.counters["blocs_lus"] = static_cast<double>(blocs);
  state.counters["lectures"] = static_cast<double>(lectures);
  state.counters["octets"] = static_cast<double>(vb::FileLen(Modele()));
}
BENCHMARK(BM_ReorganiserCommunes)->Unit(benchmark::kMillisecond);

void BM_LectureSequentielleCommunes(benchmark::State& state) {
  const int64_t longueur = vb::FileLen(Modele());
  for (auto _ : state) {
    vb::BinaryFile f;
    f.Open(Modele(), vb::BinaryFile::Mode::ReadOnly);
    for (int64_t p = 1; p <= longueur; p += 65536) benchmark::DoNotOptimize(f.Get(p, 65536));
  }
  state.counters["octets"] = static_cast<double>(longueur);
}
BENCHMARK(BM_LectureSequentielleCommunes)->Unit(benchmark::kMillisecond);

// The same read, each piece written to a new file that is flushed at the end.
void BM_CopieSequentielleCommunes(benchmark::State& state) {
  const int64_t longueur = vb::FileLen(Modele());
  const std::string copie = Copie() + ".copie";
  for (auto _ : state) {
    vb::BinaryFile f, g;
    f.Open(Modele(), vb::BinaryFile::Mode::ReadOnly);
    g.Open(copie);
    g.Truncate(0);
    for (int64_t p = 1; p <= longueur; p += 65536) g.Put(p, f.Get(p, 65536));
    g.Flush();
  }
  state.counters["octets"] = static_cast<double>(longueur);
}
BENCHMARK(BM_CopieSequentielleCommunes)->Unit(benchmark::kMillisecond);

}  // namespace
