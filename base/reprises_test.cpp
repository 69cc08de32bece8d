/*
 * The rewrites are tested at two levels: tables of texts before and after for the two text
 * functions, then full walks on a test base with names, texts, definitions and index lists read
 * back. The settings and the job host are shared by the tests, so the fixture resets them around
 * each one. Scripted message boxes and an event pump make an answer or a stop come at a known
 * step.
 */
#include "base/reprises.h"

#include <gtest/gtest.h>

#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "common/packed.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"

namespace {

using testing_support::ScriptedMessages;

// Starts each test with no case conversion and an empty first-name setting, so a test states only
// the settings it needs.
class Reprise : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    persons_test::BaseTest::SetUp();
    ConversionNom.clear();
    ConversionPrenom.clear();
    ancienMotClePrenom_ = MotClePrenom;
    MotClePrenom.clear();
  }
  void TearDown() override {
    MotClePrenom = ancienMotClePrenom_;
    ConversionNom.clear();
    ConversionPrenom.clear();
    // A pump may hold references to locals of the test that set it, so it must not outlive that
    // test.
    vb::Jobs().SetEventPump(nullptr);
    persons_test::BaseTest::TearDown();
  }
  // Turns the new base's first-name definition into another one.
  static void Sans_DefinitionPrenom() {
    // Changes the marker in place and removes nothing, so the number of definitions stays the same
    // and a later increase can come only from the rebuild.
    for (int16_t n = 1; n <= NombreMotsCles; ++n)
      if (Lire_Indice(n).substr(0, 1) == "¶") {
        std::string code = "OCCU";
        Ecrire_Indice(n, "%", code, 0);
      }
  }
  // The walks follow the sorted list, so the person is entered there to be visited. The text is
  // written directly, without the index update that the rewrites make.
  static int32_t Ajouter(const std::string& identite, const std::string& texte) {
    int32_t n = Nouvelle_Personne();
    Maj_TriPersonnes(n, n, "A");
    Ecrire_Identite(n, identite);
    Ecrire_TextePersonne(n, texte);
    return n;
  }
  // The definitions whose marker is ¶.
  static int DefinitionsPrenom() {
    int nombre = 0;
    for (int16_t n = 1; n <= NombreMotsCles; ++n)
      if (Lire_Indice(n).substr(0, 1) == "¶") ++nombre;
    return nombre;
  }

 private:
  std::string ancienMotClePrenom_;
};

// The rows end the value in each possible way: space, carriage return, tab and end of text. Those
// without a marker cover the three ways of starting the first line.
TEST(ValeurMarquee, ReplacedInPlaceOrPutAtTheHeadOfTheFirstLine) {
  struct Cas {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"|de.la.Tour ¶Jean\r\nnotes", "|KEY ¶Jean\r\nnotes"},
      {"| ¶Jean\r\n", "|KEY ¶Jean\r\n"},          // empty value
      {"|\r\nnotes", "|KEY\r\nnotes"},
      {"¶Jean |Durand\tx", "¶Jean |KEY\tx"},
      {"|Durand", "|KEY"},
      {"¶Jean\r\nnotes", "|KEY ¶Jean\r\nnotes"},  // no surname value: head of line 1
      {"\r\nnotes", "|KEY\r\nnotes"},
      {"", "|KEY\r\n"},
  };
  for (const auto& c : cas) EXPECT_EQ(Reprises::Remplacer_Valeur(c.texte, '|', "KEY"), c.attendu) << c.texte;
}

// The rows follow the order of the rules: value already present, other value replaced, value put
// after the surname, value put at the head. "¶Jeanne" checks that a mere prefix does not pass for
// the value.
TEST(ValeurPrenom, PlacedByTheRulesOfTheFirstLine) {
  struct Cas {
    const char* texte;
    const char* motCle;
    const char* attendu;
  } cas[] = {
      {"|Martin\r\n", "¶Jean", "|Martin ¶Jean\r\n"},
      {"|Martin ¶Jean\r\n", "¶Jean", "|Martin ¶Jean\r\n"},       // already there
      {"|Martin ¶Jeanne\r\n", "¶Jean", "|Martin ¶Jean\r\n"},     // a longer value is replaced
      {"|Martin ¶Paul x\r\n", "¶Jean", "|Martin ¶Jean x\r\n"},
      {"|Martin", "¶Jean", "|Martin ¶Jean"},
      {"|", "¶Jean", "|"},
      {"x\r\n", "¶Jean", "¶Jean x\r\n"},
      {"", "¶Jean", "¶Jean\r\n"},
      {"|Martin\r\n", "¶", "|Martin\r\n"},                       // no first name
  };
  for (const auto& c : cas) EXPECT_EQ(Reprises::Placer_Prenom(c.texte, c.motCle), c.attendu) << c.texte;
}

TEST_F(Reprise, CaseRewriteOfSurnamesKeepsTheDayMonthsAndTheText) {
  ConversionNom = "1";
  // The identity keeps its spaces and the text value has dots, so one surname must come out as "DE
  // LA TOUR" in the first and "DE.LA.TOUR" in the second. The day code must survive, since the
  // whole identity is written again.
  int32_t p = Ajouter("de la Tour;Jean;Pierre;1503;", "|de.la.Tour ¶Jean\r\nnotes");
  int32_t q = Ajouter("Durand;Marie;", "");
  Reprises::Reprise_MinMaj();
  EXPECT_EQ(Lire_Nom(p), "DE LA TOUR");
  EXPECT_EQ(Lire_Prenom(p), "Jean");
  EXPECT_EQ(Lire_AutresPrenoms(p), "Pierre");
  EXPECT_EQ(Lire_JourNaissanceCode(p), "1503");
  EXPECT_EQ(Lire_TextePersonne(p), "|DE.LA.TOUR ¶Jean\r\nnotes");
  EXPECT_EQ(Lire_Nom(q), "DURAND");
  EXPECT_EQ(Lire_TextePersonne(q), "|DURAND\r\n");
  EXPECT_FALSE(vb::Jobs().Visible());
  // The title can still be read after the job has ended, which shows which job ran.
  EXPECT_EQ(vb::Jobs().Title(), "M546 &1 &2");
}

TEST_F(Reprise, CaseRewriteOfFirstNamesWithInitialCapitals) {
  ConversionPrenom = "2";
  // Only first names are converted here, so the surname value is computed again but comes out
  // equal and the text stays the same.
  int32_t p = Ajouter("Martin;JEAN;PIERRE PAUL;", "|Martin\r\n");
  Reprises::Reprise_MinMaj();
  EXPECT_EQ(Lire_Nom(p), "Martin");
  EXPECT_EQ(Lire_Prenom(p), "Jean");
  EXPECT_EQ(Lire_AutresPrenoms(p), "Pierre Paul");
  EXPECT_EQ(Lire_TextePersonne(p), "|Martin\r\n");
}

TEST_F(Reprise, CaseRewriteWithoutSettingsWritesNothing) {
  Ajouter("de la Tour;Jean;", "");
  // Saving first gives a known state: an unmoved end of base and an unset change mark then show
  // that the walk wrote nothing. The empty text must not gain a surname value either.
  ASSERT_TRUE(Enregistrer_Base());
  std::string octets = vb::ReadAll(CheminBase);
  int64_t finBase = FinBase;
  Reprises::Reprise_MinMaj();
  EXPECT_EQ(FinBase, finBase);
  EXPECT_EQ(Lire_TextePersonne(1), "");
  EXPECT_EQ(BaseModifiee, " ");
}

TEST_F(Reprise, KeywordRebuildOfTheFirstLine) {
  struct Cas {
    const char* identite;
    const char* motClePrenom;
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"Martin;;", "", "", "|Martin\r\n"},
      {"Martin;Jean;", "", "", "|Martin ¶Jean\r\n"},
      {"Martin;Jean Pierre;", "1", "", "|Martin ¶Jean Pierre\r\n"},
      {"Martin;Jean Pierre;", "", "", "|Martin ¶Jean.Pierre\r\n"},
      // The surname value is replaced; the other words stay.
      {"Martin;Jean;", "", "mot |Durand ¶Jean\r\nnotes", "mot |Martin ¶Jean\r\nnotes"},
      {"Martin;Jean;", "", "mot\r\nnotes", "|Martin ¶Jean mot\r\nnotes"},
      // An empty surname leaves the surname value as it is.
      {";Jean;", "", "|Durand\r\n", "|Durand ¶Jean\r\n"},
  };
  // Each row adds a person and rebuilds the whole base, so earlier persons are walked again under
  // the new setting; only the newest is checked.
  for (const auto& c : cas) {
    MotClePrenom = c.motClePrenom;
    int32_t p = Ajouter(c.identite, c.texte);
    Reprises::Reprise_MotsCles();
    EXPECT_EQ(Lire_TextePersonne(p), c.attendu) << c.identite << " / " << c.texte;
  }
  // The new base already has its first-name definition, and repeated rebuilds must not add a
  // second.
  EXPECT_EQ(DefinitionsPrenom(), 1);
}

TEST_F(Reprise, FirstNameDefinitionIsAddedOnceEvenWhenStopped) {
  Sans_DefinitionPrenom();
  ASSERT_EQ(DefinitionsPrenom(), 0);
  int16_t avant = NombreMotsCles;
  int32_t p = Ajouter("Martin;Jean;", "");
  int32_t q = Ajouter("Durand;Marie;", "");
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The walk lets events run before each person, so a stop on the second turn comes after p is
    // written and before q is treated.
    if (++tours == 2) vb::Jobs().RequestStop();
  });
  Reprises::Reprise_MotsCles();
  EXPECT_EQ(Lire_TextePersonne(p), "|Martin ¶Jean\r\n");
  EXPECT_EQ(Lire_TextePersonne(q), "");  // not reached
  EXPECT_EQ(DefinitionsPrenom(), 1);
  EXPECT_EQ(NombreMotsCles, avant + 1);
  EXPECT_EQ(BaseModifiee, "1");

  vb::Jobs().SetEventPump(nullptr);
  // Without the pump the walk reaches q. The definition added by the stopped run is found, so the
  // count does not rise again.
  Reprises::Reprise_MotsCles();
  EXPECT_EQ(Lire_TextePersonne(q), "|Durand ¶Marie\r\n");
  EXPECT_EQ(NombreMotsCles, avant + 1);
  EXPECT_EQ(DefinitionsPrenom(), 1);
}

TEST_F(Reprise, AnIndexedNameValueDefinitionAsksBeforeTheRebuild) {
  int32_t p = Ajouter("Martin;Jean;", "");
  std::string sansCode;
  // The question depends on a nonzero list position and not on the contents, so an empty list is
  // enough to trigger it.
  int32_t listeVide = Ajouter_Base(Coder_Long(0));  // an index list without entries
  Ecrire_Indice(2, "¶", sansCode, listeVide);
  {
    // The block ends this script before the next one, with the opposite answer, is set up.
    ScriptedMessages messages;
    messages.ExpectMsgBox("M920", vb::vbCancel);
    Reprises::Reprise_MotsCles();
    EXPECT_EQ(messages.asked().back().buttons, vb::vbOKCancel);
  }
  EXPECT_EQ(Lire_TextePersonne(p), "");
  ScriptedMessages messages;
  messages.ExpectMsgBox("M920", vb::vbOK);
  Reprises::Reprise_MotsCles();
  EXPECT_EQ(Lire_TextePersonne(p), "|Martin ¶Jean\r\n");
}

// The persons that the surname index lists under a key.
std::string Personnes_Indexees(const std::string& valeur) {
  // Index keys are compared in normalized capitals, so "Leroy" finds the entry made from "|LEROY".
  // An absent key and an empty list both give "".
  for (int32_t k = 1; k <= NombreEntreesIndex; ++k)
    if (Lire_CleIndex(k) == Normaliser_Majuscules(valeur)) return Lire_ListeIndex(k);
  return {};
}

TEST_F(Reprise, TheSurnameIndexFollowsEveryRewrittenText) {
  int32_t p = Ajouter("Martin;Jean;", "|Durand\r\n");
  // Enters the old surname by hand, because Ajouter does not; otherwise there would be no entry
  // for the rebuild to move.
  Maj_IndexPersonne(p, "", "|Durand\r\n");
  ASSERT_EQ(Personnes_Indexees("Durand"), Coder_Long(p));
  Reprises::Reprise_MotsCles();
  EXPECT_EQ(Personnes_Indexees("Durand"), "");
  EXPECT_EQ(Personnes_Indexees("Martin"), Coder_Long(p));

  ConversionNom = "1";
  // This text was never indexed and has no surname value: the case rewrite has to add the value
  // and its index entry together.
  int32_t q = Ajouter("Leroy;Paul;", "notes");
  Reprises::Reprise_MinMaj();
  EXPECT_EQ(Lire_TextePersonne(q), "|LEROY notes");
  EXPECT_EQ(Personnes_Indexees("Leroy"), Coder_Long(q));
}

TEST_F(Reprise, RefusedWhileAnotherJobRuns) {
  // With no first-name definition at the start, a final count of 0 shows that the refused rebuild
  // did not add one.
  Sans_DefinitionPrenom();
  int32_t p = Ajouter("Martin;Jean;", "");
  vb::Jobs().Begin("autre");
  ScriptedMessages messages;
  // One box for each of the two calls, as each checks for a running job by itself.
  messages.ExpectMsgBox("M503").ExpectMsgBox("M503");
  // Without this setting the surname would stay the same even if the case rewrite did run, and the
  // check on it would prove nothing.
  ConversionNom = "1";
  Reprises::Reprise_MinMaj();
  Reprises::Reprise_MotsCles();
  vb::Jobs().End();
  EXPECT_EQ(Lire_Nom(p), "Martin");
  EXPECT_EQ(Lire_TextePersonne(p), "");
  EXPECT_EQ(DefinitionsPrenom(), 0);
}

}  // namespace
