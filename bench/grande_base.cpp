/*
 * Generates a reproducible genealogical base for the benchmarks, caches it as a saved file and
 * hands out working copies, then measures loops against a plain read of the same file. A plan
 * computes each fact from record numbers alone, so the filling steps agree with one another
 * without sharing tables. The fill order matters: persons first, then unions, then events, which
 * read the unions back from the base, and last the name order and indexes. Filling, copying and
 * selecting work on the program's global base state, so one base is current at a time. Sizes and
 * the cache folder can be set through environment variables.
 */
#include "bench/grande_base.h"

#include <QApplication>

#include <fcntl.h>
#include <time.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

#include "base/base_file.h"
#include "bench/dossier_temporaire.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/rtf.h"
#include "platform/runtime.h"
#include "platform/settings.h"

namespace grande_base {
namespace {

// Bump when the generated base changes: the cached models of another
// version are not used.
constexpr const char* kVersion = "v2";
// Versioned apart from the large base, so that one can change without discarding the other's
// cached models. Both are filled by Remplir_Personnes, Remplir_Unions and Ranger, so a change to
// what those write calls for a bump of both.
constexpr const char* kVersionProfonde = "v1";

// Twenty roots, the modulus used by Nom; adding or removing one means changing the arithmetic
// there.
const char* const kRacines[] = {"Martin", "Lefèvre", "Dupont", "Gauthier", "Chevalier", "Ouvrard", "Le Gall",
                                "Bérenger", "Rousseau", "de la Tour", "Mercier", "Fabre", "Guérin", "Hébert",
                                "Vasseur", "Lemaître", "Périer", "Aubry", "Collin", "Marchand"};
// Men on even indexes, women on odd ones.
// The syllables of the other surnames: a first one, a middle one, an end.
const char* const kSyllabesDebut[] = {"Ba",  "Ber", "Cha", "Dau", "Du",   "Fon", "Gar", "Hu", "Jo",  "Lam",
                                      "Le",  "Mar", "Nou", "Pa",  "Ques", "Ri",  "Sau", "Tes", "Va", "Vil",
                                      "Bou", "Cor", "Gui", "Mo",  "Ro"};
const char* const kSyllabesMilieu[] = {"bel", "ca", "dou", "fa", "gal", "jo",  "la", "mi",  "ni",  "po",
                                       "que", "ra", "sé",  "ti", "van", "zé",  "chel", "gne", "dre", "lu"};
// The three lists hold 25, 20 and 10 entries, and 25 * 20 * 10 gives exactly the 5000 surnames of
// Nom_Syllabes. The empty ending is a real entry: it leaves a surname of two syllables.
const char* const kSyllabesFin[] = {"", "t", "rd", "ille", "ot", "in", "eau", "et", "ier", "son"};
const char* const kPrenoms[] = {"Jean", "Marie", "Pierre", "Jeanne", "François", "Anne", "Louis", "Catherine",
                                "Jacques", "Françoise", "Joseph", "Madeleine", "Antoine", "Marguerite", "Nicolas",
                                "Élisabeth", "Étienne", "Louise", "Michel", "Geneviève"};
const char* const kVilles[kGrandesVilles] = {
    "Lyon",      "Saint-Malo", "Besançon",  "Nîmes",       "Quimper",   "Évreux",   "Arles",     "Rodez",
    "Marseille", "Toulouse",   "Nantes",    "Strasbourg",  "Bordeaux",  "Lille",    "Rennes",    "Reims",
    "Le Havre",  "Dijon",      "Angers",    "Grenoble",    "Brest",     "Tours",    "Limoges",   "Amiens",
    "Metz",      "Perpignan",  "Orléans",   "Rouen",       "Caen",      "Nancy",    "Avignon",   "Poitiers",
    "Pau",       "La Rochelle", "Calais",   "Béziers",     "Colmar",    "Valence",  "Troyes",    "Chambéry"};
const char* const kDebuts[] = {"Saint-Martin", "Sainte-Colombe", "Villeneuve", "Montigny", "Fontaine",
                               "Beaumont",     "Châteauneuf",    "Bourg",      "Mont",     "Val",
                               "Roche",        "Le Mesnil",      "La Chapelle", "Neuville", "Bois",
                               "Pont",         "Champagne",      "Vaux",       "Clairefont", "Brévannes"};
const char* const kFins[] = {"sur-Loire", "en-Bresse", "le-Vieux",  "les-Bains", "sous-Bois", "d'Azergues", "la-Forêt",
                             "du-Lac",    "aux-Moines", "de-Vergy", "sur-Mer",   "le-Château", "en-Vexin",  "la-Côte",
                             "lès-Dijon", "des-Prés",  "sur-Orne", "le-Haut",   "la-Vallée", "aux-Bois"};
// 40 towns plus 20 beginnings, 20 endings and 20 numbered suffixes: 8040 places.
constexpr int32_t kLieux = kGrandesVilles + 20 * 20 * 20;
const char* const kMetiers[] = {"Cultivateur", "Tisserand", "Meunier",  "Forgeron",    "Journalier", "Notaire",
                                "Charpentier", "Boulanger", "Tonnelier", "Instituteur", "Couturière", "Marchand"};
// Adjacent literals are joined by the compiler, so this array has five entries, the count that
// Note draws from. A comma added between two joined pieces would shift the later phrases.
const char* const kPhrases[] = {
    "Acte retrouvé dans les registres paroissiaux, feuillet ", "Mention marginale illisible ; à vérifier aux "
    "archives départementales, cote ", "Le curé note la présence de nombreux témoins et parents venus des hameaux "
    "voisins, dont la famille ", "Inventaire après décès dressé par le notaire du bourg, mobilier estimé à ",
    "Propriétaire d'une maison avec jardin et d'un pré au lieu-dit les Granges, section "};

// A well-mixed number from a record number and a salt: the generated base
// is the same on every machine.
uint64_t Hache(uint64_t a, uint64_t b) {
  // Unsigned arithmetic wraps by definition, so overflow here gives the same result on each
  // machine. The shifts that follow bring the high bits down into the low ones, which counts
  // because Tirage keeps a remainder.
  uint64_t x = a * 0x9E3779B97F4A7C15ULL + b * 0xD1B54A32D192ED03ULL + 0x632BE59BD9B4E019ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}
// Draws a number from 0 to nombre - 1, nombre being above 0. There is no state: the same record
// and the same `sel` give the same draw again, which is how a death year computed for a person, a
// union and an event comes out identical. A new kind of draw needs a `sel` of its own, or it will
// follow the one it shares.
int32_t Tirage(int64_t n, int sel, int32_t nombre) {
  return static_cast<int32_t>(Hache(static_cast<uint64_t>(n), static_cast<uint64_t>(sel)) %
                              static_cast<uint64_t>(nombre));
}

}  // namespace

QApplication& Application() {
  // QApplication keeps a reference to argc and uses argv for as long as it exists, so both have to
  // be static rather than local.
  static int argc = 1;
  static char nom[] = "telvora_bench";
  static char* argv[] = {nom, nullptr};
  static QApplication* app = [] {
    // Set before the constructor runs, since Qt picks its platform plugin there. A value already
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

namespace {

// The static makes the folder once, at the first call; models being built and the benchmarks'
// copies all go under this one path.
std::string Dossier_Du_Run() {
  static const DossierTemporaire dossier("telvora-bench");
  return dossier.chemin;
}

// The first variable that is set and not empty decides, in this order; an empty one counts as
// unset. Without a home folder the cache goes to the system's temporary folder.
std::string Dossier_Cache() {
  if (const char* d = std::getenv("TELVORA_BENCH_CACHE"); d && *d) return d;
  if (const char* d = std::getenv("XDG_CACHE_HOME"); d && *d) return std::string(d) + "/telvora-bench";
  if (const char* d = std::getenv("HOME"); d && *d) return std::string(d) + "/.cache/telvora-bench";
  return (std::filesystem::temp_directory_path() / "telvora-bench-cache").string();
}

// Makes `chemin` the current base without opening it. The journal path, the settings folder and
// the record layer are switched along with it, so that nothing stays tied to the base chosen
// before.
void Choisir(const std::string& chemin) {
  CheminBase = chemin;
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  ::setenv("TELVORA_CONFIG_DIR", std::filesystem::path(chemin).parent_path().c_str(), 1);
  // Has to follow the setenv above, which names the folder of the new base as the settings folder.
  vb::ReloadSettingsStore();
  InstallRecordLayer(&Tv2RecordLayer());
}

// What the generator decides of the base of P persons, from the record
// numbers alone.
struct Plan {
  // Births spread over 380 years of record numbers, so 30 years correspond to 30 * P / 380
  // numbers: 7894 for 100,000 persons. UnionParents steps back by this distance to find parents.
  int32_t P, U, ecart;  // persons, unions, persons between two generations
  Noms noms = Noms::Racines;
  explicit Plan(int32_t personnes, int32_t unions)
      : P(personnes), U(unions), ecart(static_cast<int32_t>(int64_t{30} * personnes / 380)) {}
  // A delegating constructor cannot initialise other members, hence the assignment in the body.
  explicit Plan(int32_t personnes, Noms n = Noms::Racines) : Plan(personnes, Unions(personnes)) { noms = n; }
  virtual ~Plan() = default;

  // The qualification is needed: a plain Nom would find this member and recurse without end.
  std::string Nom(int32_t n) const { return noms == Noms::Syllabes ? Nom_Syllabes(n) : grande_base::Nom(n); }

  // The year rises with the record number, give or take 3 years, and is never below 1600. For
  // 100,000 persons, number 50,001 gets 1600 + 190, so 1787 to 1793. Neighbouring numbers can
  // therefore be out of birth order. It is virtual because deaths, unions and parents are all
  // derived from it, and the deep pedigree has its own scale.
  virtual int32_t Naissance(int32_t p) const {
    return std::max(1600, 1600 + static_cast<int32_t>(int64_t{p - 1} * 380 / P) + Tirage(p, 1, 7) - 3);
  }
  // 0 for the living.
  int32_t Deces(int32_t p) const {
    // Death comes 1 to 86 years after birth, and one falling after 1995 means still living. Born
    // in 1950 with a draw of 60 gives 2011, so 0.
    const int32_t d = Naissance(p) + 1 + Tirage(p, 2, 86);
    return d > 1995 ? 0 : d;
  }
  // Stops at 28, so that the day exists in each month. Mois draws with sel + 1, so a caller
  // passing 3 to both uses up 3 and 4; the next free value is two further on.
  int32_t Jour(int32_t p, int sel) const { return 1 + Tirage(p, sel, 28); }
  int32_t Mois(int32_t p, int sel) const { return 1 + Tirage(p, sel + 1, 12); }
  // Spreads the U unions over the P / 2 pairs of a man and the woman after him. With 100 persons
  // there are 40 unions for 50 pairs: union 4 takes man 7 and union 5 takes man 11, so man 9 stays
  // single. As U is at most P / 2, no man is given two unions.
  virtual int32_t Epoux(int32_t m) const { return static_cast<int32_t>(2 * (int64_t{m - 1} * (P / 2) / U) + 1); }
  int32_t Epouse(int32_t m) const { return Epoux(m) + 1 <= P ? Epoux(m) + 1 : 0; }
  // Counted from the birth of the younger spouse, so both are at least 20 at the start.
  int32_t DebutUnion(int32_t m) const {
    return std::max(Naissance(Epoux(m)), Epouse(m) ? Naissance(Epouse(m)) : 0) + 20 + Tirage(m, 9, 8);
  }
  // The first death of the spouses, 0 while both live.
  int32_t FinUnion(int32_t m) const {
    // 0 means living, not early, so it cannot go through a plain minimum. With a = 0 and b = 1850
    // the result is 1850; with a = 1840 and b = 0 it stays 1840.
    int32_t a = Deces(Epoux(m)), b = Epouse(m) ? Deces(Epouse(m)) : 0;
    if (a == 0 || (b != 0 && b < a)) a = b;
    return a;
  }
  // The union of the parents of n, 0 when they are unknown.
  virtual int32_t UnionParents(int32_t n) const {
    // The first numbers have nobody a generation before them, and one person in twelve is left
    // without known parents on purpose.
    if (n <= ecart + 2 || Tirage(n, 7, 12) == 0) return 0;
    // The inverse of Epoux, applied one generation back, plus a draw of 0 to 2 that scatters
    // siblings. For person 50,000 of 100,000: (50,000 - 7894 - 1) / 2 is pair 21,052, times 40,000
    // / 50,000 is 16,841, so union 16,841 to 16,843, whose husbands are born about 30 years
    // earlier.
    const int32_t m = static_cast<int32_t>(int64_t{(n - ecart - 1) / 2} * U / (P / 2)) + Tirage(n, 8, 3);
    // The estimate can miss, so a union out of range, without a wife, or with a parent less than
    // 16 years older is refused. Callers rely on this: for a result other than 0, both Epoux and
    // Epouse are valid record numbers.
    if (m < 1 || m > U || Epouse(m) == 0 || Naissance(Epouse(m)) > Naissance(n) - 16 ||
        Naissance(Epoux(m)) > Naissance(n) - 16)
      return 0;
    return m;
  }
  // The place of a piece of data named by a key: three in ten in a large town.
  static int32_t Lieu(int64_t cle) {
    // Gives a place number, to be turned into a name by the free function Lieu. The 30 in 100
    // shared by 40 towns make each of them about 0.75% of the draws, against about 0.009% for each
    // of the other 8000 places.
    return Tirage(cle, 11, 100) < 30 ? Tirage(cle, 12, kGrandesVilles)
                                     : kGrandesVilles + Tirage(cle, 13, kLieux - kGrandesVilles);
  }
  // Keys are spaced by 8 so that the three kinds never share one: person 5 uses 41 for birth and
  // 42 for death, union 5 uses 43.
  static int32_t LieuNaissance(int32_t p) { return Lieu(int64_t{p} * 8 + 1); }
  static int32_t LieuDeces(int32_t p) { return Lieu(int64_t{p} * 8 + 2); }
  static int32_t LieuUnion(int32_t m) { return Lieu(int64_t{m} * 8 + 3); }
};

// The deep pedigree: generations of kParGeneration persons, each pair
// (man, woman) of a generation a union, every person of generation 2 on the
// child of a union of the generation before, one in two of them of a union
// close to its own pair (so that spouses are often cousins), the others of
// any union; then the small family, 4 persons a generation, whose two
// couples are each time a son of one couple with a daughter of the other.
struct PlanProfond : Plan {
  static constexpr int32_t G = profonde::kGenerations;
  const int32_t N = profonde::ParGeneration();
  const int32_t M = G * N, UM = G * N / 2;  // persons and unions of the main family
  // The base class is built before N, M and UM have their values, so the counts are worked out
  // again from the namespace's functions. Each generation adds N / 2 unions of the main family and
  // 2 of the small one.
  PlanProfond() : Plan(profonde::Personnes(), G * profonde::ParGeneration() / 2 + 2 * G) {}

  // Counts generations from 0, unlike profonde::Personne and Petite_Famille, which count from 1.
  // Numbers above M belong to the small family, stored after the whole main family.
  int32_t Generation(int32_t p) const { return p <= M ? (p - 1) / N : (p - M - 1) / 4; }
  // Generations are 25 years apart and the shift is at most 3 either way, so a parent is at least
  // 19 years older than a child. This is why UnionParents below needs no age check.
  int32_t Naissance(int32_t p) const override { return 1360 + 25 * Generation(p) + Tirage(p, 1, 7) - 3; }
  // In the main family union m is simply pair m. In the small one k counts couples, two a
  // generation: k = 0 gives man M + 1, k = 1 man M + 3, k = 2 man M + 5 of the next generation.
  int32_t Epoux(int32_t m) const override {
    if (m <= UM) return 2 * (m - 1) + 1;
    const int32_t k = m - UM - 1;
    return M + 4 * (k / 2) + 2 * (k % 2) + 1;
  }
  int32_t UnionParents(int32_t n) const override {
    const int32_t g = Generation(n);
    if (g == 0) return 0;
    if (n > M) {
      // Man of couple A and woman of couple B from union A; the others from B.
      const int32_t r = (n - M - 1) % 4;
      // The remainder r runs over man A, woman A, man B, woman B. In the generation before, + 1 is
      // the union of couple A and + 2 that of couple B.
      return UM + 2 * (g - 1) + (r == 0 || r == 3 ? 1 : 2);
    }
    const int32_t paire = ((n - 1) % N) / 2, paires = N / 2;
    // In the close case the man of pair k comes from pair k of the generation before and the woman
    // from pair k + 1, wrapping round at the end. The woman of pair k and the man of pair k + 1
    // can thus be siblings, and their children spouses in the next generation.
    const int32_t u = Tirage(n, 30, 2) == 0 ? (paire + (n % 2 == 1 ? 0 : 1)) % paires : Tirage(n, 8, paires);
    // Both g and u start from 0 and unions from 1. With 4000 persons a generation, man 4003 is in
    // generation 1, pair 1; in the close case that gives union 2, of persons 3 and 4.
    return (g - 1) * paires + u + 1;
  }
};

// Spaces separate the marked words of a text, so a name or place of several words is joined with
// dots to stay one word: "Le Gall" becomes "Le.Gall".
std::string Sans_Blancs(std::string s) {
  std::replace(s.begin(), s.end(), ' ', '.');
  return s;
}

// A note of 200 to 400 characters, different from one record to the next.
std::string Note(int64_t n) {
  const size_t longueur = 200 + static_cast<size_t>(Tirage(n, 20, 201));
  std::string note;
  for (int i = 0; note.size() < longueur; ++i)
    note += std::string(kPhrases[Tirage(n, 21 + i, 5)]) + std::to_string(1 + Tirage(n, 40 + i, 8999)) + ". ";
  note.resize(longueur);
  while (!note.empty() && note.back() == ' ') note.pop_back();
  return note + ".";
}

std::string Date_JourMois(int32_t jour, int32_t mois) { return std::to_string(jour) + "/" + std::to_string(mois); }


// The role codes, each stored once; the pairs of the persons' event lists
// point at them.
struct Roles {
  // Positions are those of the base being filled, so an object of this type must not outlive it or
  // serve a second one.
  std::map<std::string, int32_t> positions;
  int32_t operator()(const std::string& code) {
    auto it = positions.find(code);
    if (it != positions.end()) return it->second;
    // Read before the append, while the end of the base is still the place just before the new
    // code.
    const int32_t p = FinBase + 1;
    Personne::Ajouter_CodeRole(code);
    return positions[code] = p;
  }
};

// Expects a new, empty base: the counter is raised once for each person and must stay equal to n,
// the number the fields are written under.
void Remplir_Personnes(const Plan& plan) {
  const int32_t P = plan.P;
  for (int32_t n = 1; n <= P; ++n) {
    ++NumeroMaxPersonne;
    const bool homme = n % 2 == 1;
    Ecrire_Sexe(n, homme ? "H" : "F");
    if (const int32_t m = plan.UnionParents(n); m != 0) {
      Ecrire_Pere(n, plan.Epoux(m));
      Ecrire_Mere(n, plan.Epouse(m));
    }
    const int32_t naissance = plan.Naissance(n), deces = plan.Deces(n);
    Ecrire_AnneeNaissance(n, std::to_string(naissance));
    if (deces) Ecrire_AnneeDeces(n, std::to_string(deces));
    const std::string nom = plan.Nom(n), prenom = Prenom(n);
    // Five fields separated by semicolons; the last stays empty for the living, but its separator
    // is written. The second first name is taken at n + 6, which keeps the parity and therefore
    // the sex: person 1 is Antoine, Michel.
    Ecrire_Identite(n, nom + ";" + prenom + ";" + Prenom(n + 6) + ";" +
                           Date_JourMois(plan.Jour(n, 3), plan.Mois(n, 3)) + ";" +
                           (deces ? Date_JourMois(plan.Jour(n, 5), plan.Mois(n, 5)) : ""));
    std::string texte = "|" + Sans_Blancs(nom) + " ¶" + Sans_Blancs(prenom) + " $" +
                        Sans_Blancs(Lieu(Plan::LieuNaissance(n)));
    if (deces) texte += " ~" + Sans_Blancs(Lieu(Plan::LieuDeces(n)));
    if (Tirage(n, 14, 10) < 8) texte += "\r\nOCCU \\" + Coder_Cle(kMetiers[Tirage(n, 15, 12)]);
    const std::string note = Note(n);
    // Numbers ending in 7 are odd, so the RTF notes all belong to men.
    texte += "\r\n" + (n % 10 == 7 ? rtf::Write(rtf::FromPlainText(note)) : note);
    Ecrire_TextePersonne(n, texte);
  }
  NbPersonnesTriees = P;
}

// Needs the persons written first. Parents are asked of the plan again rather than read back,
// which gives the same answers as in Remplir_Personnes.
void Remplir_Unions(const Plan& plan) {
  const int32_t P = plan.P, U = plan.U;
  // Lists are gathered in memory and written once for each person at the end. Index 0 is left
  // unused, since records count from 1.
  std::vector<std::string> unions(static_cast<size_t>(P) + 1), enfants(static_cast<size_t>(P) + 1);
  for (int32_t m = 1; m <= U; ++m) {
    ++NumeroMaxMariage;
    const int32_t h = plan.Epoux(m), f = plan.Epouse(m);
    Ecrire_Epoux(m, h);
    Ecrire_Epouse(m, f);
    Ecrire_AnneeDebutMariage(m, std::to_string(plan.DebutUnion(m)));
    if (const int32_t fin = plan.FinUnion(m); fin != 0) Ecrire_AnneeFinMariage(m, std::to_string(fin));
    std::string texte = Date_JourMois(plan.Jour(m, 16), plan.Mois(m, 16)) + " @" +
                        Sans_Blancs(Lieu(Plan::LieuUnion(m)));
    // The offset keeps a union's note different from that of the person with the same number, as
    // long as there are fewer than ten million persons.
    if (m % 3 == 0) texte += "\r\n" + Note(int64_t{m} + 10000000);
    Ecrire_TexteMariage(m, texte);
    unions[static_cast<size_t>(h)] += Coder_NumeroListe(m);
    if (f) unions[static_cast<size_t>(f)] += Coder_NumeroListe(m);
  }
  // The children by birth year, as the lists keep them.
  std::vector<std::vector<int32_t>> parUnion(static_cast<size_t>(U) + 1);
  for (int32_t n = 1; n <= P; ++n)
    if (const int32_t m = plan.UnionParents(n); m != 0) parUnion[static_cast<size_t>(m)].push_back(n);
  for (int32_t m = 1; m <= U; ++m) {
    auto& v = parUnion[static_cast<size_t>(m)];
    // Birth years do not strictly follow the numbers, hence the sort; being stable, it keeps
    // children of the same year in record order.
    std::stable_sort(v.begin(), v.end(), [&](int32_t a, int32_t b) { return plan.Naissance(a) < plan.Naissance(b); });
    for (int32_t c : v) {
      // Neither index can be 0 here, as UnionParents returns only unions with both spouses. Each
      // person has at most one union in both plans, so what is appended for a union is the
      // parent's whole list, already in birth order.
      enfants[static_cast<size_t>(plan.Epoux(m))] += Coder_NumeroListe(c);
      enfants[static_cast<size_t>(plan.Epouse(m))] += Coder_NumeroListe(c);
    }
  }
  for (int32_t n = 1; n <= P; ++n) {
    // Through the record layer, so that either edition's base can be filled.
    if (!unions[static_cast<size_t>(n)].empty()) Ecrire_UnionsPersonne(n, unions[static_cast<size_t>(n)]);
    if (!enfants[static_cast<size_t>(n)].empty()) Ecrire_EnfantsPersonne(n, enfants[static_cast<size_t>(n)]);
  }
}

// The events, their kinds interleaved over the numbers as a user enters
// them: 8 births, 4 deaths, 4 marriages, 2 christenings, a burial and a
// census in every 20.
void Remplir_Evenements(const Plan& plan) {
  const int32_t P = plan.P, U = plan.U, E = Evenements(P);
  enum Sorte { kBirt, kDeat, kMarr, kChr, kBuri, kCens };
  static constexpr Sorte kMotif[20] = {kBirt, kDeat, kBirt, kMarr, kBirt, kChr,  kDeat, kBirt, kMarr, kBuri,
                                       kBirt, kDeat, kBirt, kMarr, kBirt, kChr,  kDeat, kBirt, kMarr, kCens};
  static constexpr const char* kTypes[] = {"BIRT", "DEAT", "MARR", "CHR", "BURI", "CENS"};
  std::array<int32_t, 6> total{}, rang{};
  // The totals are needed before the first event, because Parmi spreads each kind over the records
  // in proportion to them.
  for (int32_t e = 1; e <= E; ++e) ++total[kMotif[(e - 1) % 20]];
  std::vector<int32_t> morts;
  for (int32_t p = 1; p <= P; ++p)
    if (plan.Deces(p)) morts.push_back(p);
  const int32_t nMorts = static_cast<int32_t>(morts.size());

  Roles roles;
  std::vector<std::string> listes(static_cast<size_t>(P) + 1);  // pairs of each person
  std::vector<int32_t> jours(static_cast<size_t>(E) + 1);
  for (int32_t e = 1; e <= E; ++e) {
    const Sorte sorte = kMotif[(e - 1) % 20];
    const int32_t k = rang[sorte]++;
    // Places event k of its kind evenly along `nombre` records, which must not be 0. With 100,000
    // persons there are 60,000 births, and k = 30,000 gives 50,000, so person 50,001. The shift
    // makes christenings, censuses and burials start from other records than births and deaths.
    const auto Parmi = [&](int32_t nombre, int32_t decalage) {
      return static_cast<int32_t>((int64_t{k} * nombre / total[sorte] + decalage) % nombre);
    };
    std::vector<std::pair<int32_t, const char*>> participants;
    int32_t annee = 0, mois = 1, jour = 1, lieu = 0;
    std::string libelle;
    const auto Parents = [&](int32_t p) {
      if (const int32_t m = plan.UnionParents(p); m != 0) {
        participants.emplace_back(plan.Epoux(m), "FATH");
        participants.emplace_back(plan.Epouse(m), "MOTH");
      }
    };
    if (sorte == kBirt || sorte == kChr || sorte == kCens) {
      const int32_t p = 1 + Parmi(P, sorte == kBirt ? 0 : sorte == kChr ? 1 : 3);
      annee = plan.Naissance(p) + (sorte == kCens ? 10 + Tirage(e, 17, 30) : 0);
      jour = plan.Jour(p, 3) + (sorte == kChr ? 1 : 0);
      mois = plan.Mois(p, 3);
      lieu = sorte == kCens ? Plan::Lieu(e) : Plan::LieuNaissance(p);
      libelle = plan.Nom(p) + " " + Prenom(p);
      participants.emplace_back(p, sorte == kCens ? "MAIN" : "CHIL");
      if (sorte != kCens) Parents(p);
      if (sorte == kChr) {
        // 1 + 2 * draw is odd, so a man, and 2 + 2 * draw is even, so a woman; both stay within P.
        participants.emplace_back(1 + 2 * Tirage(e, 18, P / 2), "GODF");
        participants.emplace_back(2 + 2 * Tirage(e, 19, P / 2), "GODM");
      }
    } else if (sorte == kDeat || sorte == kBuri) {
      const int32_t p = morts[static_cast<size_t>(Parmi(nMorts, sorte == kDeat ? 0 : 2))];
      annee = plan.Deces(p);
      jour = plan.Jour(p, 5) + (sorte == kBuri ? 2 : 0);
      mois = plan.Mois(p, 5);
      lieu = Plan::LieuDeces(p);
      libelle = plan.Nom(p) + " " + Prenom(p);
      participants.emplace_back(p, "DEAD");
      // The surviving spouse of the first union.
      const int32_t m = Union_Personne(p, 1);
      // Only a death names the spouse, not a burial. A man leaves a WIDW, a woman a WIDR. A spouse
      // who died in the same year or earlier is left out.
      if (m != 0 && sorte == kDeat) {
        const int32_t conjoint = p % 2 ? plan.Epouse(m) : plan.Epoux(m);
        if (conjoint != 0 && (plan.Deces(conjoint) == 0 || plan.Deces(conjoint) > annee))
          participants.emplace_back(conjoint, p % 2 ? "WIDW" : "WIDR");
      }
    } else {
      const int32_t m = 1 + Parmi(U, 0);
      annee = plan.DebutUnion(m);
      jour = plan.Jour(m, 16);
      mois = plan.Mois(m, 16);
      lieu = Plan::LieuUnion(m);
      libelle = plan.Nom(plan.Epoux(m)) + "/" + plan.Nom(plan.Epouse(m));
      participants.emplace_back(plan.Epoux(m), "HUSB");
      if (plan.Epouse(m)) participants.emplace_back(plan.Epouse(m), "WIFE");
      if (Tirage(e, 22, 4) == 0) participants.emplace_back(1 + Tirage(e, 23, P), "WITN");
    }
    // A christening is dated a day after the birth and a burial two days after the death, which
    // can go past 28: a death on the 27th gives 29, brought back to 28.
    jour = std::min(jour, 28);
    // One event in 25 of the less certain kinds has no date (its date key 0).
    const bool sansDate = (sorte == kChr || sorte == kCens || sorte == kMarr) && Tirage(e, 24, 25) == 0;
    const int32_t j = sansDate ? kJourSansEntete : vb::DayNumber(annee, mois, jour);
    // Kept for the two sorts below, which compare dates without decoding the event headers again.
    jours[static_cast<size_t>(e)] = j;

    // Place, label and type, separated by null bytes and closed by "#". The '\0' is added as a
    // character: inside a string literal it would end the text there.
    const int32_t texte = Ajouter_Base(Lieu(lieu) + '\0' + libelle + '\0' + kTypes[sorte] + "#");
    // Position 0 stands for no comment. The kinds repeat every 20 events, so multiples of 5 always
    // fall on births, burials and censuses, and no other kind gets a comment.
    const int32_t commentaire = e % 5 == 0 ? Ajouter_Base(Note(int64_t{e} + 20000000) + "#") : 0;
    std::string liens;
    for (const auto& [p, role] : participants) {
      liens += Coder_NumeroListe(p);
      // Eight bytes a pair: the event number, then the position of the role code, 4 bytes each.
      // The sort below cuts the list on this size.
      listes[static_cast<size_t>(p)] += Coder_Long(e) + Coder_Long(roles(role));
    }
    // A number 0 closes the list of participants.
    const int32_t positionLiens = Ajouter_Base(liens + Coder_NumeroListe(0));
    ++NumeroMaxEvenement;
    // Written last, since it holds the positions returned by the appends above.
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(j, commentaire, positionLiens, 0, texte));
  }
  NombreEvenements = E;

  // Each person's events by date, equal dates in the order of their numbers.
  for (int32_t p = 1; p <= P; ++p) {
    std::string& l = listes[static_cast<size_t>(p)];
    if (l.empty()) continue;
    std::vector<std::string> paires;
    for (size_t i = 0; i < l.size(); i += 8) paires.push_back(l.substr(i, 8));
    // The first 4 bytes of a pair are the event number, which leads to its date. Pairs were added
    // by rising event number, so the stable sort keeps that order within a day.
    std::stable_sort(paires.begin(), paires.end(), [&](const std::string& a, const std::string& b) {
      return jours[static_cast<size_t>(Decoder_Long(a.substr(0, 4)))] <
             jours[static_cast<size_t>(Decoder_Long(b.substr(0, 4)))];
    });
    Personne::Ecrire_EvenementsPersonne(p, std::accumulate(paires.begin(), paires.end(), std::string()));
  }
  // The date order.
  std::vector<int32_t> ordre(static_cast<size_t>(E));
  std::iota(ordre.begin(), ordre.end(), 1);
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](int32_t a, int32_t b) { return jours[static_cast<size_t>(a)] < jours[static_cast<size_t>(b)]; });
  TriEvenements.clear();
  TriEvenements.reserve(static_cast<size_t>(E) * 4);
  for (int32_t e : ordre) TriEvenements += Coder_Long(e);
  TriEvenementsModifie = "1";
}

// The person order by name, and the indexes of surnames and birth places.
void Ranger(const Plan& plan) {
  // Starts from record order, which Trier_Personnes then rearranges in place. The persons must be
  // written already.
  std::string liste = Ordre_Numeros(plan.P);
  Trier_Personnes(liste);
  TriPersonnes = liste;
  TriPersonnesModifie = "1";
  // The markers are those Remplir_Personnes puts before the surname and the birth place in each
  // person's text; changing one there means changing it here.
  for (auto [n, marqueur, code] : {std::tuple<int16_t, const char*, const char*>{1, "|", "BIRN"}, {3, "$", "BIRT"}}) {
    std::string c = code;
    // FinBase is read again for each index, as the base may have grown while the first was built.
    Ecrire_Indice(n, marqueur, c, FinBase + kTailleFicheIndice + 1);
    Construire_Index(marqueur);
  }
}

}  // namespace

// 7919 shares no factor with 5000, so any 5000 consecutive persons have 5000 different surnames.
// Person 1 gives k = 2919: root 19, then root 145 % 20 = 5, then 2919 / 400 = 7, hence
// "Marchand-Ouvrard 7". Below 20 the name is a single root, and below 400 it has no number.
std::string Nom(int32_t n) {
  const int32_t k = static_cast<int32_t>((static_cast<int64_t>(n) * 7919) % 5000);
  return std::string(kRacines[k % 20]) + (k < 20 ? "" : "-" + std::string(kRacines[(k / 20) % 20])) +
         (k < 400 ? "" : " " + std::to_string(k / 400));
}

// The same spread as Nom, with k split over the three syllable lists. Person 1 gives k = 2919: 19
// is "Vil", 116 % 20 = 16 is "chel", 2919 / 500 = 5 is "in", hence "Vilchelin".
std::string Nom_Syllabes(int32_t n) {
  const int32_t k = static_cast<int32_t>((static_cast<int64_t>(n) * 7919) % 5000);
  return std::string(kSyllabesDebut[k % 25]) + kSyllabesMilieu[(k / 25) % 20] + kSyllabesFin[k / 500];
}

// 31 * n + 1 is even for odd n, which lands on a man's name, and odd for even n. Person 1 gives 32
// % 20 = 12, Antoine.
std::string Prenom(int32_t n) { return kPrenoms[(static_cast<int64_t>(n) * 31 + 1) % 20]; }

int32_t Unions(int32_t personnes) { return static_cast<int32_t>(int64_t{personnes} * 2 / 5); }
int32_t Evenements(int32_t personnes) { return static_cast<int32_t>(int64_t{personnes} * 3 / 2); }
int32_t NombreLieux() { return kLieux; }

// Expects k from 0 to NombreLieux() - 1 and does not check it. Place 40 is "Saint-Martin-sur-Loire
// (01)" and place 8039 is "Brévannes-aux-Bois (20)".
std::string Lieu(int32_t k) {
  if (k < kGrandesVilles) return kVilles[k];
  k -= kGrandesVilles;
  char departement[16];
  std::snprintf(departement, sizeof departement, " (%02d)", 1 + k / 400);
  return std::string(kDebuts[k % 20]) + "-" + kFins[(k / 20) % 20] + departement;
}

void Remplir(int32_t personnes, Noms noms) {
  const Plan plan(personnes, noms);
  Remplir_Personnes(plan);
  Remplir_Unions(plan);
  Remplir_Evenements(plan);
  Ranger(plan);
}

void Remplir_PersonnesUnions(int32_t personnes) {
  const Plan plan(personnes);
  Remplir_Personnes(plan);
  Remplir_Unions(plan);
}

namespace {

// The saved base `nom` of the cache, built once by `remplir` in a new base.
std::string Modele_En_Cache(const std::string& nom, const std::function<void()>& remplir) {
  const std::string cache = Dossier_Cache();
  const std::string chemin = cache + "/" + nom + ".tv2";
  // A model is recognised by its file name alone; its content is not compared. The version and the
  // size in the name are what keep unlike models apart.
  if (!std::filesystem::exists(chemin)) {
    // Built in a folder of its own, then moved in whole: a run that stops
    // half-way, or another run building the same base, leaves no half base.
    const std::string dossier = Dossier_Du_Run() + "/modele-" + nom;
    std::filesystem::create_directories(dossier);
    // Building leaves CheminBase and the settings on this temporary folder, while a model found in
    // the cache leaves them alone. Callers that go on to use a base choose it afterwards, as
    // Copier does.
    Choisir(dossier + "/Grande.tv2");
    Nouvelle_Base();
    remplir();
    // Closed before the copy below, which takes the file as it is on disk.
    Fermer_Base();
    std::filesystem::create_directories(cache);
    // The run's folder and the cache may be on different file systems, where a rename cannot work.
    // The copy therefore goes beside its final name first, and the rename stays within one folder.
    const std::string provisoire = vb::PathBeside(chemin);
    std::filesystem::copy_file(CheminBase, provisoire);
    vb::RenameOver(provisoire, chemin);
  }
  return chemin;
}

std::string Copier(const std::string& modele, const std::string& dossier, const std::string& nom) {
  // Clears an earlier copy of the same name with its settings and journal, so each call starts
  // from the unchanged model.
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  const std::string chemin = dossier + "/" + nom + ".tv2";
  std::filesystem::copy_file(modele, chemin);
  Choisir(chemin);
  return chemin;
}

}  // namespace

const std::string& Modele(int32_t personnes, Noms noms) {
  static std::map<std::pair<int32_t, Noms>, std::string> modeles;
  auto it = modeles.find({personnes, noms});
  if (it != modeles.end()) return it->second;
  const std::string sorte = noms == Noms::Syllabes ? "-syllabes" : "";
  // Since C++17 the right side of an assignment is evaluated first, so a build that throws leaves
  // no empty entry in the map. References into a std::map stay valid when others are added, so the
  // returned one can be kept.
  return modeles[{personnes, noms}] =
             Modele_En_Cache("Grande-" + std::string(kVersion) + sorte + "-" + std::to_string(personnes),
                             [personnes, noms] { Remplir(personnes, noms); });
}

std::string Copie(int32_t personnes, const std::string& nom, Noms noms) {
  // The kind of surnames is not part of the folder name: two copies with the same `nom` and size
  // but different surnames replace each other.
  return Copier(Modele(personnes, noms), Dossier_Du_Run() + "/" + nom + "-" + std::to_string(personnes), nom);
}

namespace {

std::vector<int64_t> Tailles_Demandees(std::vector<int64_t> defaut) {
  std::vector<int64_t> tailles;
  if (const char* liste = std::getenv("TELVORA_BENCH_PERSONNES"))
    for (const char* p = liste; *p != '\0'; p += *p == ',' ? 1 : 0) {
      char* fin = nullptr;
      const long long t = std::strtoll(p, &fin, 10);
      // No number could be read, so the rest of the list is dropped: "10000,x,50000" gives 10000
      // alone. Without this stop the loop would stay on the same character.
      if (fin == p) break;
      if (t > 0) tailles.push_back(t);
      p = fin;
    }
  // Zero and negative sizes were skipped above, so a list of nothing else also falls back on the
  // default. The result is never empty, which Taille_Unique relies on when it takes the first.
  return tailles.empty() ? defaut : tailles;
}

}  // namespace

void Tailles(benchmark::internal::Benchmark* b) {
  for (int64_t t : Tailles_Demandees({10000, 100000})) b->Arg(t);
}

void Taille(benchmark::internal::Benchmark* b) {
  for (int64_t t : Tailles_Demandees({100000})) b->Arg(t);
}

int32_t Taille_Unique() { return static_cast<int32_t>(Tailles_Demandees({100000}).front()); }

namespace profonde {

// Read from the environment once and then fixed for the run, since record numbers, the plan and
// the model's name all depend on it. The size asked for is divided by 25 and rounded down to an
// even count, at least 2: 1030 persons give 41, then 40. The small family comes on top of it.
int32_t ParGeneration() {
  static const int32_t n = [] {
    int64_t personnes = 100000;
    if (const char* t = std::getenv("TELVORA_BENCH_PROFONDE"); t && *t) personnes = std::strtoll(t, nullptr, 10);
    // An even count, so that every pair is a union.
    return static_cast<int32_t>(std::max<int64_t>(2, personnes / kGenerations / 2 * 2));
  }();
  return n;
}
int32_t Personnes() { return kGenerations * ParGeneration() + 4 * kGenerations; }

int32_t Personne(int32_t generation, int32_t rang) {
  // The rank of a generation of 4000 persons, moved to the same place in
  // one of another size: its pair scaled, its sex kept.
  const int32_t paire = static_cast<int32_t>(int64_t{(rang - 1) / 2} * (ParGeneration() / 2) / (kParGeneration / 2));
  return (generation - 1) * ParGeneration() + 2 * paire + (rang - 1) % 2 + 1;
}
int32_t Petite_Famille(int32_t generation, int32_t rang) {
  return kGenerations * ParGeneration() + 4 * (generation - 1) + rang;
}

void Remplir() {
  const PlanProfond plan;
  Remplir_Personnes(plan);
  Remplir_Unions(plan);
  Ranger(plan);
}

// The name carries the real count of persons, not the one asked for, so requests that round to the
// same size share a model.
const std::string& Modele() {
  // The model of the usual size keeps its name of before.
  static const std::string chemin = Modele_En_Cache(
      "Profonde-" + std::string(kVersionProfonde) +
          (ParGeneration() == kParGeneration ? std::string() : "-" + std::to_string(Personnes())),
      [] { Remplir(); });
  return chemin;
}

std::string Copie(const std::string& nom) { return Copier(Modele(), Dossier_Du_Run() + "/" + nom + "-profonde", nom); }

}  // namespace profonde

std::string Ordre_Numeros(int32_t personnes) {
  std::string liste;
  liste.reserve(static_cast<size_t>(personnes) * 4);
  for (int32_t n = 1; n <= personnes; ++n) liste += Coder_NumeroListe(n);
  return liste;
}

// Compares the bytes of surname and first name, then the record number for equal names. It uses
// Nom, so it describes a base filled with Noms::Racines.
std::string Ordre_Noms(int32_t personnes) {
  std::vector<std::pair<std::string, int32_t>> cles;
  for (int32_t n = 1; n <= personnes; ++n) cles.emplace_back(Nom(n) + " " + Prenom(n), n);
  std::stable_sort(cles.begin(), cles.end());
  std::string liste;
  for (const auto& c : cles) liste += Coder_NumeroListe(c.second);
  return liste;
}

namespace {
// Counts the calling thread alone: work handed to other threads shows in the wall time but not
// here.
double Cpu() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

Depart Maintenant() { return {Horloge::now(), Cpu()}; }

// Five passes, of which the best is kept: the first may have to fetch the file from disk, while
// later ones usually find it in the system's cache. CPU and wall minimums are taken apart and can
// come from different passes.
Duree Lecture_Sequentielle(const std::string& chemin) {
  Duree meilleure{1e9, 1e9};
  std::vector<char> morceau(6000);
  for (int essai = 0; essai < 5; ++essai) {
    const Depart debut = Maintenant();
    int fd = ::open(vb::OsPath(chemin).c_str(), O_RDONLY);
    int64_t somme = 0;
    for (off_t p = 0;; p += 6000) {
      ssize_t r = ::pread(fd, morceau.data(), morceau.size(), p);
      if (r <= 0) break;
      // One byte of each piece is used, and the sum is passed to DoNotOptimize, so that the
      // reading cannot be dropped as useless.
      somme += morceau[0];
    }
    ::close(fd);
    benchmark::DoNotOptimize(somme);
    meilleure.cpu = std::min(meilleure.cpu, Cpu() - debut.cpu);
    meilleure.mur = std::min(meilleure.mur, std::chrono::duration<double>(Horloge::now() - debut.mur).count());
  }
  return meilleure;
}

void Rapporter(benchmark::State& state, const Depart& debut, const std::string& chemin) {
  // Both clocks are read before anything else, so the reference reads made by the other Rapporter
  // are not charged to the loop.
  const double mur = std::chrono::duration<double>(Horloge::now() - debut.mur).count(), cpu = Cpu() - debut.cpu;
  Rapporter(state, cpu, mur, chemin);
}

void Rapporter(benchmark::State& state, double cpu, double mur, const std::string& chemin) {
  // A benchmark that was skipped has no iterations, and the ratios below would divide by zero.
  if (state.iterations() == 0) return;
  const double n = static_cast<double>(state.iterations());
  const Duree reference = Lecture_Sequentielle(chemin);
  // Time for one iteration over the time of one read: 2 s of CPU for 4 iterations against a read
  // of 0.05 s gives 10.
  state.counters["x_lecture"] = cpu / n / reference.cpu;
  state.counters["x_lecture_mur"] = mur / n / reference.mur;
  state.counters["lecture_ms"] = reference.cpu * 1000;
  state.counters["Mo"] = static_cast<double>(vb::FileLen(chemin)) / 1e6;
}

void Vider_CachesProcesseur() {
  // 256 MiB, allocated once at the first call and kept, so that later calls pay for the sweep
  // alone.
  static std::vector<char> balai(size_t{256} << 20);
  // One write every 64 bytes, the usual size of a cache line, touches each line without going
  // through each byte. ClobberMemory then keeps the compiler from removing writes nobody reads.
  for (size_t i = 0; i < balai.size(); i += 64) balai[i] = static_cast<char>(balai[i] + 1);
  benchmark::ClobberMemory();
}

void Ecrire_Lignes(benchmark::State& state, const std::string& fichier, const std::string& sortie) {
  std::vector<std::string> lignes;
  {
    // The inner block closes the reader before the loop starts, so reading is neither timed nor in
    // the way if both paths name the same file.
    vb::LineReader lecteur(fichier);
    for (std::string l; lecteur.ReadLine(l);) lignes.push_back(l);
  }
  for (auto _ : state) {
    vb::TextWriter w;
    // Opening and closing are inside the timed loop, so the reference covers a whole file written,
    // not just its lines.
    w.Open(sortie);
    for (const std::string& l : lignes) w.Print(l);
    w.Close();
  }
  state.counters["lignes"] = static_cast<double>(lignes.size());
}

}  // namespace grande_base
