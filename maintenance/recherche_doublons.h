// The duplicate couple search: the marriages of a range compared with the
// other couples of the base by the phonetic codes of the four names, at one
// of four levels. Each couple found gives two candidate pairs, the two
// husbands and the two wives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// From the strictest to the loosest.
enum class NiveauDoublons { TresHaut = 0, Haut = 1, Moyen = 2, Faible = 3 };

// The three phonetic codes of a person: the surname in its index key form,
// the first name, the other first names ("0000" for an empty part).
struct CodesNoms {
  using Code = std::array<char, 4>;
  Code nom{}, prenom{}, autres{};
};
CodesNoms Codes_Personne(int32_t x);
std::string_view Texte_Code(const CodesNoms::Code& c);

// x is a spouse of the marriage examined, y the person found.
// First names close: the first names compared, or one's first name equal to
// the other's other first names.
bool PrenomsProches(const CodesNoms& x, const CodesNoms& y);
// Surnames similar.
bool NomsVoisins(const CodesNoms& x, const CodesNoms& y);

// The first test of a pass: the spouse of marriage m and the person found
// under the same surname code, both of one sex.
bool Test_Premier(NiveauDoublons niveau, const CodesNoms& conjoint, const CodesNoms& trouve);
// The second test: x the other spouse of marriage m, y the found person's
// spouse in union U; `prenomsEgaux` the found person's first name code
// equal to that of its counterpart. The wife pass (`passeEpouses`) adds
// nothing at the strictest level.
bool Test_Second(NiveauDoublons niveau, bool passeEpouses, const CodesNoms& x, const CodesNoms& y,
                 bool prenomsEgaux);

// True when union U of a found person may be compared with marriage m in
// the range premiere/derniere: the whole base takes the unions after m; the
// marriages added by an exchange-file merge (premiere > 1 up to the last)
// those before the range; one marriage every other one; any other range
// none.
bool Union_DansPlage(int32_t u, int32_t m, int32_t premiere, int32_t derniere, int32_t numeroMax);

struct SuiviRecherche {
  // Before each marriage: shows it and lets the event loop run; true asks
  // to stop (the pairs found so far stay).
  std::function<bool(int32_t m)> avantMariage;
  // Inside a marriage, now and then: lets the event loop run (no stop read).
  std::function<void()> ceder;
};

struct BilanRecherche {
  int32_t mariages = 0;    // marriages examined
  int64_t candidats = 0;   // persons of the matching index entries examined
  bool arretee = false;
};

// Runs the search over the marriages premiere to derniere; every pair goes
// to `paire` in the order found: (p, H) then (F2, F) in the husband pass,
// (H2, H) then (p, F) in the wife pass. Each person's codes and the codes of
// the surname index keys are computed once per run: a person edited while
// the search yields is compared with the codes it had at its first use.
BilanRecherche Rechercher_DoublonsCouples(int32_t premiere, int32_t derniere, NiveauDoublons niveau,
                                          const std::function<void(int32_t, int32_t)>& paire,
                                          const SuiviRecherche& suivi);
