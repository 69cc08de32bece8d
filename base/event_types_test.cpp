/*
 * Checks the table of event types against the settings store: installing the defaults, loading,
 * saving, and the bounds of the table. The tests write sections by hand or let the defaults be
 * installed, call the load or save function, then compare the table and the sections. Keys are
 * compared as sequences, so their order counts as much as their presence. The table is global and
 * carries over between tests, which is why each of them that uses it loads it before looking at
 * it.
 */
#include "base/event_types.h"

#include <gtest/gtest.h>

#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "testing/test_folder.h"

namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;

Paires Section(const std::string& section) { return vb::GetAllSettings(kAppReglages, section); }

std::vector<std::string> Cles(const std::string& section) {
  std::vector<std::string> cles;
  for (const auto& [cle, valeur] : Section(section)) cles.push_back(cle);
  return cles;
}

// Stops at the first empty column, the same end of row that saving uses.
std::vector<std::string> Roles(int ligne) {
  std::vector<std::string> roles;
  for (int r = 1; r <= TableTypes::kDerniereColonne && !TableTypesEvenements(r, ligne).empty(); ++r)
    roles.push_back(TableTypesEvenements(r, ligne));
  return roles;
}

// The pairs are saved one by one in the given order, which the tests then expect to find in the
// table.
void Ecrire(const std::string& section, const Paires& paires) {
  for (const auto& [cle, valeur] : paires) vb::SaveSetting(kAppReglages, section, cle, valeur);
}

// Position i here is row i + 1 of the table.
const std::vector<std::string> kTypesParDefaut = {
    "BIRT", "CHR",  "MARR", "DEAT", "BURI", "ADOP", "BARM", "BASM", "ORDN",
    "CENS", "FCOM", "CONF", "CREM", "EMIG", "GRAD", "IMMI", "NATU", "RETI",
    "PROB", "WILL", "ANUL", "DIV",  "DIVF", "ENGA", "MARC", "MARL"};

TEST(TypesEvenements, UnMagasinVideRecoitLesVingtSixTypesParDefaut) {
  testing_support::TestFolder dossier;
  Lire_ListeEvenements();

  EXPECT_EQ(Cles("Liste Evénements"), kTypesParDefaut);
  // Each role text is stored in two parts: " HFATH" becomes the key FATH with the value " H".
  EXPECT_EQ(Section("Evénements\\BIRT"),
            (Paires{{"CHIL", "M "}, {"FATH", " H"}, {"MOTH", " F"}, {"WITN", "  "}}));
  EXPECT_EQ(Section("Evénements\\MARR"),
            (Paires{{"HUSB", "MH"}, {"WIFE", "MF"}, {"FATH", " H"}, {"MOTH", " F"}, {"WITN", "  "}}));

  ASSERT_EQ(TableTypesEvenements.Derniere(), 26);
  for (int t = 1; t <= 26; ++t) EXPECT_EQ(TableTypesEvenements(0, t), kTypesParDefaut[t - 1]);
  // Rows 4, 8 and 9 are DEAT, BASM and ORDN: several roles, a subject limited to one sex, and a
  // single role.
  EXPECT_EQ(Roles(4), (std::vector<std::string>{"M DEAD", " HWIDR", " FWIDW", " HSON", " FDAUG", "  WITN"}));
  EXPECT_EQ(Roles(8), (std::vector<std::string>{"MFCHIL", " HFATH", " FMOTH"}));
  EXPECT_EQ(Roles(9), (std::vector<std::string>{"M MAIN"}));
  EXPECT_EQ(TableTypesEvenements(0, 0), "");
}

// WIFE is stored before HUSB, the reverse of the default order, so the test shows that loading
// follows the store. Recensement has no roles section and still gets its row.
TEST(TypesEvenements, LeMagasinDonneLesTypesDansSonOrdre) {
  testing_support::TestFolder dossier;
  Ecrire("Liste Evénements", {{"MARR", ""}, {"Recensement", ""}});
  Ecrire("Evénements\\MARR", {{"WIFE", "MF"}, {"HUSB", "MH"}, {"WITN", ""}});
  Lire_ListeEvenements();

  ASSERT_EQ(TableTypesEvenements.Derniere(), 2);
  EXPECT_EQ(TableTypesEvenements(0, 1), "MARR");
  // An empty value stands for another participant of either sex.
  EXPECT_EQ(Roles(1), (std::vector<std::string>{"MFWIFE", "MHHUSB", "  WITN"}));
  EXPECT_EQ(TableTypesEvenements(0, 2), "Recensement");
  EXPECT_TRUE(Roles(2).empty());
  // Nothing was added to the store.
  EXPECT_EQ(Cles("Liste Evénements"), (std::vector<std::string>{"MARR", "Recensement"}));
}

// With no stored list, nothing names the old BIRT section when the list is forgotten. It is the
// deletion done while writing each type that removes GODF.
TEST(TypesEvenements, UneListeAbsenteInstalleLesTypesParDefautSurLesAnciens) {
  testing_support::TestFolder dossier;
  // Roles left by an earlier list give way to the defaults.
  Ecrire("Evénements\\BIRT", {{"GODF", " H"}});
  Lire_ListeEvenements();
  EXPECT_EQ(TableTypesEvenements.Derniere(), 26);
  EXPECT_EQ(Cles("Liste Evénements"), kTypesParDefaut);
  EXPECT_EQ(Cles("Evénements\\BIRT"), (std::vector<std::string>{"CHIL", "FATH", "MOTH", "WITN"}));
}

TEST(TypesEvenements, AuDelaDeVingtRolesLesClesSontIgnorees) {
  testing_support::TestFolder dossier;
  Ecrire("Liste Evénements", {{"CENS", ""}});
  Paires roles;
  // R1 to R20 fill the columns; at R21 the counter already stands at 20 and loading of this type
  // stops.
  for (int i = 1; i <= 22; ++i) roles.push_back({"R" + std::to_string(i), " H"});
  Ecrire("Evénements\\CENS", roles);
  Lire_ListeEvenements();
  // Fatal on failure, as the next check relies on the last column being filled.
  ASSERT_EQ(Roles(1).size(), 20u);
  EXPECT_EQ(TableTypesEvenements(20, 1), " HR20");
}

// Saving deletes the sections and writes them again, so equality shows that content and order both
// survive. The expected values are captured after loading, which also reveals whether loading
// alone altered anything.
TEST(TypesEvenements, RelirePuisEcrireLaisseLeMagasinInchange) {
  testing_support::TestFolder dossier;
  Ecrire("Liste Evénements", {{"MARR", ""}, {"Recensement", ""}, {"BIRT", ""}});
  Ecrire("Evénements\\MARR", {{"WIFE", "MF"}, {"HUSB", "MH"}});
  Ecrire("Evénements\\BIRT", {{"CHIL", "M "}, {"WITN", "  "}});
  Lire_ListeEvenements();
  const Paires liste = Section("Liste Evénements");
  const Paires mariage = Section("Evénements\\MARR");
  const Paires naissance = Section("Evénements\\BIRT");

  Sauver_ListeEvenements();
  EXPECT_EQ(Section("Liste Evénements"), liste);
  EXPECT_EQ(Section("Evénements\\MARR"), mariage);
  EXPECT_EQ(Section("Evénements\\BIRT"), naissance);
  EXPECT_TRUE(Section("Evénements\\Recensement").empty());
}

TEST(TypesEvenements, CeQuiQuitteLaTableNeRevientPasAuLancementSuivant) {
  testing_support::TestFolder dossier;
  Lire_ListeEvenements();
  // The user removes the type CHR and the last role of BIRT, and adds a type.
  ASSERT_EQ(TableTypesEvenements(0, 2), "CHR");
  // Emptying column 0 marks the type as removed but keeps its row, so the table still has 26 rows
  // before the new one is added.
  TableTypesEvenements(0, 2) = "";
  // Column 4 of BIRT is WITN, its last role, so no later role is hidden by the gap.
  TableTypesEvenements(4, 1) = "";
  // Row 27, one past the 26 defaults.
  const int n = TableTypesEvenements.Derniere() + 1;
  TableTypesEvenements.Redimensionner(n);
  TableTypesEvenements(0, n) = "Recensement";
  TableTypesEvenements(1, n) = "M MAIN";
  Sauver_ListeEvenements();

  // 26 defaults, less CHR, plus Recensement: 26 types again.
  std::vector<std::string> attendus = kTypesParDefaut;
  attendus.erase(attendus.begin() + 1);
  attendus.push_back("Recensement");
  EXPECT_EQ(Cles("Liste Evénements"), attendus);
  // CHR no longer has a name in the table, but the stored list still named it when saving began,
  // and so its section could be found and deleted.
  EXPECT_TRUE(Section("Evénements\\CHR").empty());
  EXPECT_EQ(Cles("Evénements\\BIRT"), (std::vector<std::string>{"CHIL", "FATH", "MOTH"}));
  EXPECT_EQ(Section("Evénements\\Recensement"), (Paires{{"MAIN", "M "}}));

  Lire_ListeEvenements();
  // Reloading closes the gap: MARR moves from row 3 to row 2 and Recensement from row 27 to row
  // 26.
  ASSERT_EQ(TableTypesEvenements.Derniere(), 26);
  EXPECT_EQ(TableTypesEvenements(0, 1), "BIRT");
  EXPECT_EQ(Roles(1).size(), 3u);
  EXPECT_EQ(TableTypesEvenements(0, 2), "MARR");
  EXPECT_EQ(TableTypesEvenements(0, 26), "Recensement");
}

TEST(TypesEvenements, UnLibelleDeLaLangueDevientSonCode) {
  testing_support::TestFolder dossier;
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const std::string enfant = Convertir_CodeLibelle("CHIL");
  const std::string naissance = Convertir_CodeLibelle("BIRT");
  // If the label equalled the code, the conversion would have no visible effect and the test would
  // prove nothing.
  ASSERT_NE(enfant, "CHIL");
  Ecrire("Liste Evénements", {{naissance, ""}});
  // One role the catalogue can turn into a code, and one free text that has to pass through
  // unchanged.
  Ecrire("Evénements\\" + naissance, {{enfant, "M "}, {"Voisin de palier", " H"}});
  Lire_ListeEvenements();
  EXPECT_EQ(TableTypesEvenements(0, 1), naissance);  // the type as stored
  EXPECT_EQ(Roles(1), (std::vector<std::string>{"M CHIL", " HVoisin de palier"}));

  Sauver_ListeEvenements();
  EXPECT_EQ(Cles("Liste Evénements"), (std::vector<std::string>{"BIRT"}));
  EXPECT_EQ(Section("Evénements\\BIRT"), (Paires{{"CHIL", "M "}, {"Voisin de palier", " H"}}));
  // The section under the label is deleted by its stored name before the type is written under its
  // code, so the roles are not kept twice.
  EXPECT_TRUE(Section("Evénements\\" + naissance).empty());
}

TEST(TypesEvenements, HorsDeLaTableUneErreurDIndice) {
  TableTypes table;
  table.Redimensionner(2);
  // Column 20 of row 2 is the far corner and still valid; the four pairs below each lie one step
  // outside an edge.
  table(20, 2) = "x";
  for (auto [colonne, ligne] : {std::pair{21, 1}, {-1, 1}, {0, 3}, {0, -1}}) {
    try {
      table(colonne, ligne);
      // Reached only when no error was raised.
      ADD_FAILURE() << colonne << "," << ligne;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrSubscript);
    }
  }
  // Shrinking drops row 2 with its "x", and growing again brings back an empty row rather than the
  // old text.
  table.Redimensionner(1);
  table.Redimensionner(2);
  EXPECT_EQ(table(20, 2), "");
}

}  // namespace
