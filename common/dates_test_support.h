// Test fixture of the date tests: a date order of the test's choosing and a
// catalogue, the French one or a small one written for the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "common/dates.h"
#include "common/message.h"
#include "testing/test_folder.h"

namespace dates_test {

// Writes a catalogue file holding the given texts (one block table per
// thousand numbers, little-endian positions, texts ended by NUL).
inline void EcrireCatalogue(const std::string& chemin, const std::map<int, std::string>& textes) {
  auto poser = [](std::string& f, size_t a, uint32_t v) {
    for (int k = 0; k < 4; ++k) f[a + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  std::map<int, uint32_t> tables;
  uint32_t fin = 129;
  for (const auto& [n, t] : textes) {
    int bloc = (n - 1) / 1000 + 1;
    if (!tables.count(bloc)) { tables[bloc] = fin; fin += 4000; }
  }
  std::string f(fin - 1, '\0');
  for (const auto& [bloc, pos] : tables) poser(f, 4 * (bloc - 1), pos);
  for (const auto& [n, t] : textes) {
    int bloc = (n - 1) / 1000 + 1;
    poser(f, tables[bloc] - 1 + 4 * ((n - 1) % 1000), static_cast<uint32_t>(f.size() + 1));
    f += t;
    f += '\0';
  }
  testing_support::WriteFile(chemin, f);
}

// The French words of the dates, as the catalogue source gives them.
inline std::map<int, std::string> MotsFrancais() {
  return {{598, "lundi"},   {599, "mardi"},   {600, "mercredi"},  {601, "jeudi"},    {602, "vendredi"},
          {603, "samedi"},  {604, "dimanche"}, {730, "janvier"},  {731, "février"},  {732, "mars"},
          {733, "avril"},   {734, "mai"},     {735, "juin"},      {736, "juillet"},  {737, "août"},
          {738, "septembre"}, {739, "octobre"}, {740, "novembre"}, {741, "décembre"}, {828, "vers"},
          {830, "après"},   {831, "avant"},   {832, "estimée"},   {833, "entre"},    {834, "et"},
          {848, "1er"},     {871, "calculée"}};
}

class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ancien_ = OrdreDate;
    OrdreDate = "dd/mm/yyyy";
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  }
  void TearDown() override {
    OrdreDate = ancien_;
    Fermer_Catalogue();
  }
  // Opens a catalogue of the French words with some of them changed ("" removes one).
  void CatalogueModifie(const std::map<int, std::string>& changes) {
    std::map<int, std::string> textes = MotsFrancais();
    for (const auto& [n, t] : changes) {
      if (t.empty()) textes.erase(n);
      else textes[n] = t;
    }
    std::string chemin = dossier_.File("Essai.mes");
    EcrireCatalogue(chemin, textes);
    ASSERT_TRUE(Ouvrir_Catalogue(chemin));
  }

  testing_support::TestFolder dossier_;

 private:
  std::string ancien_;
};

}  // namespace dates_test
