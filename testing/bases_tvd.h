// Test fixtures: the bytes of small earlier-edition bases (.tvd) of the
// older versions, laid out as those versions wrote them: the 200-byte
// header of the version, the keyword-definition directory at 201, the fixed
// block maps, the sex and identity columns of a few persons and their
// identity texts. Nothing here reads a base: the bytes are made by hand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct AncienneTvd {
  std::string banniere = "[Telvora Version 97.2]";
  char modeTri = '2';
  // Marker and code of each keyword definition, in directory order.
  std::vector<std::pair<std::string, std::string>> definitions = {
      {"|", "BIRN"}, {"\xB6", "FNAM"}, {"\\", "OCCU"}, {"\xB0", "CHR"}, {"^", "BURI"}};
  // Persons 1 to n: the sex and the identity text (without its "#").
  std::vector<std::pair<std::string, std::string>> personnes = {{"H", "MARTIN;Jean;;3/4;"}, {"F", "DURAND;Marie;;;"}};
  char motClePrenom = '0', motCleNom = '\0', indicateurGedcom = '\0';

  // From 97.0 on.
  int32_t numeroMaxEvenement = 0, nombreEvenements = 0;
  char indicateurIdentite = '1';
  // From 97.2 on: the data keywords (code, shown) of persons and unions,
  // the title document.
  std::array<std::pair<char, char>, 10> donneesIndividu{}, donneesMariage{};
  int32_t documentTitre = 0;
  // From 3.0 on.
  int32_t numeroMaxDocument = 0, nombreDocuments = 0;

  // Before 3.0: the display settings of bytes 39-100.
  int32_t personneAffichee = 0, rangPersonneAffichee = 0;
  int16_t typePresentation = 2;
  // The display records of layouts 1 to 4 ("Arial#12#1"); empty: none.
  std::array<std::string, 4> affichages{};
  char indicateurNouvelleBase = '1', indicateurImport = '0';
  bool avecCouleurs = false;
  std::array<int32_t, 7> couleurs{};
  char assistant = '0', barreMenus = '1';
};

// Which header layout a banner takes, by the version's own tests.
bool Avant30(const std::string& banniere);
bool Depuis970(const std::string& banniere);
bool Depuis972(const std::string& banniere);

// The file's bytes.
std::string Octets_AncienneTvd(const AncienneTvd& a);

// A LongCode and a 2-byte number, as the file holds them.
std::string Long_Tvd(int32_t n);
std::string Numero_Tvd(int32_t n);

}  // namespace testing_support
