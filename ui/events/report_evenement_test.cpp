/*
 * Checks the place substitution, the splitting of dates, the carrying of fields and the family
 * rules against records written in a test base. The fixture's helpers build persons, events, links
 * and unions. A scenario then scripts the expected questions and their answers in a
 * ScriptedMessages object, calls the function under test and reads the records back. The person
 * handed over is normally not yet linked to the event, since the rules look only at the other
 * participants; one test links it on purpose.
 */
#include "ui/events/report_evenement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/messages.h"
#include "testing/scripted_messages.h"

using testing_support::ScriptedMessages;

namespace {

// 12 May 1850, a Sunday.
constexpr int32_t k12Mai1850 = -18129;

// Fixture with builders that write both sides of each relation, because the rules read some facts
// from the person and others from the event or union.
class ReportTest : public persons_test::BaseTest {
 protected:
  // The French catalogue is needed because the tests give dates such as 12 mai 1850 in words.
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void TearDown() override {
    // The sort mode is a global that one test changes, so it is put back here for the tests that
    // follow.
    ModeTri = ancienModeTri_;
    BaseTest::TearDown();
  }
  // A person in its place in the person order.
  static int32_t Personne(const std::string& sexe, const std::string& prenom, const std::string& naissance = "") {
    // Sex, identity and year are written before the insertion rank is computed, so that the rank
    // is found from the finished record. The count goes up before the insertion, in the same order
    // as when a birth year is changed.
    const int32_t n = ++NumeroMaxPersonne;
    Ecrire_Sexe(n, sexe);
    Ecrire_Identite(n, "Martin;" + prenom + ";");
    Ecrire_AnneeNaissance(n, naissance);
    const int32_t r = Calculer_RangInsertion(n);
    ++NbPersonnesTriees;
    Maj_TriPersonnes(r, n, "A");
    return n;
  }
  static int32_t Evt(const std::string& type, int32_t jour = k12Mai1850) {
    const int32_t e = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    // The length 2 is given explicitly because a string built from the literal alone would stop at
    // the first zero byte and be empty. The type code follows these two bytes.
    Ecrire_TexteEvenement(e, std::string("\0\0", 2) + type);
    return e;
  }
  // Both directions are needed: the rules find the participant in the event's list, then look up
  // the role in that participant's own list of events.
  static void Lier(int32_t p, int32_t e, const std::string& role) {
    Maj_EvenementsPersonne(p, e, role, "A");
    Maj_LiensEvenement(e, p, "A");
  }
  // Links an existing couple without any question; each partner lists the union, so it is found
  // whichever of them joins the event.
  static int32_t Union(int32_t epoux, int32_t epouse) {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    Maj_UnionsPersonne(epoux, m, "A");
    Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // Sets the child's parent field and the parent's list of children together, since a new union
  // offers the partner to the children of that list.
  static void Enfant(int32_t parent, int32_t enfant, bool pere) {
    if (pere) Ecrire_Pere(enfant, parent);
    else Ecrire_Mere(enfant, parent);
    Maj_EnfantsPersonne(parent, enfant, "A");
  }
  static EvenementEnCours En(int32_t e, const char* type, const char* role, const std::string& date = "12 mai 1850",
                             const std::string& lieu = "") {
    // The values follow the field order of EvenementEnCours. Type and role are turned into labels
    // because the real boxes hold labels.
    return {e, Convertir_CodeLibelle(type), Convertir_CodeLibelle(role), date, lieu};
  }
  // A question with its names: "&1" a, "&2" b.
  static std::string Q(int message, int32_t a, int32_t b = 0) {
    // With b left at 0 only the first name is filled in, as in the union question, which names
    // just the partner.
    std::string t = Remplacer_Param1(Lire_Message(message), Nom_Personne(a));
    return b != 0 ? Remplacer_Param2(t, Nom_Personne(b)) : t;
  }
  static std::vector<int32_t> Enfants(int32_t p) {
    std::vector<int32_t> v;
    // Positions start at 1 and the first 0 ends the list, so the result keeps the order in which
    // the base gives the children.
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) v.push_back(Enfant_Personne(p, k));
    return v;
  }
  static std::vector<int32_t> Ordre() {
    std::vector<int32_t> v;
    for (int32_t k = 1; k <= NbPersonnesTriees; ++k) v.push_back(Personne_Triee(k));
    return v;
  }

 private:
  // Read when the fixture is built, before a test body can change the mode.
  std::string ancienModeTri_ = ModeTri;
};

// ---- the place substitution ---------------------------------------------------------

TEST_F(ReportTest, ThePlaceIsSubstitutedAfterItsMarkerOrAdded) {
  // Each pair holds the text before and after. In the last one an empty text still receives the
  // blank that precedes an added marker.
  const std::pair<std::string, std::string> cas[] = {
      {"|Martin $Paris ¶Jean", "|Martin $Saint.Malo ¶Jean"},        // up to the blank
      {"|Martin $Paris\r\nnote", "|Martin $Saint.Malo\r\nnote"},     // up to the CR
      {"|Martin\r\nnote $x", "|Martin\r\nnote $Saint.Malo"},          // the first "$" wherever it is
      {"|Martin ¶Jean\r\nnote\r\n", "|Martin ¶Jean $Saint.Malo\r\nnote\r\n"},  // before the first CR
      {"|Martin", "|Martin $Saint.Malo"},                             // at the end
      {"", " $Saint.Malo"},
  };
  for (const auto& [avant, apres] : cas) EXPECT_EQ(Substituer_Lieu(avant, '$', "Saint.Malo"), apres) << avant;
}

TEST_F(ReportTest, OnlyACompleteDateGivesAYearAndADayMonth) {
  // The outer blanks go first, so the last four characters are 1850 and the rest, trimmed again,
  // is 12 mai.
  const DateEvenement d = Decouper_DateEvenement(" 12 mai 1850 ");
  EXPECT_TRUE(d.complete);
  EXPECT_EQ(d.annee, "1850");
  EXPECT_EQ(d.jour, "12 mai");
  // A year alone, a month without a day, an empty box, a word before the year and a stray last
  // letter are all refused.
  for (const char* incomplet : {"1850", "mai 1850", "", "vers 1850", "12/5/1850x"}) {
    const DateEvenement i = Decouper_DateEvenement(incomplet);
    EXPECT_FALSE(i.complete) << incomplet;
    EXPECT_EQ(i.annee + i.jour, "") << incomplet;
  }
}

// ---- birth and death fields -------------------------------------------------------------

TEST_F(ReportTest, ABirthCarriesTheYearDayMonthAndPlaceIntoTheChildAfterOneQuestion) {
  const int32_t e = Evt("BIRT");
  const int32_t enfant = Personne("H", "Jean", "1849");
  // The second first name and the death code 7/8 are there to show that rewriting the identity
  // keeps the fields the birth does not touch.
  Ecrire_Identite(enfant, "Martin;Jean;Paul;3/4;7/8");
  Ecrire_TextePersonne(enfant, "|Martin ¶Jean $Paris\r\nnote");
  {
    ScriptedMessages m;
    // One yes covers the year, the day-month and the place together.
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "12 mai 1850", " Saint Malo "), enfant);
  }
  EXPECT_EQ(Lire_AnneeNaissance(enfant), "1850");
  // The codes are day/month, so 12 mai is stored as 12/5.
  EXPECT_EQ(Lire_JourNaissanceCode(enfant), "12/5");
  EXPECT_EQ(Lire_JourDecesCode(enfant), "7/8");
  EXPECT_EQ(Lire_AutresPrenoms(enfant), "Paul");
  EXPECT_EQ(Lire_TextePersonne(enfant), "|Martin ¶Jean $Saint.Malo\r\nnote");
  // The place is stored as Saint.Malo but reads back with its blank, without the outer blanks
  // typed in the box.
  EXPECT_EQ(Lire_LieuNaissance(enfant), "Saint Malo");
}

TEST_F(ReportTest, ABirthEqualToThePersonsAsksNothingButTheFamilyRulesRun) {
  const int32_t e = Evt("BIRT");
  const int32_t pere = Personne("H", "Pierre");
  Lier(pere, e, "FATH");
  const int32_t enfant = Personne("H", "Jean", "1850");
  // The code 12/5 with the year 1850 reads as 12 mai 1850, equal to the box, so question 939 must
  // not appear.
  Ecrire_Identite(enfant, "Martin;Jean;;12/5;");
  Ecrire_TextePersonne(enfant, "|Martin $Lyon");
  {
    ScriptedMessages m;  // the same date and place: only the father is offered
    m.ExpectMsgBox(Q(609, enfant, pere), vb::vbYes);
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "12 mai 1850", "Lyon"), enfant);
    ASSERT_EQ(m.asked().size(), 1u);
    // Seen from the child the question carries the question icon; seen from the parent, as in the
    // christening test, it does not.
    EXPECT_EQ(m.asked()[0].buttons, vb::vbYesNo + vb::vbQuestion);
  }
  EXPECT_EQ(Lire_Pere(enfant), pere);
  EXPECT_EQ(Enfants(pere), std::vector<int32_t>{enfant});
  // A No leaves the fields; an empty place box never erases the place.
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbNo);
    // The father is the child's parent by now, so the family rules stay silent and 939 is the only
    // question.
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "13 mai 1851", "Vienne"), enfant);
  }
  EXPECT_EQ(Lire_AnneeNaissance(enfant), "1850");
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "13 mai 1851", ""), enfant);
  }
  EXPECT_EQ(Lire_AnneeNaissance(enfant), "1851");
  EXPECT_EQ(Lire_LieuNaissance(enfant), "Lyon");
}

TEST_F(ReportTest, ADeathChangesTheDeathYearDayMonthAndPlaceOnly) {
  const int32_t e = Evt("DEAT");
  const int32_t p = Personne("F", "Marie", "1800");
  Ecrire_Identite(p, "Martin;Marie;;3/4;");
  Ecrire_AnneeDeces(p, "1849");
  // Both place markers are present, so the test shows that a death replaces the value after ~ and
  // leaves the one after $ alone.
  Ecrire_TextePersonne(p, "|Martin $Lyon ~Paris");
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    Reporter_EvenementPersonne(En(e, "DEAT", "DEAD", "12 mai 1850", "Dole"), p);
  }
  EXPECT_EQ(Lire_AnneeDeces(p), "1850");
  EXPECT_EQ(Lire_JourDecesCode(p), "12/5");
  EXPECT_EQ(Lire_TextePersonne(p), "|Martin $Lyon ~Dole");
  EXPECT_EQ(Lire_AnneeNaissance(p), "1800");
  EXPECT_EQ(Lire_JourNaissanceCode(p), "3/4");
  // A burial or another role carries nothing.
  ScriptedMessages m;
  // Neither call scripts a question: fields are carried only for the pair DEAT and DEAD, and no
  // other participant is linked to set off a family rule.
  Reporter_EvenementPersonne(En(e, "BURI", "DEAD", "1 mai 1860", "Metz"), p);
  Reporter_EvenementPersonne(En(e, "DEAT", "WITN", "1 mai 1860", "Metz"), p);
  EXPECT_EQ(Lire_AnneeDeces(p), "1850");
}

TEST_F(ReportTest, AnIncompleteDateCarriesThePlaceOnly) {
  const int32_t e = Evt("BIRT");
  const int32_t p = Personne("H", "Jean", "1849");
  Ecrire_Identite(p, "Martin;Jean;;3/4;");
  {
    ScriptedMessages m;  // the date alone asks nothing
    // With an incomplete date and an empty place nothing differs, so the function returns before
    // its question.
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "1850", ""), p);
  }
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    // The place differs and brings the question, but the yes must not write a year or a day taken
    // from the incomplete date.
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "mai 1850", "Dole"), p);
  }
  EXPECT_EQ(Lire_AnneeNaissance(p), "1849");
  EXPECT_EQ(Lire_JourNaissanceCode(p), "3/4");
  EXPECT_EQ(Lire_LieuNaissance(p), "Dole");
}

TEST_F(ReportTest, WithTheBirthYearOrderANewYearMovesThePersonOnce) {
  // Mode 1 orders by birth year and must move the person; in mode 2 the same change must leave the
  // order as it was.
  for (const char* mode : {"1", "2"}) {
    ModeTri = mode;
    const int32_t a = Personne("H", "A", "1800"), b = Personne("H", "B", "1900"), c = Personne("H", "C", "2000");
    const std::vector<int32_t> avant = Ordre();
    const int32_t e = Evt("BIRT");
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    // The year goes from 1800 to 1950, which falls between 1900 for b and 2000 for c.
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "12 mai 1950"), a);
    std::vector<int32_t> ordre = Ordre();
    if (std::string(mode) == "1") {
      // a moves between b and c; the order keeps its count.
      std::erase_if(ordre, [&](int32_t n) { return n != a && n != b && n != c; });
      EXPECT_EQ(ordre, (std::vector<int32_t>{b, a, c}));
      EXPECT_EQ(TriPersonnesModifie, "1");
    } else {
      EXPECT_EQ(ordre, avant);
    }
    EXPECT_EQ(NbPersonnesTriees, static_cast<int32_t>(Ordre().size()));
    const std::vector<int32_t> apres = Ordre();
    // Moving is a removal followed by an insertion; a count of 1 shows that a was neither lost nor
    // entered twice.
    EXPECT_EQ(std::count(apres.begin(), apres.end(), a), 1);
    // The flag is a global, so it is lowered again before the next mode runs.
    TriPersonnesModifie = "0";
  }
}

// ---- the family rules ---------------------------------------------------------------------

TEST_F(ReportTest, AFatherForAChildAndAUnionWithTheMother) {
  // A christening follows the same parent rules as a birth.
  const int32_t e = Evt("CHR");
  const int32_t enfant = Personne("F", "Anne"), mere = Personne("F", "Marie");
  const int32_t aine = Personne("H", "Luc");  // the mother's child without a father
  Enfant(mere, aine, false);
  Lier(enfant, e, "CHIL");
  Lier(mere, e, "MOTH");
  const int32_t pere = Personne("H", "Pierre");
  {
    ScriptedMessages m;
    // The questions follow the event's list. The child, linked first, is offered its father; the
    // mother brings the union question, and the yes to it offers Pierre to her son Luc, then Marie
    // to Pierre's children. Anne is one of these because the first yes has just made her his
    // daughter.
    m.ExpectMsgBox(Q(609, enfant, pere), vb::vbYes)
        .ExpectMsgBox(Q(639, mere), vb::vbYes)
        .ExpectMsgBox(Q(609, aine, pere), vb::vbYes)
        .ExpectMsgBox(Q(608, enfant, mere), vb::vbNo);  // his own children offered her
    Reporter_EvenementPersonne(En(e, "CHR", "FATH"), pere);
    EXPECT_EQ(m.asked()[0].buttons, vb::vbYesNo);
    EXPECT_EQ(m.asked()[1].buttons, vb::vbYesNo + vb::vbQuestion);
    EXPECT_EQ(m.asked()[2].buttons, vb::vbYesNo);
    EXPECT_EQ(m.asked()[3].buttons, vb::vbYesNo);
  }
  EXPECT_EQ(Lire_Pere(enfant), pere);
  EXPECT_EQ(Lire_Pere(aine), pere);
  EXPECT_EQ(Enfants(pere), (std::vector<int32_t>{enfant, aine}));
  // The newest union holds the highest number, so the counter gives its record.
  const int32_t u = NumeroMaxMariage;
  EXPECT_EQ(Lire_Epoux(u), pere);
  EXPECT_EQ(Lire_Epouse(u), mere);
  EXPECT_EQ(Union_Personne(mere, 1), u);
  EXPECT_EQ(Union_Personne(pere, 1), u);
  // Joining the three texts checks at once that a birth gives the union no start, no end and no
  // text.
  EXPECT_EQ(Lire_AnneeDebutMariage(u) + Lire_AnneeFinMariage(u) + Lire_TexteMariage(u), "");
  EXPECT_EQ(Lire_Mere(enfant), 0);
  // The same father again: the child has him, the union exists: nothing asked.
  ScriptedMessages m;
  // Anne still lacks a mother, but partners are offered to the children only when a union is
  // created, so the second call is silent.
  Reporter_EvenementPersonne(En(e, "CHR", "FATH"), pere);
  EXPECT_EQ(NumeroMaxMariage, u);
}

TEST_F(ReportTest, AChildWithAnotherParentIsToldAndKeepsIt) {
  const int32_t e = Evt("BIRT");
  const int32_t enfant = Personne("H", "Jean"), autre = Personne("H", "Paul"), pere = Personne("H", "Pierre");
  Enfant(autre, enfant, true);
  Lier(enfant, e, "CHIL");
  {
    ScriptedMessages m;
    // The child has another father, so this is a notice, not a question, and no answer can change
    // the parent.
    m.ExpectMsgBox(Q(934, enfant));
    Reporter_EvenementPersonne(En(e, "BIRT", "FATH"), pere);
    EXPECT_EQ(m.asked()[0].buttons, vb::vbOKOnly);
  }
  EXPECT_EQ(Lire_Pere(enfant), autre);
  // Seen from the child: its name and 519.
  Lier(pere, e, "FATH");
  const int32_t nouveau = Personne("H", "Marc");
  Enfant(autre, nouveau, true);
  ScriptedMessages m;
  m.ExpectMsgBox(Nom_Personne(nouveau) + " " + Lire_Message(519));
  // The empty date and place keep the birth fields out of this call, leaving only the notice from
  // the father's entry.
  Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "", ""), nouveau);
  EXPECT_EQ(Lire_Pere(nouveau), autre);
}

TEST_F(ReportTest, AMotherWhoIsAManIsTakenForNothing) {
  const int32_t e = Evt("BIRT");
  const int32_t homme = Personne("H", "Paul"), pere = Personne("H", "Pierre");
  Lier(homme, e, "MOTH");
  const int32_t enfant = Personne("F", "Anne");
  ScriptedMessages m;
  // Paul holds the mother's role but is a man, and the rule for a union wants a woman there.
  Reporter_EvenementPersonne(En(e, "BIRT", "FATH"), pere);  // no union with him
  Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "", ""), enfant);  // not her mother
  EXPECT_EQ(Lire_Mere(enfant), 0);
  EXPECT_EQ(NumeroMaxMariage, 0);
}

TEST_F(ReportTest, APersonLinkedAlreadyIsNeverItsOwnRelative) {
  const int32_t e = Evt("BIRT"), mariage = Evt("MARR");
  const int32_t p = Personne("H", "Pierre");
  // Pierre already holds the roles that face the ones he is given below: child against father, and
  // wife against husband.
  Lier(p, e, "CHIL");
  Lier(p, mariage, "WIFE");
  ScriptedMessages m;  // no question about p and p
  Reporter_EvenementPersonne(En(e, "BIRT", "FATH"), p);
  Reporter_EvenementPersonne(En(mariage, "MARR", "HUSB"), p);
  EXPECT_EQ(Lire_Pere(p), 0);
  EXPECT_EQ(NumeroMaxMariage, 0);
}

TEST_F(ReportTest, ADescendantIsNeverOfferedAsAParent) {
  const int32_t e = Evt("BIRT");
  const int32_t p = Personne("H", "Jean"), fils = Personne("H", "Luc"), petitFils = Personne("H", "Marc");
  Enfant(p, fils, true);
  Enfant(fils, petitFils, true);
  // Three generations are used so that the refusal must reach beyond the direct children: Marc is
  // Jean's grandson.
  Lier(petitFils, e, "FATH");
  {
    ScriptedMessages m;  // the grandson as the father of his grandfather: nothing asked
    Reporter_EvenementPersonne(En(e, "BIRT", "CHIL", "", ""), p);
  }
  EXPECT_EQ(Lire_Pere(p), 0);
  // Seen from the father's side too.
  const int32_t autre = Evt("BIRT");
  // A fresh event has Jean as its only participant, so the result does not depend on the first
  // event's links.
  Lier(p, autre, "CHIL");
  ScriptedMessages m;
  Reporter_EvenementPersonne(En(autre, "BIRT", "FATH"), petitFils);
  EXPECT_EQ(Lire_Pere(p), 0);
}

TEST_F(ReportTest, AGodparentIsLinkedFromEachChildAfterItsQuestion) {
  const int32_t e = Evt("CHR");
  const int32_t a = Personne("H", "Jean"), b = Personne("F", "Anne"), parrain = Personne("H", "Paul");
  Lier(a, e, "CHIL");
  Lier(b, e, "CHIL");
  {
    ScriptedMessages m;
    // Each godchild has its own question, so one can be accepted and the other refused in the same
    // call.
    m.ExpectMsgBox(Lire_Message(939) + " " + Nom_Personne(a), vb::vbYes)
        .ExpectMsgBox(Lire_Message(939) + " " + Nom_Personne(b), vb::vbNo);
    Reporter_EvenementPersonne(En(e, "CHR", "GODF"), parrain);
  }
  // The link is read from the child, not from the godparent, as that is where the rule writes it.
  EXPECT_EQ(Lien_Personne(a, 1), parrain);
  EXPECT_EQ(Lire_CodeLien(a, 1), "GODF");
  EXPECT_EQ(Lien_Personne(b, 1), 0);
}

TEST_F(ReportTest, AMarriageMakesAUnionWithTheEventsYearAndText) {
  const int32_t e = Evt("MARR");
  const int32_t elle = Personne("F", "Marie"), fils = Personne("H", "Luc");
  Enfant(elle, fils, false);
  Lier(elle, e, "WIFE");
  const int32_t lui = Personne("H", "Pierre");
  {
    ScriptedMessages m;
    // After the union, the bride's son, who has no father, is offered the groom. The groom has no
    // children, so no third question comes.
    m.ExpectMsgBox(Q(639, elle), vb::vbYes).ExpectMsgBox(Q(609, fils, lui), vb::vbNo);
    Reporter_EvenementPersonne(En(e, "MARR", "HUSB", "12 mai 1850", "Saint Malo"), lui);
  }
  const int32_t u = NumeroMaxMariage;
  EXPECT_EQ(Lire_Epoux(u), lui);
  EXPECT_EQ(Lire_Epouse(u), elle);
  EXPECT_EQ(Lire_AnneeDebutMariage(u), "1850");
  EXPECT_EQ(Lire_AnneeFinMariage(u), "");
  // The day-month is coded and the place follows its marker; the year is kept in its own field and
  // not in the text.
  EXPECT_EQ(Lire_TexteMariage(u), "12/5 @Saint.Malo");
  EXPECT_EQ(Lire_Pere(fils), 0);
}

TEST_F(ReportTest, ASecondMarriageParticipantOffersTheEventToTheExistingUnion) {
  const int32_t e = Evt("MARR");
  const int32_t lui = Personne("H", "Pierre"), elle = Personne("F", "Marie");
  const int32_t u = Union(lui, elle);
  Ecrire_AnneeDebutMariage(u, "1849");
  // The second line holds an @ of its own, which must survive the change of the first line's day
  // and place.
  Ecrire_TexteMariage(u, "3/4 @Paris\r\nnote @x");
  Lier(lui, e, "HUSB");
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    // The husband is linked and the couple has a union, so her arrival asks only whether to carry
    // the event over and creates no second record.
    Reporter_EvenementPersonne(En(e, "MARR", "WIFE", "12 mai 1850", "Saint Malo"), elle);
  }
  EXPECT_EQ(NumeroMaxMariage, u);
  EXPECT_EQ(Lire_AnneeDebutMariage(u), "1850");
  EXPECT_EQ(Lire_TexteMariage(u), "12/5 @Saint.Malo\r\nnote @x");
  // The same date and place: nothing asked; an empty place box still asks
  // and keeps the place.
  {
    ScriptedMessages m;
    Reporter_EvenementMariage(En(e, "MARR", "WIFE", "12 mai 1850", "Saint Malo"), u);
  }
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    // The year is unchanged, so only the day-month is rewritten: 1er juin becomes 1/6 and the
    // stored place stays.
    Reporter_EvenementMariage(En(e, "MARR", "WIFE", "1er juin 1850", ""), u);
  }
  EXPECT_EQ(Lire_TexteMariage(u), "1/6 @Saint.Malo\r\nnote @x");
  // A text without a place takes the day-month alone, then the place.
  Ecrire_TexteMariage(u, "3/4\r\nnote");
  {
    ScriptedMessages m;
    m.ExpectMsgBox(Lire_Message(939), vb::vbYes);
    Reporter_EvenementMariage(En(e, "MARR", "WIFE", "12 mai 1850", "Dole"), u);
  }
  // The day-month replaces the first line, then the place is added before the CR, so the note
  // stays on its own line.
  EXPECT_EQ(Lire_TexteMariage(u), "12/5 @Dole\r\nnote");
}

TEST_F(ReportTest, AWidowOrWidowerGetsAUnionEndingInTheEventsYear) {
  // Each case gives the survivor's role, the sex of the deceased and whether the deceased is the
  // husband in the new union.
  struct Cas {
    const char* role;
    const char* sexeDefunt;
    bool defuntEpoux;
  } const cas[] = {{"WIDW", "H", true}, {"WIDR", "F", false}};
  for (const Cas& c : cas) {
    const int32_t e = Evt("DEAT");
    const int32_t defunt = Personne(c.sexeDefunt, "Défunt");
    Lier(defunt, e, "DEAD");
    const int32_t survivant = Personne(c.defuntEpoux ? "F" : "H", "Survivant");
    {
      ScriptedMessages m;
      m.ExpectMsgBox(Q(639, defunt), vb::vbYes);
      // The place is given on purpose: a death must not put it in the union's text, which is
      // checked to be empty below.
      Reporter_EvenementPersonne(En(e, "DEAT", c.role, "12 mai 1850", "Dole"), survivant);
    }
    const int32_t u = NumeroMaxMariage;
    EXPECT_EQ(Lire_Epoux(u), c.defuntEpoux ? defunt : survivant) << c.role;
    EXPECT_EQ(Lire_AnneeDebutMariage(u), "");
    EXPECT_EQ(Lire_AnneeFinMariage(u), "1850");
    EXPECT_EQ(Lire_TexteMariage(u), "");
    // Their union exists now: nothing more.
    ScriptedMessages m;
    // The union is now found from the survivor's side, so the rule stops before its question.
    Reporter_EvenementPersonne(En(e, "DEAT", c.role, "12 mai 1850", "Dole"), survivant);
    EXPECT_EQ(NumeroMaxMariage, u);
  }
}

}  // namespace
