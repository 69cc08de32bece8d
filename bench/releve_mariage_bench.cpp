// Imports generated marriage, baptism and burial transcriptions of 100,000
// lines each (shuffled dates, many of them equal), each beside the
// reference of the same file read line by line and a file of the final
// base's size written out. The import's
// loop is its time less the sort of the persons and the surname index, both
// measured again on the base it made; the reference's counters give the
// loop's ratio to it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/edition.h"
#include "common/edition_base.h"
#include "common/message.h"
#include "exchange/registers/importer_ascendance.h"
#include "exchange/registers/importer_bapteme.h"
#include "exchange/registers/importer_mariage.h"
#include "exchange/registers/importer_sepulture.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

// Shared by the four generated files and by the items processed in Importer, so throughput is
// counted in data lines, without the header line that three of the files carry.
constexpr int kLignes = 100000;

const std::string& Dossier() {
  static const DossierTemporaire temporaire("telvora-bench-releve");
  // The set-up runs once, on the first call, and has side effects beyond the folder: it also
  // installs the Tv2 record layer. A caller that wants another layer must have called this
  // function before installing it, or the first call would replace its choice.
  static const std::string dossier = [] {
    const std::string& d = temporaire.chemin;
    setenv("TELVORA_CONFIG_DIR", (d + "/config").c_str(), 1);
    setenv("TELVORA_DATA_DIR", (d + "/data").c_str(), 1);
    // Static so that the answers stay in force after the lambda returns, for the imports that run
    // later.
    static grande_base::Reponses reponses(vb::vbOK);
    InstallRecordLayer(&Tv2RecordLayer());
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    DossierTravail = d;
    return d;
  }();
  return dossier;
}

// The shuffled years of the acts.
std::vector<int> Annees() {
  // The fixed seed gives the same order on each call and each run, so timings of different runs
  // compare the same input.
  std::mt19937 hasard(1750);
  std::vector<int> annees(kLignes);
  // Years run from 1700 to 1819. 100,000 lines over 120 years give each year 833 or 834 acts,
  // hence the many equal dates once shuffled.
  for (int k = 0; k < kLignes; ++k) annees[static_cast<size_t>(k)] = 1700 + k % 120;
  std::shuffle(annees.begin(), annees.end(), hasard);
  return annees;
}

std::string Ecrire_Fichier(const char* nom, const std::string& texte) {
  const std::string c = Dossier() + "/" + nom + ".txt";
  vb::AtomicReplace(c, texte);
  return c;
}

// The day, month and year of act k, and the separator after them.
std::string Date(int k, int annee) {
  // Days stop at 28 so that the date exists in every month. Act 30 of 1750 gives day 1 + 2 and
  // month 1 + 6, written "3;7;1750;".
  return std::to_string(1 + k % 28).append(";").append(std::to_string(1 + k % 12)).append(";").append(std::to_string(annee)).append(";");
}

const std::string& Fichier() {
  // Built on the first call and then reused, so the import and its reference read the same file.
  // Both get the path as an argument, which keeps the generation out of the measured loop.
  static const std::string chemin = [] {
    const std::vector<int> annees = Annees();
    std::string t = "jour;mois;annee;prenom;nom\r\n";
    for (int k = 0; k < kLignes; ++k) {
      // Each act takes four consecutive numbers, n to n + 3, and the next act starts after them:
      // act 0 uses 0 to 3, act 1 uses 4 to 7.
      const int32_t n = k * 4;
      t.append(Date(k, annees[static_cast<size_t>(k)]));
      t.append(grande_base::Prenom(n)).append(";").append(grande_base::Nom(n)).append(";");
      // Number n + 1 gives a first name only; the field after it stays empty, while n + 2 gives
      // both names.
      t.append(grande_base::Prenom(n + 1)).append(";;").append(grande_base::Prenom(n + 2)).append(";");
      t.append(grande_base::Nom(n + 2)).append(";").append(grande_base::Lieu(k % grande_base::NombreLieux()));
      t.append(";;").append(grande_base::Prenom(n + 3)).append(";").append(grande_base::Nom(n + 3));
      // The second place is seven further on in the list than the first, and the modulo brings it
      // back to the start past the end.
      t.append(";;;;;").append(grande_base::Lieu((k + 7) % grande_base::NombreLieux())).append(";;;25;22\r\n");
    }
    return Ecrire_Fichier("releve", t);
  }();
  return chemin;
}

// Child, father with his occupation, mother, godparents, a place detail.
// The ascendancy list: Sosa numbers 1 to 100,000 in shuffled order, every
// ancestor with its names, dates and places.
const std::string& Liste() {
  static const std::string chemin = [] {
    std::mt19937 hasard(1725);
    std::vector<int32_t> numeros(kLignes);
    // Every number from 1 to 100,000 is there once. In Sosa numbering the child of ancestor n is n
    // / 2, so each ancestor's child is in the list too, but the shuffle may put it after its
    // parents.
    for (int32_t k = 0; k < kLignes; ++k) numeros[static_cast<size_t>(k)] = k + 1;
    std::shuffle(numeros.begin(), numeros.end(), hasard);
    std::string t;
    for (int32_t n : numeros) {
      t.append(std::to_string(n)).append(";").append(grande_base::Prenom(n)).append(";");
      t.append(grande_base::Nom(n)).append(";;cultivateur;").append(std::to_string(1 + n % 28)).append(";");
      // The three years of a line come from the same remainder and so stay in order: n = 301
      // leaves 1 and gives 1899 here, then 1959 and 1924 below, 60 and 25 years later.
      t.append(std::to_string(1 + n % 12)).append(";").append(std::to_string(1900 - n % 300)).append(";");
      t.append(grande_base::Lieu(n % grande_base::NombreLieux())).append(";;;");
      t.append(std::to_string(1960 - n % 300)).append(";;").append(std::to_string(1 + n % 28)).append(";5;");
      t.append(std::to_string(1925 - n % 300)).append(";").append(grande_base::Lieu((n + 3) % grande_base::NombreLieux()));
      t.append("\r\n");
    }
    // The stem "ascendance" is also the one given to Importer and Reference for the base; only the
    // extension keeps the two files apart.
    const std::string c = Dossier() + "/ascendance.txt";
    vb::AtomicReplace(c, t);
    return c;
  }();
  return chemin;
}

const std::string& Fichier_Baptemes() {
  static const std::string chemin = [] {
    const std::vector<int> annees = Annees();
    std::string t = "jour;mois;annee;sexe;prenom;nom\r\n";
    for (int k = 0; k < kLignes; ++k) {
      // The step is three but five numbers are used, n to n + 4, so the last two first names of an
      // act come back as the first two of the next: act 0 uses 0 to 4, act 1 uses 3 to 7.
      const int32_t n = k * 3;
      t.append(Date(k, annees[static_cast<size_t>(k)])).append(k % 2 ? "H;" : "F;");
      t.append(grande_base::Prenom(n)).append(";").append(grande_base::Nom(n)).append(";");
      t.append(grande_base::Prenom(n + 1)).append(";;").append(grande_base::Prenom(n + 2)).append(";");
      t.append(grande_base::Nom(n + 2)).append(";;").append(grande_base::Prenom(n + 3)).append(";");
      t.append(grande_base::Prenom(n + 4)).append(";").append(grande_base::Lieu(k % grande_base::NombreLieux()));
      t.append(";laboureur\r\n");
    }
    return Ecrire_Fichier("baptemes", t);
  }();
  return chemin;
}

// Deceased with an age of each kind, parents (some marked dead), a spouse.
const std::string& Fichier_Sepultures() {
  static const std::string chemin = [] {
    const std::vector<int> annees = Annees();
    // Nine forms, taken in turn by k % 9 below; the modulo must follow the length of this array.
    const char* const ages[] = {"30 ans", "1 an", "3 mois", "18m", "2 sem", "10 jours", "Nourisson", "1720", "majeur"};
    std::string t = "jour;mois;annee;sexe;prenom;nom;age\r\n";
    for (int k = 0; k < kLignes; ++k) {
      const int32_t n = k * 4;
      t.append(Date(k, annees[static_cast<size_t>(k)])).append(k % 2 ? "H;" : "F;");
      t.append(grande_base::Prenom(n)).append(";").append(grande_base::Nom(n)).append(";").append(ages[k % 9]).append(";");
      // One line in three, where k is a multiple of 3, gets the "feu " prefix inside the first
      // name field itself.
      t.append(k % 3 ? "" : "feu ").append(grande_base::Prenom(n + 1)).append(";;");
      t.append(grande_base::Prenom(n + 2)).append(";").append(grande_base::Nom(n + 2)).append(";");
      // First name and surname share one field here, separated by a space, unlike the persons
      // before.
      t.append(grande_base::Prenom(n + 3)).append(" ").append(grande_base::Nom(n + 3)).append(";;");
      // The masculine "veuf de" goes to odd k only, the same lines that carry "H" as sex.
      t.append(k % 2 ? "veuf de;" : ";").append(grande_base::Lieu(k % grande_base::NombreLieux())).append("\r\n");
    }
    return Ecrire_Fichier("sepultures", t);
  }();
  return chemin;
}

// Wall and CPU time of the thread, in ms.
struct Temps {
  double mur, cpu;
  static Temps Maintenant() {
    rusage u{};
    // Only the calling thread is counted: work done by another thread would show in the wall time
    // but not in the CPU time. User and system time are added together.
    getrusage(RUSAGE_THREAD, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    // The steady clock has no meaningful origin, so a single reading says nothing; only the
    // difference of two is used.
    const auto m = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(m).count(), ms(u.ru_utime) + ms(u.ru_stime)};
  }
  Temps operator-(const Temps& t) const { return {mur - t.mur, cpu - t.cpu}; }
};

// The loop of the last import, without the sort and the index.
Temps g_boucle{};

// `nom` is the stem of the base file, which Reference uses again to find its size. The importer is
// a plain function pointer, so the lambdas passed in must capture nothing.
void Importer(benchmark::State& state, const std::string& fichier, const char* nom,
              bool (*importer)(const std::string&)) {
  for (auto _ : state) {
    // The importers take their input file and target base from these globals, not from arguments.
    // The journal's path is derived from CheminBase and so has to be set after it.
    NomFichier = fichier;
    CheminBase = Dossier() + "/" + nom + ".tv2";
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    NomBase = nom;
    const Temps debut = Temps::Maintenant();
    if (!importer("Saint Malo")) state.SkipWithError("import failed");
    const Temps total = Temps::Maintenant() - debut;
    // The sort and the index again, over the persons in their order of entry.
    std::string ordre;
    // A new base numbers its persons from 1 without gaps, so counting up to the total rebuilds the
    // order of entry. This is done between the measured spans and enters none of them.
    for (int32_t n = 1; n <= NbPersonnesTriees; ++n) ordre += Coder_NumeroListe(n);
    const Temps t0 = Temps::Maintenant();
    Trier_Personnes(ordre);
    const Temps tri = Temps::Maintenant() - t0;
    const Temps t1 = Temps::Maintenant();
    Construire_Index("|");
    const Temps index = Temps::Maintenant() - t1;
    // The files stay open until here because the sort and the index are measured again on the base
    // just made.
    Ouverture::Fermer_Fichiers();
    // With a total of 900 ms, a sort of 200 and an index of 100, the loop is taken to be 600 ms.
    // It is a difference of separate measurements, not a direct timing.
    g_boucle = total - tri - index;
    state.counters["total_ms"] = total.mur;
    state.counters["tri_ms"] = tri.mur;
    state.counters["index_ms"] = index.mur;
    state.counters["boucle_ms"] = g_boucle.mur;
    state.counters["boucle_cpu_ms"] = g_boucle.cpu;
    state.counters["personnes"] = NbPersonnesTriees;
  }
  state.SetItemsProcessed(state.iterations() * kLignes);
  state.counters["octets_base"] = static_cast<double>(vb::FileLen(Dossier() + "/" + nom + ".tv2"));
}

// The reference: the file read line by line, and a file of the base's size
// written; run after the import, whose base gives the size.
void Reference(benchmark::State& state, const std::string& fichier, const char* nom) {
  const std::string base = Dossier() + "/" + nom + ".tv2";
  // Without a base from a previous import the copy takes 60 << 20 bytes, that is 62,914,560.
  const int64_t taille = vb::FileExists(base) ? vb::FileLen(base) : 60 << 20;
  for (auto _ : state) {
    const Temps debut = Temps::Maintenant();
    vb::LineReader lecteur(fichier);
    std::string ligne;
    size_t total = 0;
    while (lecteur.ReadLine(ligne)) total += ligne.size();
    // Keeps the compiler from dropping the sum of the lengths.
    benchmark::DoNotOptimize(total);
    // The filling of the string is inside the timed span, along with the write.
    vb::AtomicReplace(Dossier() + "/copie.bin", std::string(static_cast<size_t>(taille), 'x'));
    const Temps reference = Temps::Maintenant() - debut;
    state.counters["reference_ms"] = reference.mur;
    state.counters["reference_cpu_ms"] = reference.cpu;
    // The guards avoid a division by zero, since the CPU time can be reported as 0 on a short run.
    // A loop of 600 ms against a reference of 150 ms gives 4.
    if (reference.mur > 0) state.counters["ratio_boucle"] = g_boucle.mur / reference.mur;
    if (reference.cpu > 0) state.counters["ratio_boucle_cpu"] = g_boucle.cpu / reference.cpu;
  }
  vb::Kill(Dossier() + "/copie.bin");
}

// ---- the baptism import under each edition ----------------------------------------

// 30,000 baptisms, every other one with its parents: 60,000 persons and
// 30,000 events, within the earlier edition's limits (64,000 persons,
// 32,000 events); the same lines for both editions.
constexpr int kLignesEditions = 30000;

const std::string& Fichier_BaptemesEditions() {
  static const std::string chemin = [] {
    // Annees still returns 100,000 years; only the first 30,000 of the shuffled order are used.
    const std::vector<int> annees = Annees();
    std::string t = "jour;mois;annee;sexe;prenom;nom\r\n";
    for (int k = 0; k < kLignesEditions; ++k) {
      const int32_t n = k * 3;
      t.append(Date(k, annees[static_cast<size_t>(k)])).append(k % 2 ? "H;" : "F;");
      t.append(grande_base::Prenom(n)).append(";").append(grande_base::Nom(n)).append(";");
      // Even lines bring two parents each, 15,000 times 2, which with the 30,000 children makes
      // the 60,000 persons. These are also the "F" lines; odd lines end after the child's surname.
      if (k % 2 == 0) {
        t.append(grande_base::Prenom(n + 1)).append(";;").append(grande_base::Prenom(n + 2)).append(";");
        // A single byte for the accented letter, as in Latin-1, where the source's own accents are
        // UTF-8. The space after it ends the hexadecimal escape.
        t.append(grande_base::Nom(n + 2)).append(";n\xE9 la veille;").append(grande_base::Prenom(n + 3)).append(";");
        t.append(grande_base::Prenom(n + 4)).append(";").append(grande_base::Lieu(k % grande_base::NombreLieux()));
        t.append(";laboureur");
      }
      t.append("\r\n");
    }
    return Ecrire_Fichier("baptemes_editions", t);
  }();
  return chemin;
}

// The whole import (its sort and index included) into a new base of the
// edition; the current edition's time kept for the earlier one's ratio.
Temps g_bapteme_tv2{};

void Importer_BaptemesSous(benchmark::State& state, Edition edition) {
  // Must come before the layer is installed below: the first call goes through Dossier, which
  // installs the Tv2 layer and would undo the choice.
  const std::string& fichier = Fichier_BaptemesEditions();
  Choisir_Edition(edition);
  RecordLayer* avant =
      InstallRecordLayer(edition == Edition::Telvora99 ? &legacy::Tvd_RecordLayer() : &Tv2RecordLayer());
  // The extension follows the edition chosen just above, so the two editions write to different
  // files.
  const std::string base = Dossier() + "/editions." + Extensions_Base(EditionCourante()).base;
  for (auto _ : state) {
    NomFichier = fichier;
    Deriver_Chemins(base);
    NomBase = "editions";
    const Temps debut = Temps::Maintenant();
    if (!Importer_Baptême("Saint Malo")) state.SkipWithError("import failed");
    const Temps total = Temps::Maintenant() - debut;
    state.counters["total_ms"] = total.mur;
    state.counters["total_cpu_ms"] = total.cpu;
    state.counters["personnes"] = NumeroMaxPersonne;
    state.counters["evenements"] = NumeroMaxEvenement;
    if (edition == Edition::Telvora2001) {
      g_bapteme_tv2 = total;
    } else if (g_bapteme_tv2.mur > 0 && g_bapteme_tv2.cpu > 0) {
      state.counters["ratio_tvd_tv2"] = total.mur / g_bapteme_tv2.mur;
      state.counters["ratio_tvd_tv2_cpu"] = total.cpu / g_bapteme_tv2.cpu;
    }
    // The base and its file are closed before the size is read and the file deleted after the
    // loop.
    Fermer_Base();
    FichierBase().Close();
    BaseOuverte.clear();
  }
  state.SetItemsProcessed(state.iterations() * kLignesEditions);
  state.counters["octets_base"] = static_cast<double>(vb::FileLen(base));
  vb::Kill(base);
  // The previous layer and the current edition are put back, because the benchmarks registered
  // below run in the same process and write .tv2 bases.
  InstallRecordLayer(avant);
  Choisir_Edition(Edition::Telvora2001);
}

// Run one after the other, current edition first.
void BM_ImportBaptemes30000Tv2(benchmark::State& state) { Importer_BaptemesSous(state, Edition::Telvora2001); }
// One iteration only: the counters describe a single import, and the time kept for the ratio is
// that of this run.
BENCHMARK(BM_ImportBaptemes30000Tv2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportBaptemes30000Tvd(benchmark::State& state) { Importer_BaptemesSous(state, Edition::Telvora99); }
BENCHMARK(BM_ImportBaptemes30000Tvd)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportReleveMariage(benchmark::State& state) {
  // The name "releve" must be the same in the reference below, which looks for the base under it.
  Importer(state, Fichier(), "releve", [](const std::string& p) { return Importer_Mariage(p); });
}
BENCHMARK(BM_ImportReleveMariage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReferenceReleveMariage(benchmark::State& state) { Reference(state, Fichier(), "releve"); }
BENCHMARK(BM_ReferenceReleveMariage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportReleveBapteme(benchmark::State& state) {
  Importer(state, Fichier_Baptemes(), "baptemes", [](const std::string& p) { return Importer_Baptême(p); });
}
BENCHMARK(BM_ImportReleveBapteme)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReferenceReleveBapteme(benchmark::State& state) { Reference(state, Fichier_Baptemes(), "baptemes"); }
BENCHMARK(BM_ReferenceReleveBapteme)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportReleveSepulture(benchmark::State& state) {
  Importer(state, Fichier_Sepultures(), "sepultures", [](const std::string& p) { return Importer_Sépulture(p); });
}
BENCHMARK(BM_ImportReleveSepulture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReferenceReleveSepulture(benchmark::State& state) { Reference(state, Fichier_Sepultures(), "sepultures"); }
BENCHMARK(BM_ReferenceReleveSepulture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportReleveAscendance(benchmark::State& state) {
  // This importer takes no place, so the lambda drops the argument to fit the common signature.
  Importer(state, Liste(), "ascendance", [](const std::string&) { return Importer_Ascendance(); });
}
BENCHMARK(BM_ImportReleveAscendance)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs last, so that g_boucle still holds the ascendancy import's loop when the ratio is taken.
void BM_ReferenceReleveAscendance(benchmark::State& state) { Reference(state, Liste(), "ascendance"); }
BENCHMARK(BM_ReferenceReleveAscendance)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
