// The duplicate couple search as first written, for the tests and the
// benchmark that compare the fast search with it: every code computed where
// it is used, every index entry scanned for every marriage, twice.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "common/folding.h"
#include "common/packed.h"
#include "common/phonetic.h"

namespace doublons_test {

using Paires = std::vector<std::pair<int32_t, int32_t>>;


// Phonetic code of the surname after Calculer_CleNom has turned it into a key. Nothing is kept
// between calls, so each comparison computes both codes again.
inline std::string CN(int32_t x) { return Calculer_Phonetique(Calculer_CleNom(Lire_Nom(x))); }
inline std::string CP(int32_t x) { return Calculer_Phonetique(Lire_Prenom(x)); }
inline std::string CA(int32_t x) { return Calculer_Phonetique(Lire_AutresPrenoms(x)); }
// First names agree when the loose comparison accepts them, or when the first name code of one
// equals exactly the code of the other's further first names.
inline bool PP(int32_t x, int32_t y) { return Comparer_Phonetiques(CP(x), CP(y)) || CP(y) == CA(x) || CA(y) == CP(x); }
inline bool NV(int32_t x, int32_t y) { return Comparer_Phonetiques(CN(x), CN(y)); }

// Returns pairs (other person, spouse of marriage m) for the marriages first to last. Nothing
// removes repeats, so a couple reached from both passes gives its pairs twice. niveau, 0 to 3,
// chooses how loosely names may agree.
inline Paires Recherche_Litterale(int32_t first, int32_t last, int niveau) {
  Paires sortie;
  std::string liste;
  // The first keyword whose text begins with "|" supplies the index. Without one, liste stays
  // empty, n is 0 and the result is empty.
  for (int16_t d = 1; d <= NombreMotsCles; ++d)
    if (Lire_Indice(d).substr(0, 1) == "|") {
      liste = Lire_ListeIndice(d);
      break;
    }
  const int32_t n = static_cast<int32_t>(liste.size() / 4);
  std::vector<std::string> cles(static_cast<size_t>(n) + 1);
  for (int32_t k = 1; k <= n; ++k)
    cles[k] = Calculer_Phonetique(Lire_CleIndex(Decoder_Long(liste.substr(4 * k - 4, 4))));
  auto plage = [&](int32_t u, int32_t m) {
    // Over the whole range only u > m passes, so marriages 3 and 7 are compared once, from 3. From
    // a later first to the last marriage, only those below first pass; for a single marriage, all
    // the others. Other ranges let nothing through.
    return (first == 1 && last == NumeroMaxMariage && u > m) || (first > 1 && last == NumeroMaxMariage && u < first) ||
           (first == last && u != first);
  };
  for (int32_t m = first; m <= last; ++m) {
    const int32_t H = Lire_Epoux(m), F = Lire_Epouse(m);
    if (H == 0 || F == 0) continue;
    if ((Nom_Personne(H) == "?" && Lire_Prenom(H).empty()) || (Nom_Personne(F) == "?" && Lire_Prenom(F).empty()))
      continue;
    // Husband pass.
    for (int32_t k = 1; k <= n; ++k) {
      if (cles[k] != CN(H)) continue;
      const std::string ps = Lire_ListeIndex(Decoder_Long(liste.substr(4 * k - 4, 4)));
      for (size_t i = 0; i + 4 <= ps.size(); i += 4) {
        const int32_t p = Decoder_Long(ps.substr(i, 4));
        if (p == H || p == 0) continue;
        if (Lire_Sexe(p) != "H" || Union_Personne(p, 1) == 0) continue;
        if (niveau <= 1 ? CP(p) != CP(H) : !PP(H, p)) continue;
        for (int32_t j = 1; j <= 200 && Union_Personne(p, j) != 0; ++j) {
          const int32_t U = Union_Personne(p, j);
          if (!plage(U, m)) continue;
          const int32_t F2 = Lire_Epouse(U);
          if (F2 == 0) continue;
          // One of the two names may agree loosely as long as the other has exactly the same code.
          const bool haut = (CN(F2) == CN(F) && PP(F, F2)) || (NV(F, F2) && CP(F2) == CP(F));
          bool ok = false;
          if (niveau == 0) ok = CN(F2) == CN(F) && CP(F2) == CP(F);
          if (niveau == 1) ok = haut;
          if (niveau == 2) ok = haut || (CP(p) == CP(H) && CN(F2) == CN(F));
          if (niveau == 3) ok = CN(F2) == CN(F) || (NV(F, F2) && PP(F, F2));
          if (!ok) continue;
          sortie.emplace_back(p, H);
          // A man married twice to the same woman gives F2 == F, and she must not be paired with
          // herself.
          if (F2 != F) sortie.emplace_back(F2, F);
        }
      }
    }
    // Wife pass.
    for (int32_t k = 1; k <= n; ++k) {
      if (cles[k] != CN(F)) continue;
      const std::string ps = Lire_ListeIndex(Decoder_Long(liste.substr(4 * k - 4, 4)));
      for (size_t i = 0; i + 4 <= ps.size(); i += 4) {
        const int32_t p = Decoder_Long(ps.substr(i, 4));
        if (p == F || p == 0) continue;
        if (Lire_Sexe(p) != "F" || Union_Personne(p, 1) == 0) continue;
        if (niveau <= 1 ? CP(p) != CP(F) : !PP(F, p)) continue;
        for (int32_t j = 1; j <= 200 && Union_Personne(p, j) != 0; ++j) {
          const int32_t U = Union_Personne(p, j);
          if (!plage(U, m)) continue;
          const int32_t H2 = Lire_Epoux(U);
          if (H2 == 0) continue;
          const bool haut = (CN(H2) == CN(H) && PP(H, H2)) || (NV(H, H2) && CP(H2) == CP(H));
          // Level 0 has no case here, so ok stays false and couples with four equal codes come
          // from the husband pass alone.
          bool ok = false;
          if (niveau == 1) ok = haut;
          if (niveau == 2) ok = haut || (CP(p) == CP(F) && CN(H2) == CN(H));
          if (niveau == 3) ok = CN(H2) == CN(H) || (NV(H, H2) && PP(H, H2));
          if (!ok) continue;
          if (H2 != H) sortie.emplace_back(H2, H);
          sortie.emplace_back(p, F);
        }
      }
    }
  }
  return sortie;
}

}  // namespace doublons_test
