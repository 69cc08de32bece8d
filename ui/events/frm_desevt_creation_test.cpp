// Creating a participant from the event window: the quick creation window
// answered by a modal hook as the user fills it, the questions of the links
// the event implies answered by a script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "common/message.h"
#include "platform/messages.h"
#include "testing/scripted_messages.h"
#include "ui/events/testing_evenements.h"
#include "ui/pickers/frm_creation.h"

using testing_support::ScriptedMessages;

namespace {

using evenements_test::k12Mai1850;

// Plays the user of the event window who creates a participant: a test opens an event, types a
// role and calls Creer, which clicks the button and answers the modal creation window through a
// hook. The helpers then compare the base with the grid. Q builds the question expected about one
// or two persons, Enfant prepares a family before the click, and DerniereLigne checks the row the
// new participant was given. NumeroMaxPersonne is shared with the window: the button handler sees
// a creation only by that number having changed.
class CreationParticipantTest : public evenements_test::FenetreEvenementTest {
 protected:
  // The quick creation window writes the person named `prenom` (given a birth
  // year when it has none, so that it asks nothing), or closes without
  // creating when `prenom` is empty; `voir` looks at it first.
  int Creer(FrmDesEvt& f, const std::string& prenom, const std::function<void(FrmCréation&)>& voir = {}) {
    // The hook must stand before the click, because the modal window opens and closes inside
    // CmdCréLien_Click. Its call count separates a refusal before the window (0) from a window
    // opened and then cancelled (1).
    vb::ModalHook hook("FrmCréation", [&](vb::Form& form) {
      auto& c = static_cast<FrmCréation&>(form);
      if (voir) voir(c);
      if (!prenom.empty()) {
        c.T_Nom.SetText("Martin");
        c.T_Prénom.SetText(prenom);
        // Typed only into an empty box, so a year carried over from the event survives: the child
        // of a birth keeps 1850, while a father gets 1830.
        if (c.T_Naiss.Text().empty()) c.T_Naiss.SetText("1830");
        c.Valider_Creation();
      }
      // Covers both ends: a window still open after the creation, and the cancelled one, where
      // nothing was written.
      if (c.Loaded()) c.Unload();
    });
    f.CmdCréLien_Click();
    // Collected after the click has returned, when the handler no longer holds its reference to
    // the creation window.
    vb::CollectUnloaded();
    return hook.Calls();
  }
  // Reads the names from the base at the moment of the call, so a question that names the new
  // person can only be built after the creation. With b at 0 only the first parameter is filled.
  static std::string Q(int message, int32_t a, int32_t b = 0) {
    std::string t = Remplacer_Param1(Lire_Message(message), Nom_Personne(a));
    return b != 0 ? Remplacer_Param2(t, Nom_Personne(b)) : t;
  }
  // Children are numbered from 1, and the first 0 ends the list.
  static std::vector<int32_t> Enfants(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) v.push_back(Enfant_Personne(p, k));
    return v;
  }
  // A parent link has two sides, the parent's number in the child and the child in the parent's
  // list. Both are written here, so the family is consistent before the window adds to it.
  static void Enfant(int32_t parent, int32_t enfant, bool pere) {
    if (pere) Ecrire_Pere(enfant, parent);
    else Ecrire_Mere(enfant, parent);
    Maj_EnfantsPersonne(parent, enfant, "A");
  }
  static std::string L(const char* code) { return Convertir_CodeLibelle(code); }
  // The new person is the last row, selected, with its role.
  static void DerniereLigne(FrmDesEvt& f, int32_t n, const char* role) {
    // A failed ASSERT leaves this helper only, not the test that called it; it keeps the row
    // checks below from reading an empty grid.
    ASSERT_GT(f.GrdLien.Rows(), 0);
    EXPECT_EQ(f.GrdLien.Row(), f.GrdLien.Rows() - 1);
    EXPECT_EQ(f.GrdLien.TextMatrix(f.GrdLien.Row(), 0), std::to_string(n));
    EXPECT_EQ(f.GrdLien.TextMatrix(f.GrdLien.Row(), 1), L(role));
    EXPECT_EQ(f.CboRole.Text(), L(role));
  }
};

// Luc and Léa have no role in the event: they are reached through the mother, whose children they
// are. One new father therefore brings four questions: the child of the event, the union with the
// mother, then each of her two other children.
TEST_F(CreationParticipantTest, TheFatherOfABirthIsTheChildsFatherAndTheMothersPartner) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Dole");
  const int32_t enfant = Personne("F", "Anne"), mere = Personne("F", "Marie");
  const int32_t a = Personne("H", "Luc"), b = Personne("F", "Léa");
  for (int32_t c : {enfant, a, b}) Enfant(mere, c, false);
  Lier(enfant, e, "CHIL");
  Lier(mere, e, "MOTH");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("FATH"));
  // The number the new person will take, worked out before the click and confirmed by the ASSERT
  // on NumeroMaxPersonne afterwards.
  const int32_t n = NumeroMaxPersonne + 1;
  {
    ScriptedMessages messages;
    // The new person has its name only once created: the prompts are read after.
    for (int k = 0; k < 4; ++k) messages.ExpectMsgBox("", vb::vbYes);
    EXPECT_EQ(Creer(f, "Pierre",
                    [](FrmCréation& c) {
                      // A man, and nothing else to choose; a father's birth is his own.
                      EXPECT_TRUE(c.O_Sexe(0).Value());
                      EXPECT_FALSE(c.Picture3.Enabled());
                      EXPECT_EQ(c.T_Naiss.Text(), "");
                      EXPECT_EQ(c.TxtLieuNaiss.Text(), "");
                    }),
              1);
    // The order matters as much as the texts: the event's child, the partner, then the mother's
    // other children in the order of her list, without asking about Anne a second time.
    EXPECT_EQ(messages.MsgBoxPrompts(), (std::vector<std::string>{Q(609, enfant, n), Q(639, mere), Q(609, a, n),
                                                                   Q(609, b, n)}));
    // The question icon goes with the union (entry 1) but not with the mother's other children
    // (entry 2).
    EXPECT_EQ(messages.asked()[1].buttons, vb::vbYesNo + vb::vbQuestion);
    EXPECT_EQ(messages.asked()[2].buttons, vb::vbYesNo);
  }
  ASSERT_EQ(NumeroMaxPersonne, n);
  EXPECT_EQ(Lire_Sexe(n), "H");
  for (int32_t c : {enfant, a, b}) EXPECT_EQ(Lire_Pere(c), n);
  EXPECT_EQ(Enfants(n), (std::vector<int32_t>{enfant, a, b}));
  // The union has just been made, so it carries the highest number.
  const int32_t u = NumeroMaxMariage;
  EXPECT_EQ(Lire_Epoux(u), n);
  EXPECT_EQ(Lire_Epouse(u), mere);
  // Joining the three texts checks in one comparison that each is empty: a birth makes the parents
  // partners but gives their union neither years nor text.
  EXPECT_EQ(Lire_AnneeDebutMariage(u) + Lire_AnneeFinMariage(u) + Lire_TexteMariage(u), "");
  EXPECT_EQ(Liens(e), (std::vector<int32_t>{enfant, mere, n}));
  EXPECT_EQ(Role(n, e), "FATH");
  DerniereLigne(f, n, "FATH");
}

// The event's date is split between two boxes, "1850" for the year and "12 mai" for the day, and
// the day is stored in its coded form, "12/5". Both parents already take part, so the child raises
// one question for each.
TEST_F(CreationParticipantTest, TheChildOfABirthGetsTheEventsDateAndPlaceAndBothParents) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Saint Malo");
  const int32_t pere = Personne("H", "Pierre"), mere = Personne("F", "Marie");
  Lier(pere, e, "FATH");
  Lier(mere, e, "MOTH");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("CHIL"));
  const int32_t n = NumeroMaxPersonne + 1;
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("", vb::vbYes).ExpectMsgBox("", vb::vbYes);
    Creer(f, "Jean", [](FrmCréation& c) {
      EXPECT_EQ(c.T_Naiss.Text(), "1850");
      EXPECT_EQ(c.TxtJNaiss.Text(), "12 mai");
      EXPECT_EQ(c.TxtLieuNaiss.Text(), "Saint Malo");
      EXPECT_EQ(c.T_Décès.Text(), "");
      // The child's role leaves the sex to the user.
      EXPECT_TRUE(c.Picture3.Enabled());
      c.O_Sexe(0).SetValue(true);
    });
    // The new child comes first in both questions and the parent second, with a separate message
    // for the father (609) and the mother (608).
    EXPECT_EQ(messages.MsgBoxPrompts(), (std::vector<std::string>{Q(609, n, pere), Q(608, n, mere)}));
    for (const auto& q : messages.asked()) EXPECT_EQ(q.buttons, vb::vbYesNo + vb::vbQuestion);
  }
  // Creer typed neither date nor place here, so these values can only come from the event.
  EXPECT_EQ(Lire_AnneeNaissance(n), "1850");
  EXPECT_EQ(Lire_JourNaissanceCode(n), "12/5");
  EXPECT_EQ(Lire_LieuNaissance(n), "Saint Malo");
  EXPECT_EQ(Lire_Pere(n), pere);
  EXPECT_EQ(Lire_Mere(n), mere);
  EXPECT_EQ(Enfants(pere), std::vector<int32_t>{n});
  EXPECT_EQ(Enfants(mere), std::vector<int32_t>{n});
  DerniereLigne(f, n, "CHIL");
}

// Only the death boxes are filled from the event; the birth place stays empty, and Creer supplies
// its own birth year. No other person takes part, so no question is scripted.
TEST_F(CreationParticipantTest, TheDeceasedOfADeathGetsTheDeathFields) {
  const int32_t e = Evt(k12Mai1850, "DEAT", "Dole");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("DEAD"));
  Creer(f, "Paul", [](FrmCréation& c) {
    EXPECT_EQ(c.T_Décès.Text(), "1850");
    EXPECT_EQ(c.TxtJDécès.Text(), "12 mai");
    EXPECT_EQ(c.TxtLieuDécès.Text(), "Dole");
    EXPECT_EQ(c.TxtLieuNaiss.Text(), "");
  });
  EXPECT_EQ(Lire_AnneeDeces(NumeroMaxPersonne), "1850");
  EXPECT_EQ(Role(NumeroMaxPersonne, e), "DEAD");
}

// A marriage writes its year as the start of the union and keeps day and place in the text, where
// "Saint Malo" becomes "@Saint.Malo". A death writes its year as the end and leaves the text
// empty, even with a place. The new person may stand on either side of the couple.
TEST_F(CreationParticipantTest, ThePartnersOfAMarriageAndADeathGetTheirUnion) {
  struct Cas {
    const char* type;
    const char* role;       // the new person's
    const char* autreRole;  // the participant's
    const char* sexeAutre;
    const char* lieu;
    const char *debut, *fin, *texte;
    // True when the new person is the husband of the union and the participant the wife.
    bool nouveauEpoux;
  } const cas[] = {
      {"MARR", "HUSB", "WIFE", "F", "", "1850", "", "12/5", true},
      {"MARR", "WIFE", "HUSB", "H", "Saint Malo", "1850", "", "12/5 @Saint.Malo", false},
      {"DEAT", "WIDW", "DEAD", "H", "Dole", "", "1850", "", false},
      {"DEAT", "WIDR", "DEAD", "F", "Dole", "", "1850", "", true},
  };
  // Each case has its own event and partner but shares the base with the earlier ones, so the
  // highest person and union numbers are read again after every creation.
  for (const Cas& c : cas) {
    const int32_t e = Evt(k12Mai1850, c.type, c.lieu);
    const int32_t autre = Personne(c.sexeAutre, "Autre");
    Lier(autre, e, c.autreRole);
    FrmDesEvt& f = Ouvrir(e);
    f.CboRole.SetText(L(c.role));
    {
      ScriptedMessages messages;
      // The question names only the participant already there, so its exact text is known before
      // the creation.
      messages.ExpectMsgBox(Q(639, autre), vb::vbYes);
      Creer(f, "Nouveau");
    }
    const int32_t n = NumeroMaxPersonne, u = NumeroMaxMariage;
    EXPECT_EQ(Lire_Epoux(u), c.nouveauEpoux ? n : autre) << c.role;
    EXPECT_EQ(Lire_Epouse(u), c.nouveauEpoux ? autre : n) << c.role;
    EXPECT_EQ(Lire_AnneeDebutMariage(u), c.debut) << c.role;
    EXPECT_EQ(Lire_AnneeFinMariage(u), c.fin) << c.role;
    EXPECT_EQ(Lire_TexteMariage(u), c.texte) << c.role;
    EXPECT_EQ(Union_Personne(n, 1), u);
    EXPECT_EQ(Union_Personne(autre, 1), u);
    DerniereLigne(f, n, c.role);
    f.Unload();
  }
}

// The godmother's role sets the sex to female, the second option. Two children are baptised
// together, so the question comes twice.
TEST_F(CreationParticipantTest, AGodparentIsAskedOncePerChildAndEachYesLinksIt) {
  const int32_t e = Evt(k12Mai1850, "CHR");
  const int32_t a = Personne("H", "Jean"), b = Personne("F", "Anne");
  Lier(a, e, "CHIL");
  Lier(b, e, "CHIL");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("GODM"));
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(939) + " " + Nom_Personne(a), vb::vbYes)
        .ExpectMsgBox(Lire_Message(939) + " " + Nom_Personne(b), vb::vbYes);
    Creer(f, "Marraine", [](FrmCréation& c) { EXPECT_TRUE(c.O_Sexe(1).Value()); });
  }
  const int32_t n = NumeroMaxPersonne;
  for (int32_t c : {a, b}) {
    // The link is kept with the child and points to the godparent, not the other way round.
    EXPECT_EQ(Lien_Personne(c, 1), n);
    EXPECT_EQ(Lire_CodeLien(c, 1), "GODM");
  }
}

// A witness may be of either sex, so neither option is preset and the frame stays enabled. No
// answer is scripted, since this role raises no question about the child.
TEST_F(CreationParticipantTest, AWitnessChoosesItsSexAndMakesNoLink) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t enfant = Personne("H", "Jean");
  Lier(enfant, e, "CHIL");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("WITN"));
  {
    ScriptedMessages messages;
    Creer(f, "Témoin", [](FrmCréation& c) {
      EXPECT_TRUE(c.Picture3.Enabled());
      EXPECT_FALSE(c.O_Sexe(0).Value() || c.O_Sexe(1).Value());
    });
  }
  EXPECT_EQ(Lire_Pere(enfant), 0);
  DerniereLigne(f, NumeroMaxPersonne, "WITN");
}

// The three attempts stop at successive points: no role, before the window; a cancelled window,
// after it opened; a new event whose save is refused, before the window again.
TEST_F(CreationParticipantTest, CancellingOrNoRoleOrAnUnsavedEventChangesNothing) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t enfant = Personne("H", "Jean");
  Lier(enfant, e, "CHIL");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText("");
  // Noted before the attempts: the cancelled creation must leave both numbers as they were.
  const int32_t personnes = NumeroMaxPersonne, fin = FinBase;
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(929));
    EXPECT_EQ(Creer(f, "Pierre"), 0);
  }
  f.CboRole.SetText(L("FATH"));
  EXPECT_EQ(Creer(f, ""), 1);
  EXPECT_EQ(NumeroMaxPersonne, personnes);
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(Liens(e), std::vector<int32_t>{enfant});
  // A new event is saved first: without a date, its save says why and
  // nobody is made.
  FrmDesEvt& g = Nouveau(0);
  // The role is filled in so that the role check passes and the save is what stops the click.
  g.CboRole.SetText(L("FATH"));
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(930));
    EXPECT_EQ(Creer(g, "Pierre"), 0);
  }
  EXPECT_EQ(NumeroMaxPersonne, personnes);
  EXPECT_EQ(g.NumeroEvenement, 0);
}

}  // namespace
