/*
 * Checks how missing roles of event participants are filled in, first on the parser of a marriage
 * comment alone, then on a base built by the fixture and repaired as a whole. Each link is written
 * in both directions: the person's event list carries the role, the event's link list the person.
 * After the job the roles are read back through the same two lists. Later cases drive the shared
 * job object, which outlives a test, so what a test attaches to it must be detached again.
 */
#include "base/link_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/stores_test_support.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"

namespace {

using Roles = std::vector<std::string>;

Roles Vers_Vecteur(const std::array<std::string, 8>& a) { return Roles(a.begin(), a.end()); }

TEST(RolesMariage, FromTheWordsOfTheComment) {
  struct Cas {
    const char* quoi;
    std::string commentaire;
    Roles roles;
  } const cas[] = {
      {"the full example",
       "Jean MARTIN Veuf de Marie DURAND Père Pierre MARTIN + Mère Anne LEROY "
       "Epouse Louise PETIT Père Paul PETIT Mère Jeanne ROUX feue ",
       {"HUSB", "Conjointe décédée", "Père décédé", "MOTH", "WIFE", "FATH", "Mère décédée", ""}},
      {"a father marked by a + and no mother: the + is not looked for", "Jean Père Pierre + Epouse Louise",
       {"HUSB", "FATH", "WIFE", "", "", "", "", ""}},
      {"deceased parents named with feu and feue",
       "Jean Père feu Pierre Mère feue Anne Epouse Louise Veuve de Paul Père Luc Mère Rose +",
       {"HUSB", "Père décédé", "Mère décédée", "WIFE", "Conjoint décédé", "FATH", "Mère décédée", ""}},
      {"no Epouse: the whole comment is the husband's side", "Jean Veuf de Marie Père Pierre",
       {"HUSB", "Conjointe décédée", "FATH", "WIFE", "", "", "", ""}},
      {"an empty comment", "", {"HUSB", "WIFE", "", "", "", "", "", ""}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Vers_Vecteur(Roles_Mariage(c.commentaire)), c.roles) << c.quoi;
}

// A base whose events have participants with and without roles.
struct Rectification : stores_test::BaseNeuve {
  Rectification() { Ouvrir_Catalogue(testing_support::TestCataloguePath()); }
  ~Rectification() override {
    // A pump set by a test refers to that test's local variables, so it must not stay in the
    // shared job object once the test body has ended.
    vb::Jobs().SetEventPump(nullptr);
    Fermer_Catalogue();
  }
  // Event e of the given type and comment, persons 10e + 1, 10e + 2 …
  // linked with the given roles.
  static int32_t Evenement(int32_t e, const std::string& type, const Roles& roles,
                           const std::string& commentaire = "") {
    NumeroMaxEvenement = std::max(NumeroMaxEvenement, e);
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(0, 0, 0, 0, 0));
    // The length 2 is given because a plain "\0\0" would end at its first zero byte, and the type
    // would lose the two bytes before it.
    Ecrire_TexteEvenement(e, std::string("\0\0", 2) + type);
    if (!commentaire.empty()) Ecrire_CommentaireEvenement(e, commentaire);
    for (size_t k = 0; k < roles.size(); ++k) {
      const int32_t p = Personne(e, static_cast<int32_t>(k + 1));
      Maj_EvenementsPersonne(p, e, roles[k], "A");
      Maj_LiensEvenement(e, p, "A");
    }
    return e;
  }
  static int32_t Personne(int32_t e, int32_t k) {
    // One hundred numbers per event keep the participants apart: event 6 starts at 601, and the
    // ten participants of event 1 take 101 to 110.
    const int32_t p = 100 * e + k;
    NumeroMaxPersonne = std::max(NumeroMaxPersonne, p);
    return p;
  }
  static Roles Roles_De(int32_t e) {
    Roles r;
    for (int32_t k = 1; Lien_Evenement(e, k) != 0; ++k) {
      const int32_t p = Lien_Evenement(e, k);
      // Stands for a person whose own list lacks the event, so that a one-sided link is not
      // mistaken for an empty role.
      std::string role = "<absent>";
      for (int32_t j = 1; Evenement_Personne(p, j) != 0; ++j)
        if (Evenement_Personne(p, j) == e) {
          role = Lire_RoleEvenement(p, j);
          break;
        }
      r.push_back(role);
    }
    return r;
  }
};

const std::string kCommentaire =
    "Jean MARTIN Veuf de Marie DURAND Père Pierre MARTIN + Mère Anne LEROY "
    "Epouse Louise PETIT Père Paul PETIT Mère Jeanne ROUX feue ";

TEST_F(Rectification, RolesAreGivenToTheParticipantsWithout) {
  // Ten links, two more than can receive a role: links 9 and 10 stay empty, and so does link 8,
  // for which the comment names nobody.
  const Roles vides(10, "");
  Evenement(1, "MARR", vides, kCommentaire);
  Evenement(2, "MARR", {"", "", "", ""}, "Jean Veuf de Marie");  // no "Epouse" after one with it
  // A baptism gives roles by position to its first three links, so the empty fifth link stays
  // empty and GODF in the fourth is kept.
  Evenement(3, "CHR", {"", "", "", "GODF", ""});
  Evenement(4, "CHR", {"", ""});
  Evenement(5, "BURI", {"", "WITN"});
  Evenement(6, "MARR", {"HUSB", "WIFE"}, kCommentaire);
  const int32_t liste6 = Personne::Lire_Champ(601, 41);
  Rectifier_Liens();

  EXPECT_EQ(Roles_De(1), (Roles{"HUSB", "Conjointe décédée", "Père décédé", "MOTH", "WIFE", "FATH",
                                "Mère décédée", "", "", ""}));
  EXPECT_EQ(Roles_De(2), (Roles{"HUSB", "Conjointe décédée", "WIFE", ""}));
  EXPECT_EQ(Roles_De(3), (Roles{"CHIL", "FATH", "MOTH", "GODF", ""}));
  EXPECT_EQ(Roles_De(4), (Roles{"CHIL", "FATH"}));
  EXPECT_EQ(Roles_De(5), (Roles{"", "WITN"}));
  EXPECT_EQ(Roles_De(6), (Roles{"HUSB", "WIFE"}));
  EXPECT_EQ(Personne::Lire_Champ(601, 41), liste6) << "an event whose roles are all given is left alone";
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Rectification, TheCancelButtonStopsBeforeTheNextEvent) {
  Evenement(1, "CHR", {"", ""});
  Evenement(2, "CHR", {"", ""});
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    EXPECT_TRUE(vb::Jobs().Visible());
    EXPECT_EQ(vb::Jobs().Title(), "M504 &1 &2");
    EXPECT_EQ(vb::Jobs().Line1(), "M505 &1 &2");
    // The stop is asked for on the second turn. Event 1 is repaired by then and event 2 is
    // untouched, so the request must take effect between that turn and the event that follows it.
    if (++tours == 2) vb::Jobs().RequestStop();
  });
  Rectifier_Liens();
  EXPECT_EQ(tours, 2);
  EXPECT_EQ(Roles_De(1), (Roles{"CHIL", "FATH"}));
  EXPECT_EQ(Roles_De(2), (Roles{"", ""}));
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Rectification, AMarriageShowsItsNumberWhileRepaired) {
  Evenement(7, "MARR", {""}, "Jean");
  struct Vue : vb::JobView {
    std::vector<std::string> lignes;
    void JobChanged() override { lignes.push_back(vb::Jobs().Line2()); }
    void HourglassChanged(bool) override {}
  } vue;
  vb::Jobs().SetView(&vue);
  Rectifier_Liens();
  // vue is a local object: the job object must let go of it before the test returns.
  vb::Jobs().SetView(nullptr);
  EXPECT_NE(std::find(vue.lignes.begin(), vue.lignes.end(), "Correction Evt 7"), vue.lignes.end());
  // The comment alone would give HUSB and WIFE, but the event has a single link, so the second
  // role goes to nobody.
  EXPECT_EQ(Roles_De(7), (Roles{"HUSB"}));
}

TEST_F(Rectification, NothingStartsWhileAnotherJobRuns) {
  Evenement(1, "CHR", {""});
  vb::Jobs().Begin("Autre travail");
  {
    testing_support::ScriptedMessages messages;
    messages.ExpectMsgBox("Rectification liens");
    Rectifier_Liens();
  }
  // Ends the job begun by hand, or the shared job object would still be busy in the next test.
  vb::Jobs().End();
  EXPECT_EQ(Roles_De(1), (Roles{""}));
}

TEST_F(Rectification, LinksToPersonsOutsideTheBaseAreLeftAlone) {
  Evenement(1, "CHR", {"", ""});
  Maj_LiensEvenement(1, 99999, "A");
  Rectifier_Liens();
  // Three links of four bytes each: the one to 99999, far above the highest person number 102, is
  // still in the list.
  EXPECT_EQ(Lire_LiensEvenement(1).size(), 12u);
  EXPECT_EQ(Roles_De(1).at(0), "CHIL");
}

}  // namespace
