// The RTF ancestor report of a person of the last generation of the deep
// pedigree, full sheets with every data item, the spouses', events' and
// documents' sheets: at the search's 32,000-entry limit (25 generations) and
// at the first generation counts that give 1,000, 4,000 and 16,000 entries
// or more, so that the cost per sheet shows along the sizes. Beside
// it, in the same run: the enumerator alone, the sequential read of the base
// file and a plain write of a file of the document's size ("ecriture_ms";
// "x_lecture_ecriture" is the report's wall time over read plus write), and
// the report's CPU time in user mode and in the system. With GARDER_SORTIE
// set to a folder, the documents are kept there (rtf_<entrees>.rtf), to
// be compared with those of another build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/rapports_profonds.h"
#include "bench/session_profonde.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/files.h"
#include "reports/html_rtf/rtf_rapports.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

using grande_base::kLimiteRapport;
using grande_base::Temps_Cpu;
using grande_base::TempsCpu;

// A plain write of `taille` bytes to `chemin`, in ms.
double Ecriture_ms(const std::string& chemin, size_t taille) {
  const std::string octets(taille, 'x');
  const auto debut = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  std::fwrite(octets.data(), 1, octets.size(), f);
  std::fclose(f);
  const double ms = Ms(std::chrono::steady_clock::now() - debut).count();
  vb::Kill(chemin);
  return ms;
}

void BM_RapportRtfAscendants(benchmark::State& state) {
  grande_base::SessionProfonde session("rtf_asc", [] {}, {});
  ListeRapide = 0;
  for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                          &ImprEvenements, &ImprFratrie, &FichesConjoints, &FichesEvenements, &FichesDocuments})
    *option = 1;
  Implexe = 1;
  PersonneRapport = grande_base::profonde::Personne(grande_base::profonde::kGenerations, 1777);
  const int16_t generations = grande_base::Generations_Rapport(static_cast<int32_t>(state.range(0)));
  const std::string document = session.chemin + ".rtf";
  const grande_base::Depart debut = grande_base::Maintenant();
  const TempsCpu avant = Temps_Cpu();
  for (auto _ : state) {
    CheminSortie = document;
    RTF_Ascendants(kTriAucun, generations, "Times New Roman");
  }
  const double mur = Ms(grande_base::Horloge::now() - debut.mur).count() / static_cast<double>(state.iterations());
  const TempsCpu apres = Temps_Cpu();
  state.counters["utilisateur_ms"] = (apres.utilisateur - avant.utilisateur) / static_cast<double>(state.iterations());
  state.counters["systeme_ms"] = (apres.systeme - avant.systeme) / static_cast<double>(state.iterations());
  grande_base::Rapporter(state, debut, session.chemin);
  const int32_t entrees = NombreEntrees;
  const size_t taille = vb::ReadAll(document).size();
  const double ecriture = Ecriture_ms(session.chemin + ".copie", taille);
  const double lecture = grande_base::Lecture_Sequentielle(session.chemin).mur * 1000;
  const auto enumeration = std::chrono::steady_clock::now();
  int32_t n = 0;
  Chercher_Ascendants(n, generations, kTriAucun);
  state.counters["enumerateur_ms"] = Ms(std::chrono::steady_clock::now() - enumeration).count();
  state.counters["entrees"] = entrees;
  state.counters["octets"] = static_cast<double>(taille);
  state.counters["us_par_entree"] = mur * 1000 / entrees;
  state.counters["ecriture_ms"] = ecriture;
  state.counters["x_lecture_ecriture"] = mur / (lecture + ecriture);
  if (const char* garder = std::getenv("GARDER_SORTIE"))
    std::rename(document.c_str(), std::string(garder).append("/rtf_").append(std::to_string(state.range(0))).append(".rtf").c_str());
  else
    vb::Kill(document);
}
BENCHMARK(BM_RapportRtfAscendants)
    ->ArgNames({"entrees"})
    ->Args({1000})
    ->Args({4000})
    ->Args({16000})
    ->Args({kLimiteRapport})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
