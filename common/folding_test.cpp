/*
 * Checks folding, the stored form of values, surname keys, capitalisation and the default particle
 * list against exact results. Several tests run a table of inputs through one loop and stream the
 * input into the failure message. Surname keys and capitalisation depend on the program-wide
 * particle tables and MotCleNom, so the tests that change these use a fixture that resets them
 * before and after.
 */
#include "common/folding.h"

#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

// Each test starts from the default particles and leaves the settings as it
// found them.
class NameKeys : public ::testing::Test {
 protected:
  void SetUp() override { Retablir_ParticulesParDefaut(); }
  void TearDown() override {
    Retablir_ParticulesParDefaut();
    MotCleNom = saved_;
  }
  // Initialised while the fixture object is built, before SetUp and the test body. googletest
  // builds a new fixture for each test, so this is the value from before the body assigned its
  // own.
  std::string saved_ = MotCleNom;
};

TEST(Folding, FoldsCaseAccentsAndPunctuationKeepingLength) {
  // The literal holding \x92 is cut before "f" because a hex escape takes in every hex digit that
  // follows it, and f is one.
  struct Case {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Jean-Pierre d'Évreux, fils", "JEAN PIERRE D EVREUX  FILS"},
      {"àáâãäå ç èéêë ìíîï ð ñ òóôõöø ùúûü ý", "AAAAAA C EEEE IIII D N OOOOOO UUUU Y"},
      {"a.b_c;d:e\x92" "f\xB4g", "A B C D E F G"},
      {"Æß", "Æß"},
      {"øÿœš", "OŸŒŠ"},
      {"(x/y&z)", "(X/Y&Z)"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string f = Normaliser_Majuscules(c.text);
    EXPECT_EQ(f, c.folded) << c.text;
    EXPECT_EQ(f.size(), std::string(c.text).size()) << c.text;
  }
}

TEST(Folding, FoldingTwiceChangesNothingForAnyByte) {
  // The counter is an int: an 8-bit one could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    char c = Normaliser_Caractere(static_cast<char>(b));
    EXPECT_EQ(Normaliser_Caractere(c), c) << b;
  }
}

TEST(Folding, StoredValueForm) {
  EXPECT_EQ(Coder_Cle("  le  Puy "), "le..Puy");
  EXPECT_EQ(Decoder_Cle(".a.b."), "a b");
  EXPECT_EQ(Coder_Cle(""), "");
  // Periods come back as periods; a value without one is stored as it always was.
  struct Cas {
    const char* valeur;
    const char* stockee;
  };
  const Cas cas[] = {
      {"St. Mary, LA", "St\xB7.Mary,.LA"}, {"Co., CA", "Co\xB7,.CA"}, {" Saint  Jean.d ", "Saint..Jean\xB7" "d"},
      {"...", "\xB7\xB7\xB7"},           {"a . b", "a.\xB7.b"},       {"Saint Malo", "Saint.Malo"},
      {"Zo\xE9-Anne d'Arc", "Zo\xE9-Anne.d'Arc"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Coder_Cle(c.valeur), c.stockee) << c.valeur;
    // Only the outer blanks are lost on the round trip: " Saint  Jean.d " comes back with its two
    // inner blanks and its period.
    EXPECT_EQ(Decoder_Cle(Coder_Cle(c.valeur)), vb::Trim(c.valeur)) << c.valeur;
    // Appended to a text, the same stored form after what the text held.
    std::string t = " $";
    Ajouter_Cle(t, c.valeur);
    EXPECT_EQ(t, std::string(" $") + c.stockee) << c.valeur;
  }
  // The sorting key of a name is what it always was.
  EXPECT_EQ(Calculer_CleNom("St. John"), "St..John");
}

TEST_F(NameKeys, SurnameKeysMoveLeadingParticlesWhenAsked) {
  // Particles are tried in list order, not in the order of the name, and one that leads is removed
  // as often as it repeats. "de de Tour" therefore loses both.
  struct Case {
    const char* mot;
    const char* nom;
    const char* cle;
  } cases[] = {
      {"1", "de la Tour", "Tour.(de.la)"},
      {"1", "la de Tour", "de.Tour.(la)"},  // "de" had its turn before "la" was removed
      {"1", "de de Tour", "Tour.(de.de)"},
      {"1", "d'Arc", "Arc.(d)"},
      {"1", "Delattre", "Delattre"},
      {"1", "de", "(de)"},
      {"1", "DE LA TOUR", "TOUR.(de.la)"},  // particles in their listed form
      {"1", "van der Berg", "der.Berg.(van)"},
      {"0", "de la Tour", "de.la.Tour"},
      {"0", "O'Neil-Smith", "O.Neil.Smith"},
      {"0", " Le_Gall´x’y ", "Le.Gall.x.y"},
      {"0", "", ""},
  };
  for (const auto& c : cases) {
    MotCleNom = c.mot;
    EXPECT_EQ(Calculer_CleNom(c.nom), c.cle) << c.nom << " / " << c.mot;
  }
}

TEST_F(NameKeys, ReplacedParticleListIsUsed) {
  MotCleNom = "1";
  // With "la" listed before "de" the results swap: "la de Tour" now loses both particles, while
  // "de la Tour" keeps "la", whose turn had passed when "de" was removed.
  Definir_Particules({"", "la", "de", "Van"}, {0, 1, 1, 0}, {0, 0, 0, 1});
  EXPECT_EQ(Calculer_CleNom("de la Tour"), "la.Tour.(de)");
  EXPECT_EQ(Calculer_CleNom("la de Tour"), "Tour.(la.de)");
  EXPECT_EQ(Calculer_CleNom("van Gogh"), "van.Gogh");  // not flagged for surnames
  EXPECT_EQ(Mettre_Initiales("jan van gogh", "P"), "Jan Van Gogh");
  // One surname flag against two particles: tables of unequal size are refused.
  EXPECT_THROW(Definir_Particules({"", "de"}, {0}, {0, 0}), std::exception);
}

TEST_F(NameKeys, CapitalisationOfTypedNames) {
  struct Case {
    const char* texte;
    const char* genre;
    const char* resultat;
  } cases[] = {
      {"JEAN-PIERRE", "P", "Jean-Pierre"},
      {"o'neil", "N", "O'Neil"},
      {"jean d'arc", "N", "Jean d'Arc"},
      {"jean d'arc", "P", "Jean D'Arc"},  // "d" applies to surnames only
      {"DE LA FONTAINE", "N", "de la Fontaine"},
      {"ardent", "N", "Ardent"},
      {"louis xiv", "P", "Louis XIV"},  // "IV" is inside a word, "XIV" is not
      {"ÉLISE DE L'ÉTANG", "N", "Élise de l'Étang"},
      {"de la tour", "X", "De La Tour"},
      {"", "N", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Mettre_Initiales(c.texte, c.genre), c.resultat) << c.texte << " / " << c.genre;
}

TEST(Particles, DefaultListAsWrittenOnFirstRun) {
  auto d = Particules_ParDefaut();
  // An assertion that ends the test, because d[40] below needs all 41 entries.
  ASSERT_EQ(d.size(), 41u);
  EXPECT_STREQ(d[0].particule, "af");
  EXPECT_STREQ(d[17].particule, "la");
  EXPECT_EQ(d[17].nom, 1);
  EXPECT_EQ(d[17].prenom, 1);
  EXPECT_STREQ(d[40].particule, "zu");
  Retablir_ParticulesParDefaut();
  // One more than the defaults, for the empty element 0: default k is element k + 1, so "la",
  // d[17], becomes element 18.
  ASSERT_EQ(Particules.size(), 42u);
  EXPECT_EQ(Particules[0], "");
  EXPECT_EQ(Particules[5], "de");
  EXPECT_EQ(ParticulesNom[13], 0);
  EXPECT_EQ(ParticulesPrenom[13], 1);  // "II"
}

}  // namespace
