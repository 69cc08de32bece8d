// Test support of the orders, the index and the numbering: person texts,
// unions, children, events and documents held in memory.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/index_sources.h"
#include "common/packed.h"

namespace testing_support {

// The numbers of a ListeNumeros.
inline std::vector<int32_t> Numeros(const std::string& liste) {
  std::vector<int32_t> v;
  // Ranks in a packed list start at 1, so the last one equals the count; an empty list gives an
  // empty vector.
  for (int32_t i = 1; i <= Nombre_Numeros(liste); ++i) v.push_back(Lire_Numero(liste, i));
  return v;
}

// Registers itself as the index's source for its lifetime and answers from maps that a test fills
// directly. Numbers absent from the maps read as empty strings or 0, so a test describes only the
// records it needs.
class SourcesDeTest : public SourcesIndex {
 public:
  SourcesDeTest() { avant_ = InstallerSources(this); }
  // Puts back the source that was in place before, so nested instances must be destroyed in
  // reverse order.
  ~SourcesDeTest() override { InstallerSources(avant_); }

  struct Fiche {
    std::string nom, prenom, texte;
    std::string jourNaissanceCode, jourDecesCode, jourNaissance, jourDeces;
    std::vector<int32_t> unions, enfants;
  };
  std::map<int32_t, Fiche> fiches;
  std::map<int32_t, std::pair<int32_t, int32_t>> mariages;  // husband, wife
  std::map<int32_t, int32_t> dates;
  std::map<int32_t, std::string> titres;
  // Called before each complete text is read (a test may write to the base there).
  std::function<void(int32_t)> avantTexte;

  std::string Lire_Nom(const int32_t& p) override { return Trouver(p).nom; }
  std::string Lire_Prenom(const int32_t& p) override { return Trouver(p).prenom; }
  std::string Lire_JourNaissanceCode(const int32_t& p) override { return Trouver(p).jourNaissanceCode; }
  std::string Lire_JourDecesCode(const int32_t& p) override { return Trouver(p).jourDecesCode; }
  std::string Lire_JourNaissance(const int32_t& p) override { return Trouver(p).jourNaissance; }
  std::string Lire_JourDeces(const int32_t& p) override { return Trouver(p).jourDeces; }
  std::string Lire_TexteComplet(const int32_t& p) override {
    // The hook runs before the lookup, so a text it changes in fiches is the one returned.
    if (avantTexte) avantTexte(p);
    return Trouver(p).texte;
  }
  int32_t Union_Personne(const int32_t& p, const int32_t& k) override { return Element(Trouver(p).unions, k); }
  int32_t Enfant_Personne(const int32_t& p, const int32_t& k) override { return Element(Trouver(p).enfants, k); }
  // The count test comes first because operator[] would insert an empty couple for an unknown
  // union, and a mere read would change the test's data.
  int32_t Lire_Epoux(const int32_t& m) override { return mariages.count(m) ? mariages[m].first : 0; }
  int32_t Lire_Epouse(const int32_t& m) override { return mariages.count(m) ? mariages[m].second : 0; }
  int32_t Lire_DateEvenement(const int32_t& e) override { return dates.count(e) ? dates[e] : 0; }
  std::string Lire_TitreDocument(const int32_t& d) override { return titres.count(d) ? titres[d] : std::string(); }

 private:
  const Fiche& Trouver(int32_t p) {
    // One shared empty record serves every unknown person, which lets the lookup return a
    // reference without adding to the map.
    static const Fiche vide;
    auto it = fiches.find(p);
    return it == fiches.end() ? vide : it->second;
  }
  static int32_t Element(const std::vector<int32_t>& v, int32_t k) {
    // Ranks start at 1: for {12, 15}, k = 2 gives 15, while 0 and 3 give 0. Testing k >= 1 first
    // keeps the index from wrapping below zero.
    return k >= 1 && static_cast<size_t>(k) <= v.size() ? v[static_cast<size_t>(k - 1)] : 0;
  }
  SourcesIndex* avant_ = nullptr;
};

}  // namespace testing_support
