/*
 * Builds small bases person by person, runs the check on them and compares what it reports with
 * the message numbers expected for each person. The reports reach a recording anomaly window that
 * the fixture installs through Fenetre_Anomalies, so a test can read them in their order of
 * arrival and see whether the run began and ended. A scripted clock and an event pump let a test
 * act between two persons: stop the job, start a second one, close the window or change the base.
 * Familles adds the French catalogue, blank keyword tables and helpers for events. The base, the
 * person order and the job are global, so the fixtures set them up and put them back around each
 * test.
 */
#include "maintenance/controle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/jobs.h"
#include "tools/base_demo.h"
#include "testing/scripted_messages.h"

using testing_support::ScriptedMessages;

namespace {

using Anomalies = std::vector<std::pair<int32_t, int32_t>>;

// The anomaly window as the check sees it: what it was told, and whether it
// is loaded.
class Releve : public ListeAnomalies {
 public:
  // The count tells a refused start from a real one: a refusal must leave it as it was, since
  // clearing here would lose what a running check has found.
  void Vider_Anomalies() override {
    ++vidages;
    anomalies.clear();
  }
  // Order and repeats are kept, so a test can compare the exact sequence of reports.
  void Ajouter_Anomalie(const int32_t& message, const int32_t& personne) override {
    anomalies.emplace_back(message, personne);
  }
  // Stays at 0 when the window was closed during the run, and is 1 after a run that was stopped by
  // request.
  void Fin_Controle() override { ++fins; }
  // The kinds reported on person n.
  std::set<int32_t> De(int32_t n) const {
    // A set drops repeats: three reports of 495 on one person give a single 495 here. A test that
    // counts repeats has to read `anomalies` itself.
    std::set<int32_t> m;
    for (const auto& [message, p] : anomalies)
      if (p == n) m.insert(message);
    return m;
  }
  Anomalies anomalies;
  int vidages = 0, fins = 0;
  // Set when the check asks for the window to be brought up; a test puts it back to false to play
  // the user closing the window.
  bool charge = false;
};

class Controle : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // With "0" the order itself is not tested, so persons can be appended in whatever order suits
    // a case without adding 506 to the results.
    ModeTri = "0";
    // Follows the contract of Fenetre_Anomalies: asking with `amener` loads the window, asking
    // without it gives nullptr once it is closed. The lambda refers to the fixture, so TearDown
    // must take it out.
    Fenetre_Anomalies = [this](bool amener) -> ListeAnomalies* {
      if (amener) releve_.charge = true;
      return releve_.charge ? &releve_ : nullptr;
    };
  }
  // These hooks outlive a test unless removed. A pump refers to local variables of the test body,
  // which are gone by now, so it is dropped before the job is ended. End closes a job that a test
  // left open, and DemandeArret is lowered so that the next run is not stopped at once.
  void TearDown() override {
    Fenetre_Anomalies = nullptr;
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    DemandeArret = false;
    BaseTest::TearDown();
  }
  // A person of the person order, placed after the others.
  static int32_t Personne(const std::string& identite, const std::string& sexe = "H", const std::string& naissance = "",
                          int32_t pere = 0, int32_t mere = 0) {
    // The record comes first: NbPersonnesTriees is read for the position once Personne_Essai has
    // returned, so swapping the two steps would place the person by an older count.
    const int32_t n = Personne_Essai(identite, sexe, naissance, pere, mere);
    Placer_TriPersonnes(NbPersonnesTriees, n);
    return n;
  }
  // Every call of the yield runs the pump.
  static void Ceder_AChaquePersonne() {
    // Each reading is 1000 above the last, so time has passed at every yield. Being static, the
    // value goes on rising from one test to the next and the clock never runs backwards.
    static int64_t horloge = 0;
    vb::Jobs().SetClock([] { return horloge += 1000; });
  }
  // Runs the check; no message box may come up.
  void Controler() {
    // No box is announced to this script, so one that comes up counts against the test. A test
    // that expects a box makes its own script and calls Controler_Base directly.
    ScriptedMessages messages;
    Controler_Base();
  }

  Releve releve_;
};

// The pairs are chosen so that the two ways of comparing disagree: "850" is below "0851" as a
// number but above it as text, and "0100" is above "99" as a number but below it as text. With
// "185?" against "1850" the text rule decides, and '?' sorts after '0', hence 1.
TEST(ClesAnnees, NumbersCompareAsNumbersAndTheRestCharacterByCharacter) {
  struct Cas {
    const char *a, *b;
    // Compared for equality, so the result has to be exactly -1, 0 or 1 here.
    int signe;
  } const cas[] = {
      {"1850", "1851", -1}, {"1850", "1850", 0}, {"0999", "1000", -1}, {"-050", "0010", -1},
      {"2000", "0999", 1}, {"850", "0851", -1}, {"0100", "99", 1}, {" 850", "0850", 0},
      // Not both numbers: as texts.
      {"185?", "1850", 1}, {"184?", "1850", -1}, {"Z   ", "1850", 1}, {"0999", "1?00", -1},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(controle::Comparer_Cles(c.a, c.b), c.signe) << c.a << " " << c.b;
    // The same pairs go through the keys worked out in advance, so the two overloads cannot drift
    // apart.
    EXPECT_EQ(controle::Comparer_Cles(controle::Cle(c.a), controle::Cle(c.b)), c.signe) << c.a << " " << c.b;
  }
}

// A key read once gives what the run time reads of its text and of its
// first three characters.
TEST(ClesAnnees, AKeyReadsAsTheRunTimeReadsItsText) {
  for (const std::string texte : {"1850", "0850", "0000", "-050", " 850", "Z   ", "185?", "18", "", "1e3", "12.5",
                                  "999999999999999", "1234567890123456789", "12 4"}) {
    const controle::Cle cle(texte);
    EXPECT_EQ(cle.numerique, vb::IsNumeric(texte)) << texte;
    // The value is compared for numeric keys alone; nothing is required of it for a text such as
    // "Z   ".
    if (cle.numerique) {
      EXPECT_EQ(cle.valeur, vb::Val(texte)) << texte;
    }
    // The length is tested first: "18" reads as a number but has no first three characters, so no
    // decade. "185?" is the reverse, not a number as a whole but with the decade 185.
    const bool decennie = texte.size() >= 3 && vb::IsNumeric(texte.substr(0, 3));
    EXPECT_EQ(cle.decennie, decennie) << texte;
    if (decennie) {
      EXPECT_EQ(cle.valeurDecennie, vb::Val(texte.substr(0, 3))) << texte;
    }
  }
}

// Person tests, each on the second of two persons: a father born in 1820
// and his son, whose sex, names and years the case sets.
TEST_F(Controle, PersonTests) {
  // The father is there to keep 509 out of the results, and the one case without him expects it.
  // The hundred-year limit is inclusive: 1850 + 100 = 1950 passes and 1951 gives 496. As texts,
  // "195?" comes after "1850" because '9' follows '8', while "184?" comes before it and gives 510.
  struct Cas {
    const char* identite;
    const char* sexe;
    const char* naissance;
    const char* deces;
    bool avecPere;
    std::set<int32_t> attendu;
  } const cas[] = {
      {"DUPONT;Jean;;;", "H", "1850", "", true, {}},
      {"DUPONT;Jean;;;", "I", "1850", "", true, {507}},
      {"DUPONT;Jean;;;", "", "1850", "", true, {507}},
      {";Jean;;;", "F", "1850", "", true, {484}},
      {"DUPONT;;;;", "H", "1850", "", true, {483}},
      {"DUPONT;Jean;;;", "H", "1850", "", false, {509}},
      {"DUPONT;Jean;;;", "H", "1850", "1849", true, {510}},
      {"DUPONT;Jean;;;", "H", "1850", "1850", true, {}},
      // Death and birth a hundred years apart, then one more.
      {"DUPONT;Jean;;;", "H", "1850", "1950", true, {}},
      {"DUPONT;Jean;;;", "H", "1850", "1951", true, {496}},
      // A death without a birth year.
      {"DUPONT;Jean;;;", "H", "", "1951", true, {}},
      // Keys that are not numbers compare as texts, with no offset.
      {"DUPONT;Jean;;;", "H", "1850", "195?", true, {}},
      {"DUPONT;Jean;;;", "H", "1850", "184?", true, {510}},
      {"DUPONT;Jean;;;", "H", "18?0", "2000", true, {}},
  };
  for (const Cas& c : cas) {
    const int32_t pere = Personne("DUPONT;Pierre;;;", "H", "1820");
    const int32_t n = Personne(c.identite, c.sexe, c.naissance, c.avecPere ? pere : 0);
    Ecrire_AnneeDeces(n, c.deces);
    // The window is cleared at the start of each run and every case has new person numbers, so
    // nothing from an earlier case can show up in De(n).
    Controler();
    EXPECT_EQ(releve_.De(n), c.attendu) << c.identite << " " << c.sexe << " " << c.naissance << "-" << c.deces;
    // Taken out of the order for the next case.
    Maj_TriPersonnes(NbPersonnesTriees, n, "S");
    // The count has not been lowered yet: the son left the last position, so the father is at the
    // count less one. The count is then brought down by two by hand.
    Maj_TriPersonnes(NbPersonnesTriees - 1, pere, "S");
    NbPersonnesTriees -= 2;
  }
}

// An order fault is reported on the later of two neighbours, so 506 is expected on b and never on
// a. Only 506 is counted, because these persons have no parents and bring other messages too.
TEST_F(Controle, TheOrderIsTestedByTheSortMode) {
  // Out of order by birth year and by name.
  const int32_t a = Personne("MARTIN;Paul;;;", "H", "1850");
  const int32_t b = Personne("DUPONT;Jean;;;", "H", "1840");
  struct Cas {
    const char* mode;
    bool signale;
  } const cas[] = {{"0", false}, {"", false}, {"1", true}, {"2", true}};
  for (const Cas& c : cas) {
    ModeTri = c.mode;
    Controler();
    EXPECT_EQ(releve_.De(a).count(506), 0u) << c.mode;
    EXPECT_EQ(releve_.De(b).count(506), c.signale ? 1u : 0u) << c.mode;
  }
  // In order: nothing.
  Maj_TriPersonnes(1, a, "S");
  // Taking a out moves b to position 1, and a goes back in at 2. One person left and one came in,
  // so the count needs no change.
  Maj_TriPersonnes(2, a, "A");
  for (const char* mode : {"1", "2"}) {
    ModeTri = mode;
    Controler();
    EXPECT_EQ(releve_.De(a).count(506) + releve_.De(b).count(506), 0u) << mode;
  }
  // The name key folds case and accents: "Éric" after "eric" is in order.
  ModeTri = "2";
  // The first two names fold to the same text, and equal neighbours are in order. Dominique,
  // placed after them, is reported, which shows that the name test was really running.
  const int32_t c = Personne("ZOLA;eric;;;", "H");
  const int32_t d = Personne("ZOLA;Éric;;;", "H");
  const int32_t e = Personne("ZOLA;Dominique;;;", "H");
  Controler();
  EXPECT_EQ(releve_.De(c).count(506), 0u);
  EXPECT_EQ(releve_.De(d).count(506), 0u);
  EXPECT_EQ(releve_.De(e).count(506), 1u);
}

// Even with no one to test, the run clears the list once and ends once, so the window is not left
// waiting.
TEST_F(Controle, AnEmptyBaseShowsNoBoxAndEndsTheRun) {
  Controler();
  EXPECT_EQ(releve_.vidages, 1);
  EXPECT_EQ(releve_.fins, 1);
  EXPECT_TRUE(releve_.anomalies.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Controle, TheFrameShowsTheCheckAndItsProgressEveryHundredPersons) {
  for (int i = 0; i < 250; ++i) Personne("DUPONT;Jean;;;");
  Ceder_AChaquePersonne();
  std::vector<std::string> progression;
  vb::Jobs().SetEventPump([&] {
    EXPECT_TRUE(vb::Jobs().Visible());
    EXPECT_EQ(vb::Jobs().Title(), Lire_Message(504));
    EXPECT_EQ(vb::Jobs().Line1(), Lire_Message(505));
    // The pump runs far more often than the line changes, so a text is kept only when it differs
    // from the last one. The 250 persons thus leave three entries: blank until the hundredth, then
    // "100/250" and "200/250"; 250 is not a multiple of 100 and adds none.
    if (progression.empty() || progression.back() != vb::Jobs().Line2()) progression.push_back(vb::Jobs().Line2());
  });
  Controler();
  EXPECT_EQ(progression, (std::vector<std::string>{"", "100/250", "200/250"}));
  EXPECT_EQ(releve_.anomalies.size(), 250u);  // 509 for each
  EXPECT_FALSE(vb::Jobs().Visible());
}

// The demo base is the first base a user opens: its own check finds nothing.
TEST_F(Controle, TheDemoBaseHasNoAnomaly) {
  Remplir_BaseDemo();
  // Without unions the family and union tests would have nothing to look at, and an empty list of
  // anomalies would prove little.
  ASSERT_GT(NumeroMaxMariage, 0);
  Controler();
  EXPECT_EQ(releve_.anomalies, Anomalies{});
  EXPECT_EQ(releve_.fins, 1);
}

TEST_F(Controle, AStopPartWayShowsTheMessageAndKeepsWhatWasFound) {
  for (int i = 0; i < 5; ++i) Personne("DUPONT;Jean;;;");
  Ceder_AChaquePersonne();
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The third turn comes before person 3, so persons 1 and 2 are already reported and the other
    // three are not reached. The window is still open, hence its Fin_Controle is called even
    // though the run was cut short.
    if (++tours == 3) vb::Jobs().RequestStop();
  });
  ScriptedMessages messages;
  messages.ExpectMsgBox("M530");
  Controler_Base();
  EXPECT_EQ(releve_.anomalies, (Anomalies{{509, 1}, {509, 2}}));
  EXPECT_EQ(releve_.fins, 1);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Controle, ASecondStartIsRefusedAndTheFirstRunGoesOn) {
  for (int i = 0; i < 3; ++i) Personne("DUPONT;Jean;;;");
  Ceder_AChaquePersonne();
  ScriptedMessages messages;
  messages.ExpectMsgBox("M503");
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // Starts the check from inside its own yield, before person 2. The refusal must come before
    // the list is cleared: the report on person 1 survives and `vidages` stays at 1.
    if (++tours == 2) Controler_Base();
  });
  Controler_Base();
  EXPECT_EQ(releve_.anomalies, (Anomalies{{509, 1}, {509, 2}, {509, 3}}));
  EXPECT_EQ(releve_.vidages, 1);
  EXPECT_EQ(releve_.fins, 1);
}

TEST_F(Controle, APersonDeletedWhileTheCheckYieldsIsSkipped) {
  for (int i = 0; i < 3; ++i) Personne("DUPONT;Jean;;;");
  Ceder_AChaquePersonne();
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    if (++tours != 2) return;
    // The check walks positions, not person numbers. Both steps are needed: the removal shifts the
    // later persons down by one, and the lowered count tells how many are left.
    Maj_TriPersonnes(1, 1, "S");
    --NbPersonnesTriees;
  });
  Controler();
  // Person 1 was checked; 2 moved to position 1, 3 was checked at 2, and
  // position 3 holds no one.
  EXPECT_EQ(releve_.anomalies, (Anomalies{{509, 1}, {509, 3}}));
}

TEST_F(Controle, ClosingTheWindowDuringARunStopsIt) {
  for (int i = 0; i < 3; ++i) Personne("DUPONT;Jean;;;");
  Ceder_AChaquePersonne();
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // From the second turn the hook answers nullptr, so person 2 is not tested. The recorder
    // itself lives on, which is why the report on person 1 can still be read afterwards.
    if (++tours == 2) releve_.charge = false;
  });
  ScriptedMessages messages;
  messages.ExpectMsgBox("M530");
  Controler_Base();
  EXPECT_EQ(releve_.anomalies, (Anomalies{{509, 1}}));
  // Nothing more reaches the window, which is not loaded again.
  EXPECT_EQ(releve_.fins, 0);
  EXPECT_FALSE(releve_.charge);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Controle, ACheckIsRefusedWhileAnotherJobRuns) {
  Personne("DUPONT;Jean;;;");
  // This job stays open to the end of the test. The refused check must leave its frame visible,
  // and TearDown closes it.
  vb::Jobs().Begin("Autre");
  ScriptedMessages messages;
  messages.ExpectMsgBox("M503");
  Controler_Base();
  EXPECT_EQ(releve_.vidages, 0);
  EXPECT_TRUE(releve_.anomalies.empty());
  EXPECT_TRUE(vb::Jobs().Visible());
}

}  // namespace

namespace {

// ---- families, unions and events ----

// In French: the date texts of events and records use the month names.
class Familles : public Controle {
 protected:
  // Also decides the message texts, so the tests below name their boxes through Lire_Message
  // rather than by a fixed text.
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  // The keyword tables are global and used from index 1. Blank entries mean that no keyword of a
  // person's text is compared with events unless the test sets one.
  void SetUp() override {
    Controle::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = AffichageDonneesIndividu[i] = " ";
      LibellesDonneesIndividu[i] = "";
    }
  }
  void TearDown() override {
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = AffichageDonneesIndividu[i] = " ";
      LibellesDonneesIndividu[i] = "";
    }
    Controle::TearDown();
  }
  // Starts a new base content for the next case: the order empty.
  static void Vider() {
    // Only the order is emptied. Records, unions and events of earlier cases stay in the base, but
    // the check starts from the order and new records get new numbers, so they do not mix with the
    // next case.
    TriPersonnes.clear();
    NbPersonnesTriees = 0;
  }
  // Event e of N, with its day, type, place, and N linked with `role`.
  static int32_t Evenement_De(int32_t n, int32_t jour, const std::string& type, const std::string& role,
                              const std::string& lieu = "", bool lie = true) {
    const int32_t e = ++NumeroMaxEvenement;
    NombreEvenements = NumeroMaxEvenement;
    // The header starts with its four positions at 0; the text and links are written after it,
    // once the event exists.
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    // Place, title and type are separated by a zero character. It is built as a one-character
    // string because a literal would end at the zero and lose the separator.
    Ecrire_TexteEvenement(e, lieu + std::string(1, '\0') + "Acte" + std::string(1, '\0') + type);
    // Without this link the person still lists the event but the event does not name the person,
    // the one-sided link that gives 488.
    if (lie) Ecrire_LiensEvenement(e, EditionCourante().Coder_Numero(n));
    Maj_EvenementsPersonne(n, e, role, "A");
    return e;
  }
  static int32_t Jour(int annee, int mois, int jour) { return vb::DayNumber(annee, mois, jour); }
};

// A child of a father and a mother united, each parent set by the case.
TEST_F(Familles, ParentsOfAChild) {
  struct Parent {
    const char* naissance;
    const char* deces;
    const char* sexe;
  };
  // Against a child of 1850 the limits are inclusive: a father of 1840 (10 years) or 1775 (75)
  // passes, 1841 gives 478 and 1774 gives 476. A mother passes from 10 to 50 years. A father born
  // in 1850 with no death year counts as dead in 1950, so a child of 1951 is posthumous (499) and
  // one of 1952 gives 514. With "185?" the father of 1700 gives no 476, as no age can be worked
  // out, yet "185?" sorts after 1800 and gives 514.
  struct Cas {
    const char* nom;
    Parent pere;
    Parent mere;  // naissance nullptr: no mother
    const char* enfant;
    std::set<int32_t> attendu;
  } const cas[] = {
      {"sound", {"1820", "", "H"}, {"1825", "", "F"}, "1850", {}},
      {"father 10 older", {"1840", "", "H"}, {"1825", "", "F"}, "1850", {}},
      {"father 9 older", {"1841", "", "H"}, {"1825", "", "F"}, "1850", {478}},
      {"father 75 older", {"1775", "1860", "H"}, {"1825", "", "F"}, "1850", {}},
      {"father 76 older", {"1774", "1860", "H"}, {"1825", "", "F"}, "1850", {476}},
      {"father younger", {"1850", "", "H"}, {"1825", "", "F"}, "1850", {513}},
      {"father a woman", {"1820", "", "F"}, {"1825", "", "F"}, "1850", {511}},
      {"mother 10 older", {"1820", "", "H"}, {"1840", "", "F"}, "1850", {}},
      {"mother 9 older", {"1820", "", "H"}, {"1841", "", "F"}, "1850", {477}},
      {"mother 50 older", {"1820", "", "H"}, {"1800", "1860", "F"}, "1850", {}},
      {"mother 51 older", {"1820", "", "H"}, {"1799", "1860", "F"}, "1850", {475}},
      {"mother older by decades", {"1820", "", "H"}, {"1739", "1860", "F"}, "1850", {475, 497}},
      {"mother younger", {"1820", "", "H"}, {"1851", "", "F"}, "1850", {517}},
      {"mother a man", {"1820", "", "H"}, {"1825", "", "H"}, "1850", {515}},
      // Born after the father's death: the year after is a posthumous child.
      {"father dead the year before", {"1820", "1849", "H"}, {"1825", "", "F"}, "1850", {499}},
      {"father dead two years before", {"1820", "1848", "H"}, {"1825", "", "F"}, "1850", {514}},
      {"mother dead that year", {"1820", "", "H"}, {"1825", "1850", "F"}, "1850", {}},
      {"mother dead the year before", {"1820", "", "H"}, {"1825", "1849", "F"}, "1850", {518}},
      // No death year: a hundred years after the birth.
      {"father of 1850 at 101", {"1850", "", "H"}, {nullptr, "", ""}, "1951", {476, 499}},
      {"father of 1850 at 102", {"1850", "", "H"}, {nullptr, "", ""}, "1952", {476, 514}},
      // Keys that are not numbers: compared as texts, no offsets.
      {"child 185?", {"1700", "", "H"}, {"1825", "", "F"}, "185?", {514}},
      {"father 17?0", {"17?0", "", "H"}, {nullptr, "", ""}, "1850", {}},
      {"father 18?0", {"18?0", "", "H"}, {nullptr, "", ""}, "1850", {513}},
  };
  for (const Cas& c : cas) {
    Vider();
    const int32_t f = Personne("DUPONT;Pierre;;;", c.pere.sexe, c.pere.naissance);
    Ecrire_AnneeDeces(f, c.pere.deces);
    int32_t m = 0;
    // With no mother, m stays 0 and no union is made. When there is one, the parents are united so
    // that 487 does not join the expected messages.
    if (c.mere.naissance) {
      m = Personne("MARTIN;Marie;;;", c.mere.sexe, c.mere.naissance);
      Ecrire_AnneeDeces(m, c.mere.deces);
      Union_Essai(f, m);
    }
    const int32_t n = Personne("DUPONT;Jean;;;", "H", c.enfant, f, m);
    ScriptedMessages messages;
    // Boxes are let through and compared afterwards, so that a wrong one is reported with the name
    // of its case.
    messages.AllowAnyMsgBox();
    Controler_Base();
    // A parent of the wrong sex is a broken link, said at the end.
    const bool liens = c.attendu.count(511) || c.attendu.count(515);
    EXPECT_EQ(messages.MsgBoxPrompts(), liens ? std::vector<std::string>{Lire_Message(532)} : std::vector<std::string>{})
        << c.nom;
    EXPECT_EQ(releve_.De(n), c.attendu) << c.nom;
  }
}

TEST_F(Familles, TheParentsUnion) {
  // The father's first union is with someone else, so the check has to look past it to find the
  // mother's. A child of 1850 is before a union of 1851 (486) and after one ended in 1849 (485).
  // An undated child gets neither, even when the union's own years are reversed.
  struct Cas {
    const char* nom;
    bool unis;
    const char *debut, *fin, *enfant;
    std::set<int32_t> attendu;
  } const cas[] = {
      {"united", true, "1845", "1870", "1850", {}},
      {"not united", false, "", "", "1850", {487}},
      {"born before the union", true, "1851", "", "1850", {486}},
      {"born after its end", true, "1845", "1849", "1850", {485}},
      {"the union's years and an undated child", true, "1851", "1849", "", {}},
  };
  for (const Cas& c : cas) {
    Vider();
    const int32_t f = Personne("DUPONT;Pierre;;;", "H", "1820");
    const int32_t m = Personne("MARTIN;Marie;;;", "F", "1825");
    // The father's other union comes first.
    Union_Essai(f, Personne("DURAND;Anne;;;", "F", "1822"));
    if (c.unis) Union_Essai(f, m, c.debut, c.fin);
    const int32_t n = Personne("DUPONT;Jean;;;", "H", c.enfant, f, m);
    Controler();
    EXPECT_EQ(releve_.De(n), c.attendu) << c.nom;
  }
}

TEST_F(Familles, APersonOfUnknownSexWithThreeChildren) {
  const int32_t p = Personne("DUPONT;Claude;;;", "I", "1820");
  for (int i = 0; i < 3; ++i) Personne("DUPONT;Jean;;;", "H", "1850", p);
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(532));
  Controler_Base();
  // Read from the list and not through De, since the three reports of 495, one for each child,
  // would become one in a set.
  Anomalies de;
  for (const auto& a : releve_.anomalies)
    if (a.second == p) de.push_back(a);
  EXPECT_EQ(de, (Anomalies{{507, p}, {495, p}, {495, p}, {495, p}}));
}

TEST_F(Familles, BrokenFamilyLinksAreReportedAndSaidAtTheEnd) {
  struct Cas {
    const char* nom;
    // Number of the link that is broken; the statements below test it to leave out or overwrite
    // one side. The box 532 is expected once in every case.
    int lien;
    std::set<int32_t> attendu;  // the father's, or the child's (512)
  } const cas[] = {
      {"child missing from its father's list", 1, {512}},
      {"child missing from its mother's list", 2, {516}},
      {"a child whose father is another", 3, {519}},
      {"a child whose mother is another", 4, {520}},
      {"a union whose husband is another", 5, {522}},
      {"a union of a person of unknown sex", 6, {507, 495, 523}},
  };
  for (const Cas& c : cas) {
    Vider();
    const int32_t f = Personne("DUPONT;Pierre;;;", "H", "1820");
    const int32_t m = Personne("MARTIN;Marie;;;", c.lien == 6 ? "I" : "F", "1825");
    const int32_t u = Union_Essai(f, m);
    const int32_t n = Personne("DUPONT;Jean;;;", "H", "1850");
    // The parents are written by hand instead of being given to Personne, so that the child's side
    // and the parents' lists can be made to disagree.
    Ecrire_Pere(n, f);
    Ecrire_Mere(n, m);
    if (c.lien != 1) Maj_EnfantsPersonne(f, n, "A");
    if (c.lien != 2) Maj_EnfantsPersonne(m, n, "A");
    if (c.lien == 3) {
      Ecrire_Pere(n, 0);
      Ecrire_Mere(n, 0);
    }
    if (c.lien == 4) Ecrire_Mere(n, 0);
    // The husband in the union becomes the child, while the father still has the union among his
    // own: 522 falls on him.
    if (c.lien == 5) Ecrire_Epoux(u, n);
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(532));
    Controler_Base();
    // A parent missing the child from its list is reported on the child (cases 1 and 2). The
    // others fall on the person whose own list is wrong or whose sex is unknown: the mother in
    // cases 4 and 6, the father in 3 and 5.
    const int32_t qui = c.lien <= 2 ? n : (c.lien == 4 || c.lien == 6 ? m : f);
    EXPECT_EQ(releve_.De(qui), c.attendu) << c.nom;
  }
}

TEST_F(Familles, AFatherNumberBeyondTheLastPersonIsReportedAndTheRunGoesOn) {
  const int32_t n = Personne("DUPONT;Jean;;;", "H", "1850");
  const int32_t suivant = Personne("DUPONT;Paul;;;", "H", "1852");
  // No person has this number. The check must report it as a father it cannot use (511) and who
  // does not list the child (512). The next person, reported with 509 for want of parents, shows
  // that the run went on.
  Ecrire_Pere(n, NumeroMaxPersonne + 5);
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(532));
  Controler_Base();
  EXPECT_EQ(releve_.De(n), (std::set<int32_t>{511, 512}));
  EXPECT_EQ(releve_.De(suivant), (std::set<int32_t>{509}));
}

TEST_F(Familles, UnionYears) {
  // The person is born in 1850, so a union begun or ended in 1849 gives 525 or 527; with a death
  // in 1900, 1901 gives 526 or 528. With no death year, 1901 and 1902 pass. The spouse may have
  // anomalies of her own, which are not looked at.
  struct Cas {
    const char *debut, *fin, *deces;
    std::set<int32_t> attendu;
  } const cas[] = {
      {"1875", "1890", "1900", {}},
      {"1891", "1890", "1900", {524}},
      {"1849", "", "1900", {525}},
      {"1901", "", "1900", {526}},
      {"", "1849", "1900", {527}},
      {"", "1901", "1900", {528}},
      {"1901", "1902", "", {}},
  };
  for (const Cas& c : cas) {
    Vider();
    const int32_t n = Personne("DUPONT;Jean;;;", "H", "1850");
    Ecrire_AnneeDeces(n, c.deces);
    Union_Essai(n, Personne("MARTIN;Marie;;;", "F", "1852"), c.debut, c.fin);
    Controler();
    EXPECT_EQ(releve_.De(n), c.attendu) << c.debut << "-" << c.fin << " +" << c.deces;
  }
}

TEST_F(Familles, EventsAgainstTheRecord) {
  // Entry 1 ties the label CHR to the line "CHR 14/3/1850 &Lyon" of the person's text, which the
  // christening cases are compared with. An event of type OCCU has no such entry, so neither its
  // day nor its place is tested.
  CodesDonneesIndividu[1] = "&";
  LibellesDonneesIndividu[1] = "CHR";
  AffichageDonneesIndividu[1] = "1";
  const int32_t le12mars = Jour(1850, 3, 12);
  // A wrong day and a wrong place have separate messages: for a birth, 13 March instead of 12
  // gives 494, and Paris instead of Lyon gives 493. A day that cannot be written counts as another
  // day for a birth, but for a marriage it falls to the first union, so that case gives the first
  // union's place, Paris.
  struct Cas {
    const char* nom;
    int32_t jour;
    const char *type, *role, *lieu;
    const char* naissance;  // the child's year; its day is 12/3 unless ""
    std::set<int32_t> attendu;
  } const cas[] = {
      {"birth on its day and place", le12mars, "BIRT", "CHIL", "Lyon", "1850", {}},
      {"birth on another day", Jour(1850, 3, 13), "BIRT", "CHIL", "Lyon", "1850", {494}},
      {"birth in another place", le12mars, "BIRT", "CHIL", "Paris", "1850", {493}},
      {"birth as another role", Jour(1850, 3, 13), "BIRT", "FATH", "Paris", "1850", {}},
      {"a birth day that cannot be written", 3000000, "BIRT", "CHIL", "Lyon", "1850", {494}},
      {"an undated birth of an undated child", kJourSansDate, "BIRT", "CHIL", "Lyon", "", {}},
      {"an undated birth of a child of 1850", kJourSansDate, "BIRT", "CHIL", "Lyon", "1850", {494}},
      {"death on its day and place", Jour(1900, 1, 1), "DEAT", "DEAD", "Nice", "1850", {}},
      {"death on another day", Jour(1900, 1, 2), "DEAT", "DEAD", "Nice", "1850", {492}},
      {"death in another place", Jour(1900, 1, 1), "DEAT", "DEAD", "Lyon", "1850", {491}},
      {"marriage on the union's day", Jour(1875, 6, 5), "MARR", "HUSB", "Vienne", "1850", {}},
      {"marriage in another place", Jour(1875, 6, 5), "MARR", "HUSB", "Lyon", "1850", {490}},
      {"marriage on no union's day", Jour(1875, 6, 6), "MARR", "HUSB", "Vienne", "1850", {489}},
      // A date that cannot be compared counts as the first union's.
      {"a marriage day that cannot be written", -700000, "MARR", "HUSB", "Paris", "1850", {}},
      {"christening on its keyword's day", Jour(1850, 3, 14), "CHR", "CHIL", "Lyon", "1850", {}},
      {"christening on another day", Jour(1850, 3, 15), "CHR", "CHIL", "Lyon", "1850", {482}},
      {"christening in another place", Jour(1850, 3, 14), "CHR", "CHIL", "Paris", "1850", {481}},
      {"another type", Jour(1850, 3, 15), "OCCU", "CHIL", "Paris", "1850", {}},
  };
  for (const Cas& c : cas) {
    Vider();
    // The record holds day and month here and the year separately, so both parts are needed for a
    // full date. When the year is "", the day is left out too: the child is then wholly undated
    // and agrees with an undated event.
    const int32_t n = Personne(std::string("DUPONT;Jean;;") + (*c.naissance ? "12/3" : "") + ";1/1", "H", c.naissance);
    Ecrire_AnneeDeces(n, "1900");
    Ecrire_TextePersonne(n, "$Lyon ~Nice\r\nCHR 14/3/1850 &Lyon");
    const int32_t m = Personne("MARTIN;Marie;;;", "F", "1852");
    // Two unions make the check choose by date: 5 June 1875 belongs to the second, so its place is
    // compared with Vienne and Lyon gives 490. On 6 June no union matches, and 489 comes without a
    // place test.
    Union_Essai(n, m, "1870", "", "1/1@Paris");
    Union_Essai(n, m, "1875", "", "5/6@Vienne");
    Evenement_De(n, c.jour, c.type, c.role, c.lieu);
    Controler();
    EXPECT_EQ(releve_.De(n), c.attendu) << c.nom;
  }
}

// A marriage known by its year only, as the GEDCOM import keeps it (undated,
// its year a line of its comment), against unions known by their year.
TEST_F(Familles, AMarriageKnownByItsYearOnlyMatchesAUnionOfThatYear) {
  const struct {
    const char* nom;
    const char* commentaire;
    const char* lieu;
    std::set<int32_t> attendu;
  } cas[] = {
      {"its union's year and place", "\r\n1865", "Dijon", {}},
      {"its union's year in words", "vers 1865", "Dijon", {}},
      {"its union's year, another place", "\r\n1865", "Lyon", {490}},
      {"no union's year", "\r\n1866", "Dijon", {489}},
      {"no year", "Acte perdu", "Dijon", {489}},
  };
  for (const auto& c : cas) {
    Vider();
    const int32_t n = Personne("DUPONT;Jean;;;", "H", "1840");
    // Nothing stands before the '@', so the union has a year and a place but no day. An undated
    // event whose comment gives 1865 can match it; 1866, or no year at all, gives 489.
    Union_Essai(n, Personne("MARTIN;Marie;;;", "F", "1842"), "1865", "", "@Dijon");
    const int32_t e = Evenement_De(n, kJourSansDate, "MARR", "HUSB", c.lieu);
    Ecrire_CommentaireEvenement(e, c.commentaire);
    Controler();
    EXPECT_EQ(releve_.De(n), c.attendu) << c.nom;
  }
}

// An event read for one person and changed while the check yields before
// the next person it links is read again for that person.
TEST_F(Familles, AnEventChangedWhileTheCheckYieldsIsReadAgain) {
  const int32_t le12mars = Jour(1850, 3, 12);
  const auto texte = [](const std::string& lieu) { return lieu + std::string(1, '\0') + "Acte" + std::string(1, '\0') + "BIRT"; };
  struct Cas {
    const char* nom;
    std::function<void(int32_t e, int32_t pere)> changer;
    std::set<int32_t> attendu;
  } const cas[] = {
      {"unchanged", [](int32_t, int32_t) {}, {}},
      {"another day",
       [](int32_t e, int32_t) {
         // The four positions are read back and passed on unchanged. Zeros here would cut the
         // event off from its text and links, and the case would no longer test the day alone.
         Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(Jour(1850, 3, 13), Lire_PositionCommentaireEvenement(e),
                                                              Lire_PositionLiensEvenement(e),
                                                              Lire_PositionDocumentsEvenement(e),
                                                              Lire_PositionTexteEvenement(e)));
       },
       {494}},
      {"another place", [&](int32_t e, int32_t) { Ecrire_TexteEvenement(e, texte("Paris")); }, {493}},
      {"the child unlinked",
       [](int32_t e, int32_t pere) { Ecrire_LiensEvenement(e, EditionCourante().Coder_Numero(pere)); },
       {488}},
  };
  for (const Cas& c : cas) {
    Vider();
    const int32_t pere = Personne("DUPONT;Jean;;;", "H", "1820");
    const int32_t enfant = Personne("DUPONT;Paul;;12/3;", "H", "1850");
    Ecrire_TextePersonne(enfant, "$Lyon");
    const int32_t e = Evenement_De(pere, le12mars, "BIRT", "FATH", "Lyon");
    // The child must be the second person linked: the father comes first in the order, so the
    // event has been read once before it changes.
    Maj_LiensEvenement(e, enfant, "A");
    Maj_EvenementsPersonne(enfant, e, "CHIL", "A");
    Ceder_AChaquePersonne();
    int tours = 0;
    vb::Jobs().SetEventPump([&] {
      // The second turn falls after the father's test and before the child's. Anything remembered
      // from the father's reading is out of date by then, and the expected messages come from the
      // new content.
      if (++tours == 2) c.changer(e, pere);
    });
    ScriptedMessages messages;
    // An event that no longer names the child is a broken link, announced by a box at the end. In
    // the other cases no box is expected.
    if (c.attendu.count(488)) messages.ExpectMsgBox(Lire_Message(532));
    Controler_Base();
    EXPECT_EQ(releve_.De(enfant), c.attendu) << c.nom;
  }
}

TEST_F(Familles, EventLinksAndRoles) {
  const int32_t n = Personne("DUPONT;Jean;;;", "H", "1850");
  Evenement_De(n, Jour(1870, 1, 1), "OCCU", "", "Lyon");
  {
    // A missing role is reported as 468 but is not a broken link, so this run must end without a
    // box, unlike the one-sided link below.
    Controler();
    EXPECT_EQ(releve_.De(n), (std::set<int32_t>{468}));
  }
  Vider();
  const int32_t p = Personne("DUPONT;Paul;;;", "H", "1850");
  Evenement_De(p, Jour(1870, 1, 1), "OCCU", "OCCU", "Lyon", false);
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(532));
  Controler_Base();
  EXPECT_EQ(releve_.De(p), (std::set<int32_t>{488}));
}

TEST_F(Familles, EventDateTextsAreTheEventWindowsOnes) {
  // One object serves all the days, so the parts kept from earlier calls are reused and a wrong
  // one would show.
  controle::DatesEvenements dates;
  std::vector<int32_t> jours;
  // 1852 is a leap year, so 29 February is covered. The days of 1853 then meet day and month parts
  // already kept from 1852 and must still get their own year.
  for (int32_t j = Jour(1852, 1, 1); j <= Jour(1853, 12, 31); ++j) jours.push_back(j);
  for (int32_t j : {Jour(100, 1, 1), Jour(999, 3, 9), Jour(9999, 12, 31), 0, -1}) jours.push_back(j);
  for (int32_t j : jours) EXPECT_EQ(dates.Texte(j), Texte_DateEvenement(j)) << j;
  EXPECT_EQ(dates.Texte(Jour(1850, 5, 1)), "1er mai 1850");
  EXPECT_EQ(dates.Texte(kJourSansDate), "");
  // The day just before the first that can be written and the day just after the last, so both
  // ends of the range are tested exactly.
  for (int32_t j : {Jour(100, 1, 1) - 1, Jour(9999, 12, 31) + 1}) {
    try {
      dates.Texte(j);
      // Reached when no error was raised; without it such a day would pass unnoticed.
      ADD_FAILURE() << j;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
}

}  // namespace
