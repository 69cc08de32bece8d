/*
 * Two recursive walks number the relatives of a reference person, first up the parent links, then
 * down the child links. Both write one signed slot per person: the sign picks the ancestor or the
 * descendant table and the size is the index in it, so the downward walk sees at once who is
 * already an ancestor. A numbering starts from empty arrays. Writing a parent link merely raises a
 * flag, and a later step renumbers what is flagged, so a series of writes costs one numbering.
 */
#include "base/reference_numbering.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/index_sources.h"
#include "base/notifications.h"
#include "base/record_layer.h"
#include "base/settings_base.h"

// Element 0 is a filler in each array: slot value 0 means no number, so real entries start at
// index 1.
std::vector<int32_t> NumerosDeCujus1{0}, NumerosDeCujus2{0};
std::vector<int32_t> AscendantsDeCujus1{0}, AscendantsDeCujus2{0};
std::vector<std::string> DescendantsDeCujus1{""}, DescendantsDeCujus2{""};
int16_t RecalculDeCujus1 = 0, RecalculDeCujus2 = 0;

namespace {

struct Numerotation {
  std::vector<int32_t>& numeros;
  std::vector<int32_t>& ascendants;
  std::vector<std::string>& descendants;
  int32_t enfantsMax;
  // Set on entry and cleared on return, so a person can be reached by two lines of descent but not
  // below itself.
  std::vector<char> enCours;  // persons on the path of the descendant walk

  bool Valide(int32_t p) const { return p >= 1 && static_cast<size_t>(p) < numeros.size(); }

  // The parents enter at generation 0 with 2 and 3, so generation g holds 2^(g+1) to 2^(g+2)-1.
  // Generation 13 ends at 32767, the largest int16_t; going one further would overflow.
  void Ascendants(int16_t generation, int16_t sosa, int32_t personne) {
    if (!Valide(personne)) return;
    int32_t& k = numeros[static_cast<size_t>(personne)];
    if (k < 0) return;  // a descendant met again above: a parent cycle
    if (k != 0) {
      // The smaller number wins, and the walk then goes up again to renumber the ancestors: a
      // person met as 8, then as 3, has its father changed from 16 to 6. Numbers grow at each step
      // up, so a parent cycle ends here.
      if (ascendants[static_cast<size_t>(k)] < sosa) return;
      ascendants[static_cast<size_t>(k)] = sosa;
    } else {
      ascendants.push_back(sosa);
      k = static_cast<int32_t>(ascendants.size()) - 1;
    }
    if (generation < 13) {
      if (int32_t pere = Lire_Pere(personne))
        Ascendants(static_cast<int16_t>(generation + 1), static_cast<int16_t>(2 * sosa), pere);
      if (int32_t mere = Lire_Mere(personne))
        Ascendants(static_cast<int16_t>(generation + 1), static_cast<int16_t>(2 * sosa + 1), mere);
    }
  }

  // A code is the parent's code, a separator and a rank. Rank 0 marks the reference person, whose
  // "1" serves as prefix and is not stored.
  void Descendants(int16_t niveau, const std::string& prefixe, int32_t personne, int32_t rang,
                   const std::string& separateur, const std::string& sexeParent) {
    if (!Valide(personne) || enCours[static_cast<size_t>(personne)]) return;
    std::string code = "1";
    if (rang != 0) {
      code = prefixe + separateur + std::to_string(rang);
      int32_t k = numeros[static_cast<size_t>(personne)];
      // The reference person or an ancestor met again below it (a parent
      // cycle of a damaged base) keeps its Sosa number.
      if (k > 0) return;
      if (k < 0) {
        // A second arrival counts only through a man. The code is replaced in the same slot, so
        // 1*1*1 through the mother becomes 1*2*1 through the father.
        if (sexeParent != "H") return;
        descendants[static_cast<size_t>(-k)] = code;
      } else {
        descendants.push_back(code);
        numeros[static_cast<size_t>(personne)] = -(static_cast<int32_t>(descendants.size()) - 1);
      }
    }
    // A person at level 10 has its code by now; its children get none.
    if (niveau > 9) return;

    const std::string sexe = Lire_Sexe(personne);
    std::vector<int32_t> conjoints;
    for (int32_t u = 1; u <= 26; ++u) {
      int32_t m = Sources().Union_Personne(personne, u);
      if (m == 0) break;
      // The spouse is stored whatever its value, so that position u-1 matches union u and its
      // letter.
      conjoints.push_back(sexe == "H" ? Sources().Lire_Epouse(m) : Sources().Lire_Epoux(m));
    }
    std::vector<int32_t> compteurs(conjoints.size(), 0);
    int32_t autres = 0;
    static const char kLettres[] = "abcdefghijklmnopqrstuvwxyz";

    enCours[static_cast<size_t>(personne)] = 1;
    for (int32_t c = 1; c <= enfantsMax; ++c) {
      int32_t enfant = Sources().Enfant_Personne(personne, c);
      if (enfant == 0) break;
      const int32_t pere = Lire_Pere(enfant), mere = Lire_Mere(enfant);
      std::string sep = "*";
      int32_t numero = 0;
      if (conjoints.size() == 1) {
        if (pere == conjoints[0] || mere == conjoints[0]) {
          sep = ".";
          numero = ++compteurs[0];
        }
      } else {
        for (size_t u = 0; u < conjoints.size(); ++u) {
          // The first union that matches takes the child, so two unions with the same partner
          // share the first one's letter and counter.
          if (pere == conjoints[u] || mere == conjoints[u]) {
            sep = std::string(1, kLettres[u]);
            numero = ++compteurs[u];
            break;
          }
        }
      }
      // No union matched: the separator is still "*", with a count of its own.
      if (numero == 0) numero = ++autres;
      Descendants(static_cast<int16_t>(niveau + 1), code, enfant, numero, sep, sexe);
    }
    enCours[static_cast<size_t>(personne)] = 0;
  }

  // The order matters: the reference person takes slot 1 and the ancestors theirs before the
  // descent, which leaves positive slots alone. A reference outside the array leaves everybody
  // unnumbered.
  void Numeroter(int32_t reference) {
    const int32_t max = std::max(NumeroMaxPersonne, 0);
    numeros.assign(static_cast<size_t>(max) + 1, 0);
    ascendants.assign({0, 1});
    descendants.assign({std::string()});
    if (!Valide(reference)) return;
    numeros[static_cast<size_t>(reference)] = 1;
    if (int32_t pere = Lire_Pere(reference)) Ascendants(0, 2, pere);
    if (int32_t mere = Lire_Mere(reference)) Ascendants(0, 3, mere);
    enCours.assign(numeros.size(), 0);
    Descendants(0, std::string(), reference, 0, ".", Lire_Sexe(reference));
    enCours.clear();
  }
};

std::string Legende(int32_t p, const char* ouvre, const char* ferme) {
  return ouvre + Sources().Lire_Prenom(p) + " " + Sources().Lire_Nom(p) + ferme;
}

}  // namespace

void Numeroter_DeCujus() {
  Numerotation n{NumerosDeCujus1, AscendantsDeCujus1, DescendantsDeCujus1, 50, {}};
  n.Numeroter(DeCujus1);
  Notifications().ReferencePersonCaption(1, Legende(DeCujus1, "[", "]"));
  RecalculDeCujus1 = 0;
}

void Numeroter_DeCujus2() {
  Numerotation n{NumerosDeCujus2, AscendantsDeCujus2, DescendantsDeCujus2, 200, {}};
  n.Numeroter(DeCujus2);
  Notifications().ReferencePersonCaption(2, Legende(DeCujus2, "{", "}"));
  RecalculDeCujus2 = 0;
}

void Numeroter_References() {
  if (DeCujus1 != 0) {
    Numeroter_DeCujus();
  } else {
    NumerosDeCujus1.assign(1, 0);
    Notifications().ReferencePersonCaption(1, "[...]");
  }
  if (DeCujus2 != 0) {
    Numeroter_DeCujus2();
  } else {
    NumerosDeCujus2.assign(1, 0);
    Notifications().ReferencePersonCaption(2, "{...}");
  }
}

namespace {
// Raises the flag but does not lower it. Parent 0 passes the range test and slot 0 holds 0, so for
// a cleared parent n alone decides.
void Marquer(int32_t reference, const std::vector<int32_t>& numeros, int32_t n, int32_t parent, int16_t& drapeau) {
  if (reference == 0) return;
  const auto dedans = [&](int32_t p) { return p >= 0 && static_cast<size_t>(p) < numeros.size(); };
  if (!dedans(n) || !dedans(parent)) return;
  if (numeros[static_cast<size_t>(n)] != 0 || numeros[static_cast<size_t>(parent)] != 0) drapeau = 1;
}
}  // namespace

void Marquer_DeCujusPerimes(int32_t n, int32_t parent) {
  Marquer(DeCujus1, NumerosDeCujus1, n, parent, RecalculDeCujus1);
  Marquer(DeCujus2, NumerosDeCujus2, n, parent, RecalculDeCujus2);
}

void Numeroter_DeCujusDemandes() {
  if (RecalculDeCujus1 == 1) {
    if (DeCujus1 != 0)
      Numeroter_DeCujus();
    else
      RecalculDeCujus1 = 0;
  }
  if (RecalculDeCujus2 == 1) {
    if (DeCujus2 != 0)
      Numeroter_DeCujus2();
    else
      RecalculDeCujus2 = 0;
  }
}
