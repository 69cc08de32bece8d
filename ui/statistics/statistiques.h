// The counts of the statistics window, made once when it loads: over the
// persons of EnsembleVisu (the whole base in the sorted order when it is
// empty), visited in 100 interleaved passes so that a stopped count still
// covers the whole order, every tally of each person. No window here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace statistiques {

// A table by decade number, −1 to 210; only 1 to 209 are ever counted.
class ParDecennie {
 public:
  int32_t& operator()(int d) { return v_[static_cast<size_t>(d + 1)]; }
  int32_t operator()(int d) const { return v_[static_cast<size_t>(d + 1)]; }

 private:
  std::array<int32_t, 212> v_{};
};
// Counts 0 to 200, and months 1 to 12.
using ParNombre = std::array<int32_t, 201>;
using ParMois = std::array<int32_t, 13>;

struct StatistiquesBase {
  int32_t NombreHommes = 0, NombreFemmes = 0, NombreAutres = 0;
  int32_t DeuxParents = 0, PereSeul = 0, MereSeule = 0, SansParent = 0;
  ParNombre UnionsHommes{}, UnionsFemmes{}, EnfantsHommes{}, EnfantsFemmes{};
  ParDecennie Naissances, NaissancesHommes, NaissancesFemmes;
  ParDecennie Deces, SommeAgesDeces, DecesHommes, SommeAgesDecesHommes, DecesFemmes, SommeAgesDecesFemmes;
  ParDecennie NaissancesAvecPere, SommeAgesPere, NaissancesAvecMere, SommeAgesMere;
  ParDecennie MariagesHommes, SommeAgesMariageHommes, MariagesFemmes, SommeAgesMariageFemmes;
  ParDecennie DecesPere, SommeAgesDecesPere, DecesMere, SommeAgesDecesMere, DecesParents, SommeAgesDecesParents;
  ParMois MoisNaissances{}, MoisDeces{}, MoisMariages{};
};

// The persons counted: the entries of `ensemble` (a list of person numbers
// packed as the edition packs them, used as it stands), or the sorted order
// of the base when it is empty.
class EnsemblePersonnes {
 public:
  explicit EnsemblePersonnes(std::string ensemble);
  int32_t Nombre() const { return nombre_; }
  // The person at position pos, 1 to Nombre().
  int32_t Personne(int32_t pos) const;

 private:
  std::string ensemble_;
  int32_t nombre_ = 0;
};

// The tallies of one person.
void Compter_Personne(int32_t p, StatistiquesBase& s);

// The month (1 to 12) of a day and month J with a year: J, its separator
// ("/" when J holds one, else a blank) and `annee_test` must be a date; the
// month is that of J with `annee_calcul`. 0 when it is no date.
int Mois_Date(const std::string& jourMois, const std::string& annee_test, const std::string& annee_calcul);

// The order of the visits: positions 1 to `nombre` in 100 passes, each on an
// offset s (s, s + 100, s + 200 ...), the k-th offset not yet taken with
// k = Int((R − 1) × r) + 1, r drawn by `tirage` in [0, 1), R the offsets
// left. `visiter` gets each position; when it answers false the walk ends.
void Parcourir(int32_t nombre, const std::function<double()>& tirage, const std::function<bool(int32_t pos)>& visiter);

// The whole count over `ensemble`, as the window's load makes it: the
// progress "visits/N" in the execution frame's second line every 100
// visits, the event loop let run before each visit, DemandeArret read
// after it. The persons visited are tallied by slices in the order of
// their numbers, each parent's years and each union read once: the same
// totals as one person after another, and a stop counts every person
// visited up to it.
StatistiquesBase Calculer(const EnsemblePersonnes& ensemble, const std::function<double()>& tirage);

// The program's generator: numbers in [0, 1), seeded from the clock.
double Tirage_Horloge();

}  // namespace statistiques
