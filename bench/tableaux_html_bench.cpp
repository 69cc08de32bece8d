// The HTML ancestor and descendant tables: the ancestors of a complete
// pedigree of 13 generations (8,191 persons, 3 generations a table) and the
// descendants of the first person of generation 10 of the deep pedigree
// over 12 generations (some 7,000 cells), each against a plain write of the same files, line by line, with
// the same bytes, in the same run ("x_ecriture").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/grande_base.h"
#include "bench/session_profonde.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "reports/html_rtf/htm_tableaux.h"
#include "reports/html_rtf/r_html.h"

namespace {

// Seconds since `debut`, of CPU time (steady when the machine is busy) and
// of wall time.
grande_base::Duree Depuis(const grande_base::Depart& debut) {
  const grande_base::Depart fin = grande_base::Maintenant();
  return {fin.cpu - debut.cpu, std::chrono::duration<double>(fin.mur - debut.mur).count()};
}

// The files a run wrote (the output and its continuations), as lines.
std::vector<std::pair<std::string, std::vector<std::string>>> Fichiers_Ecrits(const std::string& dossier) {
  std::vector<std::pair<std::string, std::vector<std::string>>> fichiers;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    const std::string chemin = e.path().string();
    if (!chemin.ends_with(".htm")) continue;
    std::vector<std::string> lignes = vb::Split(vb::ReadAll(chemin), "\r\n");
    if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
    fichiers.emplace_back(chemin + ".copie", std::move(lignes));
  }
  return fichiers;
}

// The time of a plain write of those files through the same writer.
grande_base::Duree Ecriture_Simple(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers) {
  const grande_base::Depart debut = grande_base::Maintenant();
  FichierHtml f;
  for (const auto& [chemin, lignes] : fichiers) {
    f.Open(chemin);
    for (const std::string& l : lignes) f.Print(l);
    f.Close();
  }
  return Depuis(debut);
}

template <typename Ecrire>
void Mesurer(benchmark::State& state, const std::string& dossier, Ecrire ecrire) {
  grande_base::Duree tableaux{0, 0};
  for (auto _ : state) {
    const grande_base::Depart debut = grande_base::Maintenant();
    ecrire();
    tableaux = Depuis(debut);
  }
  const auto fichiers = Fichiers_Ecrits(dossier);
  grande_base::Duree simple{1e9, 1e9};
  for (int essai = 0; essai < 3; ++essai) {
    const grande_base::Duree d = Ecriture_Simple(fichiers);
    simple = {std::min(simple.cpu, d.cpu), std::min(simple.mur, d.mur)};
  }
  size_t lignes = 0;
  for (const auto& f : fichiers) lignes += f.second.size();
  state.counters["fichiers"] = static_cast<double>(fichiers.size());
  state.counters["lignes"] = static_cast<double>(lignes);
  state.counters["x_ecriture"] = tableaux.cpu / simple.cpu;
  state.counters["x_ecriture_mur"] = tableaux.mur / simple.mur;
}

void BM_TableauxAscendantsPedigree(benchmark::State& state) {
  // A new base in the benchmarks' folder, its settings store beside it.
  const std::string base = grande_base::Copie(10000, "Pedigree");
  vb::Kill(base);
  Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
  Nouvelle_Base();
  const std::string dossier = std::filesystem::path(base).parent_path().string();
  // Person k (its Sosa number) has the father 2k and the mother 2k + 1.
  constexpr int32_t kPersonnes = (1 << 13) - 1;
  for (int32_t k = 1; k <= kPersonnes; ++k) {
    const int32_t n = ++NumeroMaxPersonne;
    Ecrire_Identite(n, "NOM" + std::to_string(k) + ";Prénom;;12/3;");
    Ecrire_Sexe(n, k % 2 == 0 || k == 1 ? "H" : "F");
    Ecrire_AnneeNaissance(n, "1850");
  }
  for (int32_t k = 1; 2 * k + 1 <= kPersonnes; ++k) {
    Ecrire_Pere(k, 2 * k);
    Ecrire_Mere(k, 2 * k + 1);
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, 2 * k);
    Ecrire_Epouse(m, 2 * k + 1);
    Ecrire_AnneeDebutMariage(m, "1849");
    Maj_UnionsPersonne(2 * k, m, "A");
  }
  PersonneRapport = 1;
  GrapheDetaille = 1;
  const std::string sortie = vb::JoinPath(dossier, "html_pedigree");
  if (!vb::DirExists(sortie)) vb::MkDir(sortie);
  CheminSortie = vb::JoinPath(sortie, "ascendants.htm");
  vb::Jobs().SetEventPump([] {});
  const std::string premier = CheminSortie;
  Mesurer(state, sortie, [&] {
    CheminSortie = premier;
    HTM_TableauAscendants(PersonneRapport, 13, 3, 1);
  });
  vb::Jobs().SetEventPump(nullptr);
  GrapheDetaille = 0;
  Fermer_Base();
  Fermer_Catalogue();
}
BENCHMARK(BM_TableauxAscendantsPedigree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TableauxDescendantsProfonde(benchmark::State& state) {
  grande_base::SessionProfonde session("TableauxDesc", [] {}, {});
  const std::string sortie = vb::JoinPath(DossierTravail, "html_profonde");
  if (!vb::DirExists(sortie)) vb::MkDir(sortie);
  PersonneRapport = grande_base::profonde::Personne(static_cast<int32_t>(state.range(0)), 1);
  const int16_t generations = static_cast<int16_t>(state.range(1));
  const std::string premier = vb::JoinPath(sortie, "descendants.htm");
  Mesurer(state, sortie, [&] {
    CheminSortie = premier;
    HTM_TableauDescendants(PersonneRapport, generations, 3, 0);
  });
  const std::string page = vb::ReadAll(premier);
  size_t cases = 0;
  for (size_t p = page.find("<TR><TD ALIGN=LEFT"); p != std::string::npos; p = page.find("<TR><TD ALIGN=LEFT", p + 1))
    ++cases;
  state.counters["cases"] = static_cast<double>(cases);
}
BENCHMARK(BM_TableauxDescendantsProfonde)->Args({10, 12})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
