// The HTML ancestor report of a person of the last generation of the deep
// pedigree, full sheets with every data item and the spouses' sheets, as a
// single page and as a report site: at the search's 32,000-entry limit (25
// generations) and at the first generation counts that give 1,000, 4,000
// and 16,000 entries or more, so that the cost per sheet shows along the
// sizes. Beside it, in the same run: the enumerator alone, the sequential
// read of the base file and a plain write of the same files with the same
// bytes ("ecriture_ms"; "x_lecture_ecriture" is the report's wall time
// over read plus write), and the report's CPU time in user mode and in the
// system. With GARDER_SORTIE set to a folder, the outputs are kept there
// (htm_<site>_<entrees>.htm, or the folder htm_<site>_<entrees>), to be
// compared with those of another build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/rapports_profonds.h"
#include "bench/session_profonde.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/files.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"

namespace {

namespace fs = std::filesystem;
using Ms = std::chrono::duration<double, std::milli>;

using grande_base::kLimiteRapport;
using grande_base::Temps_Cpu;
using grande_base::TempsCpu;

// The files of the output: the page, or every file of the site folder.
std::vector<std::string> Fichiers(bool site, const std::string& page) {
  if (!site) return {page};
  std::vector<std::string> fichiers;
  for (const auto& e : fs::directory_iterator(Dossier_Site())) fichiers.push_back(e.path().string());
  return fichiers;
}

// A plain write of the same bytes into `dossier`, in ms (the files are read
// into memory first, outside the time).
double Ecriture_ms(const std::vector<std::string>& fichiers, const std::string& dossier) {
  std::vector<std::string> contenus;
  for (const std::string& f : fichiers) contenus.push_back(vb::ReadAll(f));
  fs::create_directories(dossier);
  const auto debut = std::chrono::steady_clock::now();
  for (size_t k = 0; k < fichiers.size(); ++k) {
    std::FILE* f = std::fopen((dossier + "/" + fs::path(fichiers[k]).filename().string()).c_str(), "wb");
    std::fwrite(contenus[k].data(), 1, contenus[k].size(), f);
    std::fclose(f);
  }
  const double ms = Ms(std::chrono::steady_clock::now() - debut).count();
  fs::remove_all(dossier);
  return ms;
}

void BM_RapportHtmlAscendants(benchmark::State& state) {
  const bool site = state.range(0) == 1;
  grande_base::SessionProfonde session(site ? "html_site" : "html_page", [] {}, {});
  ListeRapide = 0;
  for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                          &ImprEvenements, &ImprFratrie, &FichesConjoints, &FichesEvenements, &FichesDocuments})
    *option = 1;
  Implexe = 1;
  PersonneRapport = grande_base::profonde::Personne(grande_base::profonde::kGenerations, 1777);
  const int16_t generations = grande_base::Generations_Rapport(static_cast<int32_t>(state.range(1)));
  ModeSite = site ? 1 : 0;
  const std::string page = session.chemin + ".htm";
  Preparer_SortieHtml(page);
  const std::string sortie = CheminSortie;
  const grande_base::Depart debut = grande_base::Maintenant();
  const TempsCpu avant = Temps_Cpu();
  for (auto _ : state) {
    CheminSortie = sortie;
    HTM_Ascendants(kTriAucun, generations);
  }
  const double mur = Ms(grande_base::Horloge::now() - debut.mur).count() / static_cast<double>(state.iterations());
  const TempsCpu apres = Temps_Cpu();
  state.counters["utilisateur_ms"] = (apres.utilisateur - avant.utilisateur) / static_cast<double>(state.iterations());
  state.counters["systeme_ms"] = (apres.systeme - avant.systeme) / static_cast<double>(state.iterations());
  grande_base::Rapporter(state, debut, session.chemin);
  const int32_t entrees = NombreEntrees;
  const std::vector<std::string> fichiers = Fichiers(site, page);
  const double ecriture = Ecriture_ms(fichiers, session.chemin + ".copie");
  const double lecture = grande_base::Lecture_Sequentielle(session.chemin).mur * 1000;
  const auto enumeration = std::chrono::steady_clock::now();
  int32_t n = 0;
  Chercher_Ascendants(n, generations, kTriAucun);
  state.counters["enumerateur_ms"] = Ms(std::chrono::steady_clock::now() - enumeration).count();
  state.counters["entrees"] = entrees;
  state.counters["fichiers"] = static_cast<double>(fichiers.size());
  state.counters["us_par_entree"] = mur * 1000 / entrees;
  state.counters["ecriture_ms"] = ecriture;
  state.counters["x_lecture_ecriture"] = mur / (lecture + ecriture);
  ModeSite = 0;
  if (const char* garder = std::getenv("GARDER_SORTIE")) {
    const std::string cible = std::string(garder).append("/htm_").append(std::to_string(state.range(0)))
                                  .append("_").append(std::to_string(state.range(1)));
    if (site)
      fs::rename(Dossier_Site(), cible);
    else
      fs::rename(page, cible + ".htm");
  } else if (site)
    fs::remove_all(Dossier_Site());
  else
    vb::Kill(page);
}
BENCHMARK(BM_RapportHtmlAscendants)
    ->ArgsProduct({{0, 1}, {1000, 4000, 16000, kLimiteRapport}})
    ->ArgNames({"site", "entrees"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
