/*
 * Builds a base in memory as one byte string, from the end towards the start. Octets_AncienneTvd
 * appends the variable data after the 3573-byte parameter area, noting where each piece lands, and
 * writes those positions into the maps. The header comes last because it holds the final length.
 * The banner text alone picks the header layout, through Avant30, Depuis970 and Depuis972.
 */
#include "testing/bases_tvd.h"

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {

// Uppercases and trims spaces so banners compare as plain text; a blank banner gives an empty
// string, which sorts before 3.0.
std::string Banniere_Normalisee(const std::string& b) {
  std::string s = b;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t debut = s.find_first_not_of(' '), fin = s.find_last_not_of(' ');
  return debut == std::string::npos ? std::string() : s.substr(debut, fin - debut + 1);
}

// Positions count from 1, as in the file's own pointers. Writing past the end grows the string
// with zero bytes first.
void Placer(std::string& f, int32_t position, const std::string& octets) {
  if (f.size() < position - 1 + octets.size()) f.resize(position - 1 + octets.size(), '\0');
  f.replace(static_cast<size_t>(position - 1), octets.size(), octets);
}

}  // namespace

bool Avant30(const std::string& banniere) { return Banniere_Normalisee(banniere) < "[TELVORA VERSION 3.0]"; }
bool Depuis970(const std::string& banniere) { return Banniere_Normalisee(banniere) >= "[TELVORA VERSION 97.0]"; }
// The last character is dropped so the closing bracket takes no part in the comparison: "97.2]"
// becomes "97.2", equal to the bound.
bool Depuis972(const std::string& banniere) {
  std::string b = Banniere_Normalisee(banniere);
  return !b.empty() && b.substr(0, b.size() - 1) >= "[TELVORA VERSION 97.2";
}

// High byte first: 3574 gives 00 00 0D F6. The unsigned copy keeps the shifts free of sign bits.
std::string Long_Tvd(int32_t n) {
  uint32_t v = static_cast<uint32_t>(n);
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// High byte first, for 0 to 65535: 300 gives 1 then 44.
std::string Numero_Tvd(int32_t n) { return {static_cast<char>(n / 256), static_cast<char>(n % 256)}; }

std::string Octets_AncienneTvd(const AncienneTvd& a) {
  // The parameter area, then the appended data from 3574 on.
  std::string f(3573, '\0');
  int32_t fin = 3573;
  // Returns the 1-based position of the piece added: the first lands at 3574, and a 40-byte one
  // puts the next at 3614.
  auto ajouter = [&](const std::string& octets) {
    int32_t p = fin + 1;
    Placer(f, p, octets);
    fin += static_cast<int32_t>(octets.size());
    return p;
  };
  // Keyword definitions: marker, code, "#", blanks to 40 bytes.
  for (size_t n = 0; n < a.definitions.size(); ++n) {
    std::string fiche = a.definitions[n].first + a.definitions[n].second + "#";
    fiche.resize(40, ' ');
    Placer(f, 201 + 4 * static_cast<int32_t>(n), Long_Tvd(ajouter(fiche)));
  }
  // Sex column (blanks when never written) and identity column, block 1.
  const int32_t nombre = static_cast<int32_t>(a.personnes.size());
  if (nombre > 0) {
    // One block covers 1000 persons: one byte each for the sex, four for the text position. The
    // identity texts must be appended before their column, which stores their positions.
    std::string sexes(1000, ' '), noms(4000, '\0');
    for (int32_t i = 0; i < nombre; ++i) {
      sexes[static_cast<size_t>(i)] = a.personnes[static_cast<size_t>(i)].first[0];
      noms.replace(static_cast<size_t>(4 * i), 4, Long_Tvd(ajouter(a.personnes[static_cast<size_t>(i)].second + "#")));
    }
    Placer(f, 529, Long_Tvd(ajouter(sexes)));
    Placer(f, 1169, Long_Tvd(ajouter(noms)));
  }
  const bool avant30 = Avant30(a.banniere), depuis970 = Depuis970(a.banniere), depuis972 = Depuis972(a.banniere);
  std::array<int32_t, 4> affichages{};
  // An empty record keeps position 0. These must be appended before the header takes the length.
  if (avant30)
    for (size_t k = 0; k < 4; ++k)
      if (!a.affichages[k].empty()) {
        std::string fiche = a.affichages[k];
        fiche.resize(50, ' ');
        affichages[k] = ajouter(fiche);
      }

  std::string h(200, '\0');
  std::string banniere = a.banniere;
  banniere.resize(30, ' ');
  Placer(h, 1, banniere);
  Placer(h, 31, Long_Tvd(fin));
  Placer(h, 35, Numero_Tvd(nombre));
  Placer(h, 37, Numero_Tvd(nombre));
  Placer(h, 43, Numero_Tvd(0));
  // Direct indexes count from 0, Placer from 1: this is byte 45.
  h[44] = a.modeTri;
  Placer(h, 46, Numero_Tvd(static_cast<int32_t>(a.definitions.size())));
  Placer(h, 48, Numero_Tvd(a.typePresentation));
  h[104] = a.motClePrenom;
  h[105] = a.motCleNom;
  h[106] = a.indicateurGedcom;
  if (avant30) {
    Placer(h, 39, Numero_Tvd(a.personneAffichee));
    Placer(h, 41, Numero_Tvd(a.rangPersonneAffichee));
    for (size_t k = 0; k < 4; ++k) Placer(h, 50 + 4 * static_cast<int32_t>(k), Long_Tvd(affichages[k]));
    h[67] = a.indicateurNouvelleBase;
    h[68] = a.indicateurImport;
    h[69] = a.avecCouleurs ? '1' : '0';
    if (a.avecCouleurs)
      for (size_t i = 0; i < 7; ++i) Placer(h, 71 + 4 * static_cast<int32_t>(i), Long_Tvd(a.couleurs[i]));
    h[98] = a.assistant;
    h[99] = a.barreMenus;
  } else {
    Placer(h, 101, Numero_Tvd(a.numeroMaxDocument));
    Placer(h, 103, Numero_Tvd(a.nombreDocuments));
  }
  if (depuis970) {
    // Bytes 39 to 42 held the displayed person before 3.0; the two banner tests never both hold,
    // so neither overwrites the other.
    Placer(h, 39, Numero_Tvd(a.numeroMaxEvenement));
    Placer(h, 41, Numero_Tvd(a.nombreEvenements));
    h[107] = a.indicateurIdentite;
    // A base with events has its three event maps where a new base has them.
    if (a.numeroMaxEvenement != 0) {
      Placer(h, 50, Long_Tvd(3089));
      Placer(h, 54, Long_Tvd(3345));
      Placer(h, 58, Long_Tvd(3217));
    }
  }
  if (depuis972) {
    for (size_t k = 0; k < 10; ++k) {
      // Persons fill bytes 109 to 128, unions 129 to 148.
      h[108 + 2 * k] = a.donneesIndividu[k].first;
      h[109 + 2 * k] = a.donneesIndividu[k].second;
      h[128 + 2 * k] = a.donneesMariage[k].first;
      h[129 + 2 * k] = a.donneesMariage[k].second;
    }
    h[148] = a.documentTitre != 0 ? '1' : '0';
    Placer(h, 150, Numero_Tvd(a.documentTitre));
  }
  Placer(f, 1, h);
  f.resize(static_cast<size_t>(fin), '\0');
  return f;
}

}  // namespace testing_support
