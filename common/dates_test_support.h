// Test fixture of the date tests: a date order of the test's choosing and a
// catalogue, the French one or a small one written for the test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/dates.h"
#include "common/message.h"
#include "testing/catalogue_builder.h"
#include "testing/test_folder.h"

namespace dates_test {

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
    testing_support::WriteCatalogue(chemin, textes);
    ASSERT_TRUE(Ouvrir_Catalogue(chemin));
  }

  testing_support::TestFolder dossier_;

 private:
  std::string ancien_;
};

}  // namespace dates_test
