// The earlier edition's column base: 64,000 persons written through the
// value columns, the caches written back, then every value read in number
// order; beside a plain write and the plain sequential read of a file of the
// base's size, in the same run ("x_ecriture_lecture", in CPU time, and
// "x_ecriture_lecture_mur").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "bench/grande_base.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/valeurs.h"
#include "platform/files.h"

namespace {

// The best of a few plain writes of `taille` bytes in 4000-byte pieces
// (pwrite) to a new file.
grande_base::Duree Ecriture_Simple(const std::string& chemin, int64_t taille) {
  // Starts far above a real duration, so the first try always replaces it.
  grande_base::Duree meilleure{1e9, 1e9};
  std::vector<char> morceau(4000, 'x');
  for (int essai = 0; essai < 5; ++essai) {
    // Removed before the clock starts, so each try creates its file anew and the deletion is not
    // timed.
    std::filesystem::remove(chemin);
    const grande_base::Depart debut = grande_base::Maintenant();
    int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (int64_t p = 0; p < taille; p += 4000) {
      // The last piece is cut to what remains: 10,000 bytes go out as 4000, 4000 and 2000.
      size_t n = static_cast<size_t>(std::min<int64_t>(4000, taille - p));
      if (::pwrite(fd, morceau.data(), n, p) < 0) break;
    }
    ::close(fd);
    // Taken after the close, which therefore counts as part of the write.
    const grande_base::Depart fin = grande_base::Maintenant();
    // The two minima are kept separately, so the CPU and wall times returned may come from
    // different tries.
    meilleure.cpu = std::min(meilleure.cpu, fin.cpu - debut.cpu);
    meilleure.mur = std::min(meilleure.mur, std::chrono::duration<double>(fin.mur - debut.mur).count());
  }
  std::filesystem::remove(chemin);
  return meilleure;
}

void BM_ColonnesTvdEcrireEtLire(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = (std::filesystem::temp_directory_path() / "telvora_colonnes_bench.tvd").string();
  int64_t lectures = 0;
  // The values as a caller holds them already.
  const std::string sexes[2] = {"F", "H"};
  // Built before the clock starts, so turning numbers into text is not measured. The 460 entries,
  // 1500 to 1959, cover the highest index used below, 399 + 60 = 459.
  std::vector<std::string> annees;
  for (int32_t a = 1500; a < 1960; ++a) annees.push_back(std::to_string(a));
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    std::filesystem::remove(chemin);
    CheminBase = chemin;
    // Swaps the last three characters, "tvd", for "log", so the path must keep an extension of
    // that length.
    CheminJournal = chemin.substr(0, chemin.size() - 3).append("log");
    FichierBase().Open(chemin);
    // The file was just removed, so the state of a new base is set by hand here: its end, its
    // highest person number and an empty journal, all before the first value is written.
    FinBase = legacy::kFinBaseNouvelle;
    NumeroMaxPersonne = personnes;
    LongueurJournal = 0;
    legacy::Vider_Cartes();
    legacy::Initialiser_Colonnes();
    for (int32_t n = 1; n <= personnes; ++n) {
      legacy::Ecrire_Sexe(n, sexes[n % 2]);
      // Integer division keeps both parents below n, with 0 for the first persons: person 1 gets 0
      // and 0, person 2 gets 1 and 0, person 7 gets 3 and 2.
      legacy::Ecrire_Pere(n, n / 2);
      legacy::Ecrire_Mere(n, n / 3);
      legacy::Ecrire_AnneeNaissance(n, annees[static_cast<size_t>(n % 400)]);
      // Death falls 60 years after birth: person 399 gets 1899 and 1959, person 400 starts again
      // at 1500 and 1560.
      legacy::Ecrire_AnneeDeces(n, annees[static_cast<size_t>(n % 400 + 60)]);
    }
    // The write-back must come before the columns are initialised again for the reading pass.
    legacy::Ecrire_Colonnes();
    legacy::Initialiser_Colonnes();
    // Reset between the two passes, so "lectures" counts the reading pass alone.
    Statistiques_Base() = {};
    int64_t somme = 0;
    for (int32_t n = 1; n <= personnes; ++n) {
      somme += legacy::Lire_Sexe(n).size() + legacy::Lire_Pere(n) + legacy::Lire_Mere(n);
      somme += legacy::Lire_AnneeNaissance(n).size() + legacy::Lire_AnneeDeces(n).size();
    }
    benchmark::DoNotOptimize(somme);
    lectures = Statistiques_Base().lectures;
    FichierBase().Close();
  }
  // Taken before the reporting and the reference runs, so neither enters the ratios.
  const grande_base::Depart fin = grande_base::Maintenant();
  // Without a completed pass the averages below would divide by zero.
  if (state.iterations() == 0) return;
  grande_base::Rapporter(state, debut, chemin);
  const double n = static_cast<double>(state.iterations());
  // Both references need the base file as the last pass left it: one reads it, the other takes its
  // size, so it is removed only at the end.
  const grande_base::Duree lecture = grande_base::Lecture_Sequentielle(chemin);
  const grande_base::Duree ecriture = Ecriture_Simple(chemin + ".copie", static_cast<int64_t>(vb::FileLen(chemin)));
  state.counters["ecriture_ms"] = ecriture.cpu * 1000;
  // The average pass over the sum of both references: 2 s for 4 passes is 0.5 s each, and against
  // 0.05 s read plus 0.20 s written that gives 2.
  state.counters["x_ecriture_lecture"] = (fin.cpu - debut.cpu) / n / (lecture.cpu + ecriture.cpu);
  state.counters["x_ecriture_lecture_mur"] =
      std::chrono::duration<double>(fin.mur - debut.mur).count() / n / (lecture.mur + ecriture.mur);
  state.counters["lectures"] = static_cast<double>(lectures);
  std::filesystem::remove(chemin);
}
BENCHMARK(BM_ColonnesTvdEcrireEtLire)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
