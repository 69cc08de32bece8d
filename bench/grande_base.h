// The large generated base of the benchmarks, shared by them all. For P
// persons (100,000 is the large base):
// - P persons over four centuries (1600 to about 1990), about 5,000
//   surnames, men on odd numbers and women on even ones, parents of the
//   previous generation, birth and death years, an identity text with days
//   and months, a person text with the marked words ("|", "¶", "$" and "~"
//   for the dead), an occupation line and a note of 200 to 400 characters,
//   one note in ten in RTF;
// - 0.4 P unions with start and end years, a text holding the day and
//   month, an "@" place and a note; each spouse and child lists;
// - 1.5 P events (births, deaths, marriages, christenings, burials,
//   residences) over about 8,000 places, a few of them much more frequent
//   than the rest, their participants with roles (CHIL, FATH, MOTH, DEAD,
//   WIDW, HUSB, WIFE, GODF, GODM), one in five with a comment, some without
//   a date; the date order and every participant's event list;
// - the person order by name, and the indexes of surnames and birth places.
// It is built through the program's accessors, once: the saved base is kept
// in a cache folder ($TELVORA_BENCH_CACHE, else ~/.cache/telvora-bench),
// under a name that carries the generator's version, and later runs take it
// from there. Each benchmark works on a copy of its own, so that benchmarks
// run in any order.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/messages.h"

class QApplication;

namespace grande_base {

// The one Qt application of the benchmark program (offscreen unless
// QT_QPA_PLATFORM says otherwise), made at the first call and never
// destroyed: the program's windows and fonts outlive main().
QApplication& Application();

// Answers every message box with `reponse` and every other question with
// nothing (a cancelled dialog), for as long as it lives.
class Reponses : public vb::MessageService {
 public:
  explicit Reponses(int reponse) : reponse_(reponse), avant_(vb::SetMessageService(this)) {}
  ~Reponses() override { vb::SetMessageService(avant_); }
  Reponses(const Reponses&) = delete;
  Reponses& operator=(const Reponses&) = delete;
  int MsgBox(const std::string&, int, const std::string&) override { return reponse_; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string GetOpenFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetSaveFileName(const vb::FileDialogRequest&) override { return {}; }
  std::string GetFolder(const std::string&, const std::string&) override { return {}; }
  bool ChooseColor(int32_t&, const std::string&) override { return false; }
  bool ChooseFont(vb::FontChoice&) override { return false; }
  bool ShowPrinterSetup(vb::PrinterSetupRequest&) override { return false; }

 private:
  int reponse_;
  vb::MessageService* avant_;
};

// Surname, first name of person n: 5000 surnames spread over the record
// numbers, so that the name order jumps across the base; first names fit
// the sex (odd numbers are men). The surnames are compounds of 20 roots,
// which share about 20 phonetic codes.
std::string Nom(int32_t n);
std::string Prenom(int32_t n);
// The surnames of a base: Nom's, or 5000 others made of syllables, spread
// the same way, whose phonetic codes take some thousands of values as the
// surnames of a real base do (the duplicate search's base).
enum class Noms { Racines, Syllabes };
std::string Nom_Syllabes(int32_t n);

// The base sizes of a benchmark, as its arguments: the persons listed in
// $TELVORA_BENCH_PERSONNES (numbers separated by commas:
// "10000,100000,1000000"), else 10,000 and 100,000 (Tailles) or 100,000
// (Taille). BENCHMARK(BM_X)->Apply(grande_base::Tailles).
void Tailles(benchmark::internal::Benchmark* b);
void Taille(benchmark::internal::Benchmark* b);
// The one base of a benchmark whose arguments are other choices: the first
// size of $TELVORA_BENCH_PERSONNES, else 100,000.
int32_t Taille_Unique();

// The counts of the base of `personnes` persons.
int32_t Unions(int32_t personnes);
int32_t Evenements(int32_t personnes);
// The places of the events: place k from 0 to NombreLieux() - 1; the first
// kGrandesVilles are the frequent ones (each about 1/130 of the events).
constexpr int32_t kGrandesVilles = 40;
int32_t NombreLieux();
std::string Lieu(int32_t k);

// Fills the new base open as the base file with `personnes` persons, their
// unions and events, orders and indexes (the base is not saved).
void Remplir(int32_t personnes, Noms noms = Noms::Racines);
// The persons and unions alone (texts, lists of unions and children), through
// the installed record layer and the edition's packing: either edition's
// base.
void Remplir_PersonnesUnions(int32_t personnes);
// The saved base of `personnes` persons, from the cache or built once.
const std::string& Modele(int32_t personnes, Noms noms = Noms::Racines);
// Copies the model of `personnes` persons to a base of its own called `nom`,
// makes it CheminBase (the settings store in the same folder) and gives its
// path; the base is not opened.
std::string Copie(int32_t personnes, const std::string& nom, Noms noms = Noms::Racines);

// The deep pedigree of the ancestor, descendant and chart benchmarks, with
// the person content of the large base (names, sexes, years, identity and
// person texts, notes), its unions with their child lists, the person order
// and the two indexes, but no events:
// - the main family, kGenerations generations of kParGeneration persons
//   (generation 1 the founders, born about 1360, 25 years a generation):
//   pair k (man 2k - 1, woman 2k of the generation) is a union; from
//   generation 2 on every person is a child of a union of the generation
//   before, one in two of the union beside its own pair (spouses are then
//   often cousins, again and again), the others of any union. A person of
//   the last generation has about 45,000 distinct ancestors, a founder
//   some 35,000 descendants within 20 generations;
// - then the small family, kGenerations generations of 4 persons (man and
//   woman of couple A, man and woman of couple B), which never marries into
//   the main family: the man of A and the woman of B are children of the
//   couple A before them, the others of couple B. Over n generations a
//   person of it has 2^n - 1 ancestor paths.
//
// Its size: kParGeneration persons a generation, or as many as make the
// persons of $TELVORA_BENCH_PROFONDE (1000000: 40,000 a generation).
namespace profonde {
constexpr int32_t kGenerations = 25, kParGeneration = 4000;
int32_t ParGeneration();
// The persons of both families.
int32_t Personnes();
// Person `rang` (1 to kParGeneration) of a generation (1 to kGenerations)
// of the main family, in a generation of another size the person at the
// same place of it with the same sex; person `rang` (1 to 4) of the small
// family.
int32_t Personne(int32_t generation, int32_t rang);
int32_t Petite_Famille(int32_t generation, int32_t rang);
// Fills the new base open as the base file (not saved).
void Remplir();
// The saved base, from the cache or built once.
const std::string& Modele();
// A copy of its own called `nom`, made CheminBase as Copie does; its path.
std::string Copie(const std::string& nom);
}  // namespace profonde
// The persons 1 to NumeroMaxPersonne as a list in the edition's packing, in
// record order or in the order of their surnames and first names.
std::string Ordre_Numeros(int32_t personnes);
std::string Ordre_Noms(int32_t personnes);

// Time of a plain sequential read of the file in 6000-byte pieces (pread),
// the best of a few, in seconds of CPU and of wall time: the reference of
// every ratio.
struct Duree {
  double cpu, mur;
};
Duree Lecture_Sequentielle(const std::string& chemin);

using Horloge = std::chrono::steady_clock;
// When a loop started: the wall clock and the thread's CPU time.
struct Depart {
  Horloge::time_point mur;
  double cpu;
};
Depart Maintenant();
// Reports, beside the time, the ratios of one iteration since `debut` to the
// sequential read of the file, measured now, in the same run: "x_lecture"
// in CPU time (steady when the machine is busy), "x_lecture_mur" in wall
// time; and the file's size. Called right after the loop.
void Rapporter(benchmark::State& state, const Depart& debut, const std::string& chemin);
// The same from the CPU and wall seconds of all the iterations, measured by
// the caller (a loop that prepares each iteration apart).
void Rapporter(benchmark::State& state, double cpu, double mur, const std::string& chemin);
// Empties the processor's caches of what the last iteration read: a buffer
// several times the size of the largest cache is written through.
void Vider_CachesProcesseur();
// The reference of a writer: the lines of `fichier` (read once) written one
// by one to `sortie` at each iteration; counter "lignes".
void Ecrire_Lignes(benchmark::State& state, const std::string& fichier, const std::string& sortie);

}  // namespace grande_base
