#include "common/code_table.h"

#include <gtest/gtest.h>

#include <map>

#include "common/message.h"
#include "testing/catalogue_builder.h"
#include "testing/test_folder.h"

namespace {

using testing_support::TestFolder;

// A catalogue with the label of every row of the table, message n reading
// "L<n>", with some rows changed.
std::map<int, std::string> Labels() {
  std::map<int, std::string> m;
  for (const auto& l : Table_CodesLibelles()) m[l.message] = "L" + std::to_string(l.message);
  return m;
}

TEST(CodeTable, CodesAndLabelsBothWays) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  struct Case {
    const char* in;
    const char* label;  // Convertir_CodeLibelle
    const char* code;   // Convertir_LibelleCode
  } cases[] = {
      {"BIRT", "M754 &1 &2", "BIRT"},
      {"birt", "birt", "birt"},
      {"LADY", "M1536 &1 &2", "LADY"},
      {"EVEN", "M644 &1 &2", "EVEN"},
      {"M895 &1 &2", "M895 &1 &2", "SPFX"},
      {"M754 &1 &2 ", "M754 &1 &2 ", "M754 &1 &2 "},  // a trailing blank is no label
      {"Baptême civil", "Baptême civil", "Baptême civil"},
      {"NICK", "M881 &1 &2", "NICK"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convertir_CodeLibelle(c.in), c.label) << c.in;
    EXPECT_EQ(Convertir_LibelleCode(c.in), c.code) << c.in;
  }
}

TEST(CodeTable, LabelSearchOrderAndCodesThatAreNotDirect) {
  TestFolder dir;
  auto m = Labels();
  m[755] = m[754];   // births and deaths share a label: the earlier row wins
  m[896] = "NICK";   // a label that reads like a code
  m[913] = "BIRT";   // a direct code is never looked up
  m.erase(780);      // row 2 has no label
  m.erase(642);
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::WriteCatalogue(dir.File("t.mes"), m)));
  EXPECT_EQ(Convertir_LibelleCode("L754"), "BIRT");
  EXPECT_EQ(Convertir_LibelleCode("NICK"), "SURN");
  EXPECT_EQ(Convertir_LibelleCode("BIRT"), "BIRT");
  EXPECT_EQ(Convertir_LibelleCode(""), "BURI");
  EXPECT_EQ(Convertir_CodeLibelle("BURI"), "");
  Fermer_Catalogue();
}

TEST(CodeTable, FrenchLabelsAreDistinctAndComeBackAsTheirCodes) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  for (const auto& l : Table_CodesLibelles()) {
    std::string label = Convertir_CodeLibelle(l.code);
    EXPECT_FALSE(label.empty()) << l.code;
    EXPECT_EQ(Convertir_LibelleCode(label), l.code) << label;
  }
  EXPECT_EQ(Convertir_CodeLibelle("BIRT"), "Naissance");
  EXPECT_EQ(Convertir_CodeLibelle("AUG"), "août");
  EXPECT_EQ(Convertir_LibelleCode(""), "");
}

}  // namespace
