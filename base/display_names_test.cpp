/*
 * Checks the text that stands for a person: the name put together from the parts chosen in
 * AffichageNom, and the same name followed by life years or by dates and places. The fixture
 * creates a father and a child with a known identity and text, and saves the chosen parts so that
 * TearDown can put them back. A test picks its parts with Affichage, changes the records or the
 * numbering globals where it needs to, and compares the whole string, blanks included.
 */
#include "base/display_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"

using persons_test::BaseTest;

namespace {

class NomsTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ancien_ = AffichageNom;
    pere_ = Nouvelle_Personne();
    n_ = Nouvelle_Personne();
    Ecrire_Identite(pere_, "Durand;Pierre");
    Ecrire_Pere(n_, pere_);
    Ecrire_Identite(n_, "Martin;Jean;Paul;BEF 12 MAR;ABT 1 APR");
    // The text supplies what the identity lacks: the birth place after "$" and the OCCU line. A
    // dot in it stands for a blank, so "Marin.pêcheur" is shown as "Marin pêcheur".
    Ecrire_TextePersonne(n_, "|Martin ¶Jean $Rennes\r\nOCCU \\Marin.pêcheur\r\nNotes");
  }
  void TearDown() override {
    AffichageNom = ancien_;
    // These globals outlive a test, and a number left over would turn up in later names that show
    // NUMB.
    DeCujus1 = DeCujus2 = 0;
    NumerosDeCujus1.clear();
    NumerosDeCujus2.clear();
    BaseTest::TearDown();
  }
  void Affichage(const std::vector<std::string>& parties) {
    AffichageNom = {};
    // Parts are stored from index 1; with 11 entries in the array, at most 10 parts fit.
    for (size_t i = 0; i < parties.size(); ++i) AffichageNom[i + 1] = parties[i];
  }
  int32_t pere_ = 0, n_ = 0;

 private:
  std::array<std::string, 11> ancien_;
};

TEST_F(NomsTest, PartsOfTheName) {
  struct Cas {
    std::vector<std::string> parties;
    std::string nom;
  };
  // MOTN adds neither text nor blank because n_ has no mother, and NUMB adds nothing without a
  // reference person. In the last case the empty first part ends the list, so the BIRN after it is
  // not shown.
  for (const Cas& c : {Cas{{"FNAM", "BIRN"}, "Jean Martin"}, Cas{{"BIRN", "FNAM", "OFNM"}, "Martin Jean Paul"},
                       // The father's surname, then the person's own first name.
                       Cas{{"FATN", "FNAM"}, "Durand Jean"}, Cas{{"MOTN", "FNAM"}, "Jean"},
                       Cas{{"BIRN", "OCCU"}, "Martin Marin pêcheur"}, Cas{{"BIRN", "NUMB"}, "Martin"},
                       Cas{{"BIRN", "XXXX"}, "Martin"}, Cas{{}, ""}, Cas{{"", "BIRN"}, ""}}) {
    Affichage(c.parties);
    EXPECT_EQ(Nom_Personne(n_), c.nom);
    EXPECT_EQ(Nom_PersonneSeul(n_), c.nom);
  }
}

// The keyword data is read only for a name that shows a keyword; it is then
// left in DonneesMotsCles.
TEST_F(NomsTest, NameReadsTheKeywordDataOnlyWhenItShowsAKeyword) {
  struct Cas {
    std::vector<std::string> parties;
    bool lues;
  };
  for (const Cas& c : {Cas{{"FNAM"}, false}, Cas{{"FNAM", "BIRN", "FATN"}, false}, Cas{{}, false},
                       Cas{{"BIRN", "OCCU"}, true}, Cas{{"BIRN", "XXXX"}, false}}) {
    Affichage(c.parties);
    // A marker row: if it is still there afterwards, the name was built without loading the
    // keyword data.
    DonneesMotsCles = {{"x", "x", "x", "x"}};
    Nom_Personne(n_);
    if (c.lues) {
      ASSERT_GE(DonneesMotsCles.size(), 2u);
      EXPECT_EQ(DonneesMotsCles[1][3], "Marin pêcheur");
    } else {
      EXPECT_EQ(DonneesMotsCles, (TableMotsCles{{"x", "x", "x", "x"}})) << c.parties.size();
    }
  }
}

// The names of a base whose texts hold keyword data, whatever the person
// read before: in record order and back, with and without a keyword shown.
TEST_F(NomsTest, NamesDoNotDependOnThePersonNamedBefore) {
  std::vector<int32_t> personnes = {pere_, n_};
  for (int i = 0; i < 6; ++i) {
    int32_t p = Nouvelle_Personne();
    Ecrire_Identite(p, "Nom" + std::to_string(i) + ";Prénom" + std::to_string(i));
    Ecrire_TextePersonne(p, i % 2 ? "|Nom\r\nOCCU \\Métier" + std::to_string(i) + "\r\nNotes" : "|Nom");
    personnes.push_back(p);
  }
  for (const std::vector<std::string>& parties :
       {std::vector<std::string>{"FNAM", "BIRN"}, std::vector<std::string>{"OCCU", "FNAM"}}) {
    Affichage(parties);
    std::vector<std::string> avant, apres;
    for (int32_t p : personnes) avant.push_back(Nom_Personne(p));
    // This pass runs from the last person to the first and inserts at the front, so both lists end
    // in the same order.
    for (auto it = personnes.rbegin(); it != personnes.rend(); ++it) apres.insert(apres.begin(), Nom_PersonneSeul(*it));
    EXPECT_EQ(avant, apres);
    if (parties[0] == "OCCU") {
      // The two fixture persons come first, so index 3 is i = 1, whose text has an OCCU line, and
      // index 2 is i = 0, whose text has none.
      EXPECT_EQ(avant[3], "Métier1 Prénom1");
      EXPECT_EQ(avant[2], "Prénom0");
    }
  }
}

TEST_F(NomsTest, WritersNameLeavesTheKeywordDataAsItWas) {
  DonneesMotsCles = {{"x", "x", "x", "x"}};
  Affichage({"FNAM"});
  EXPECT_EQ(Nom_PersonneSeul(n_), "Jean");
  EXPECT_EQ(DonneesMotsCles, (TableMotsCles{{"x", "x", "x", "x"}}));
  // A keyword part is read for the name alone.
  Affichage({"BIRN", "OCCU"});
  EXPECT_EQ(Nom_PersonneSeul(n_), "Martin Marin pêcheur");
  EXPECT_EQ(DonneesMotsCles, (TableMotsCles{{"x", "x", "x", "x"}}));
}

TEST_F(NomsTest, NumbersUnderTheReferencePersons) {
  Affichage({"NUMB", "FNAM"});
  DeCujus1 = 1;
  NumerosDeCujus1.assign(5, 0);
  NumerosDeCujus1[static_cast<size_t>(n_)] = 1;
  // The person's value 1 is an index into the ancestor numbers and gives [12]; the -1 set below
  // selects index 1 of the descendant numbers and gives {3.2}.
  AscendantsDeCujus1 = {0, 12};
  EXPECT_EQ(Nom_Personne(n_), "[12] Jean");
  DeCujus2 = 1;
  NumerosDeCujus2.assign(5, 0);
  NumerosDeCujus2[static_cast<size_t>(n_)] = -1;
  DescendantsDeCujus2 = {"", "3.2"};
  EXPECT_EQ(Nom_Personne(n_), "[12] {3.2} Jean");
  // A person beyond the numbering has no number.
  const int32_t loin = 9;
  EXPECT_EQ(Nom_Personne(loin), "");
}

TEST_F(NomsTest, LifeYears) {
  Affichage({"FNAM", "BIRN"});
  struct Cas {
    std::string naissance, deces, texte;
  };
  // The "<" and "~" come from BEF and ABT in the identity written by SetUp, the years from the
  // fields written here.
  for (const Cas& c : {Cas{"1850", "", "Jean Martin (o<1850) "}, Cas{"", "1910", "Jean Martin (+~1910)"},
                       Cas{"1850", "1910", "Jean Martin (<1850-~1910)"}, Cas{"", "", "Jean Martin "}}) {
    Ecrire_AnneeNaissance(n_, c.naissance);
    Ecrire_AnneeDeces(n_, c.deces);
    EXPECT_EQ(Nom_DatesVie(n_), c.texte);
    EXPECT_EQ("Jean Martin" + Annees_Vie(n_), c.texte);
  }
}

class NomsDatesLieux : public NomsTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
};

TEST_F(NomsDatesLieux, DatedAndPlacedBirthAndDeath) {
  Affichage({"FNAM", "BIRN"});
  int32_t p = Nouvelle_Personne();
  Ecrire_Identite(p, "Le Goff;Anne;;12/3;1/4");
  Ecrire_AnneeNaissance(p, "1850");
  // With a year the date stays in figures, 12/3/1850; without one, 1/4 is spelled out as "1er
  // avril".
  EXPECT_EQ(Nom_DatesLieux(p), "Anne Le Goff °12/3/1850 †1er avril ");
  Ecrire_TextePersonne(p, "|Le.Goff ~Saint.Malo");
  Ecrire_AnneeDeces(p, "1910");
  EXPECT_EQ(Nom_DatesLieux(p), "Anne Le Goff °12/3/1850 †1/4/1910 Saint Malo");
  // Only a birth year: no blank between the sign and the year.
  Ecrire_Identite(p, "Le Goff;Anne");
  Ecrire_AnneeDeces(p, "");
  Ecrire_TextePersonne(p, "");
  EXPECT_EQ(Nom_DatesLieux(p), "Anne Le Goff °1850");
  EXPECT_EQ(Nom_DatesLieux(n_), "Jean Martin °avant 12 mars  Rennes †vers 1 avril ");
}

}  // namespace
