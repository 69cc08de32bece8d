// The participants tab of the event window, driven as the user drives it:
// the chooser answered by a modal hook, persons dropped as the family chart
// drops them, questions answered by a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "testing/scripted_messages.h"
#include "ui/events/testing_evenements.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/r_affich.h"
#include "ui/pickers/frm_nom.h"

using testing_support::ScriptedMessages;

namespace {

using evenements_test::k12Mai1850;

// Must match the colours of the window's own code, where black means an accepted drag.
constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;

// Drives the window's handlers directly and checks both the grid and the base. The hooks and
// current persons are globals shared by all tests, so SetUp and TearDown reset them around each
// one.
class ParticipantsTest : public evenements_test::FenetreEvenementTest {
 protected:
  void SetUp() override {
    FenetreEvenementTest::SetUp();
    // Kept so that TearDown can put it back; the tests look a person's rank up directly instead.
    ancienRang_ = RangDansOrdre;
    RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
    // With both at 0 the chooser gets no preselection unless a test sets one.
    PersonneCourante = PersonneAffichee = 0;
  }
  void TearDown() override {
    RangDansOrdre = ancienRang_;
    // Tests give these hooks lambdas that capture their locals by reference; left in place, they
    // would point to dead variables in the next test.
    Remplir_GrilleEvenementsFiche = nullptr;
    Reafficher_Fiche = nullptr;
    SaisieEnCours = 0;
    PersonneCourante = PersonneAffichee = 0;
    FenetreEvenementTest::TearDown();
  }
  // The chooser answers `choisie`; the preselection it was given is kept.
  void Choisir(FrmDesEvt& f, int32_t choisie) {
    // The hook plays the user while the modal chooser is up: it notes the preselection, writes the
    // answer to PersonneChoisie, then hides the form so that the click handler goes on.
    vb::ModalHook choix("FrmNom", [&](vb::Form& form) {
      // A preselected person stands in the page's row 1.
      auto& nom = dynamic_cast<FrmNom&>(form);
      preselection_ = Personne_Triee(nom.PremierePosition + 1);
      PersonneChoisie = choisie;
      nom.Hide();
    });
    f.CmdRechLien_Click();
    // The hook is new at each call, so the count is 0 when the handler stopped before opening the
    // chooser, else 1.
    appels_ = choix.Calls();
  }
  // A person dropped as the family chart drops it: the bare number.
  static vb::DragSource Glisse(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }
  // Enters and drops in one go, and tells whether the grid turned black, that is whether the drag
  // was accepted. The drop is sent even after a refusal, which shows that it then links nobody.
  static bool Deposer(FrmDesEvt& f, const std::string& tag) {
    // Starting from white, a black grid can only come from this entry.
    f.GrdLien.SetBackColor(kBlanc);
    f.GrdLien_DragOver(Glisse(tag), vb::vbEnter);
    const bool noir = f.GrdLien.BackColor() == kNoir;
    f.GrdLien_DragDrop(Glisse(tag));
    EXPECT_EQ(f.GrdLien.BackColor(), kBlanc);
    return noir;
  }
  // One "number/role" string per row, for example "7/Voisin" for person 7.
  static std::vector<std::string> Lignes(FrmDesEvt& f) {
    std::vector<std::string> v;
    for (int r = 0; r < f.GrdLien.Rows(); ++r) v.push_back(f.GrdLien.TextMatrix(r, 0) + "/" + f.GrdLien.TextMatrix(r, 1));
    return v;
  }
  // Counts how often event e stands in the person's own list, which ends at the first 0. A person
  // added twice counts 2.
  static int Entrees(int32_t p, int32_t e) {
    int n = 0;
    for (int32_t j = 1; Evenement_Personne(p, j) != 0; ++j) n += Evenement_Personne(p, j) == e;
    return n;
  }
  // The role box holds labels, not codes, so tests write roles through this.
  static std::string L(const char* code) { return Convertir_CodeLibelle(code); }

  // Stays -1 until a chooser has opened.
  int32_t preselection_ = -1;
  int appels_ = 0;

 private:
  std::function<int32_t(int32_t)> ancienRang_;
};

// Each case runs once by the chooser and once by drag, on a fresh event and person. SON for a
// woman and DAUG for a man tell the two rules apart: the type table lets them through, the drag's
// fixed list does not. "Voisin" is in neither, so either sex does.
TEST_F(ParticipantsTest, TheChooserFollowsTheTypeTableAndTheDragTheFixedSexList) {
  struct Cas {
    std::string role;
    const char* sexe;
    bool choix, glisse;
  } const cas[] = {
      {L("WITN"), "F", true, true},   {L("FATH"), "F", false, false}, {L("FATH"), "H", true, true},
      {L("MOTH"), "H", false, false}, {"Voisin", "F", true, true},    {L("SON"), "F", true, false},
      {L("SON"), "H", true, true},    {L("DAUG"), "H", true, false},
  };
  for (const Cas& c : cas) {
    for (bool parChoix : {true, false}) {
      const int32_t e = Evt(k12Mai1850, "BIRT");
      const int32_t p = Personne(c.sexe, "Martin");
      FrmDesEvt& f = Ouvrir(e);
      f.CboRole.SetText(c.role);
      bool lie = false;
      {
        ScriptedMessages messages;
        // The chooser explains a refusal with a message; a refused drag says nothing, so no
        // message is scripted for it.
        if (parChoix && !c.choix) messages.ExpectMsgBox(Lire_Message(936));
        if (parChoix) Choisir(f, p);
        else EXPECT_EQ(Deposer(f, std::to_string(p)), c.glisse) << cp1252::ToUtf8(c.role);
        // The link must be the only one: the list is compared whole.
        lie = Liens(e) == std::vector<int32_t>{p};
      }
      EXPECT_EQ(lie, parChoix ? c.choix : c.glisse) << cp1252::ToUtf8(c.role) << " " << c.sexe << parChoix;
      if (lie) {
        // The base keeps the role's code while the grid shows its label.
        EXPECT_EQ(Role(p, e), Convertir_LibelleCode(c.role));
        EXPECT_EQ(Lignes(f), std::vector<std::string>{std::to_string(p) + "/" + c.role});
      } else {
        // A refusal must leave the person's side empty as well, not just the event's.
        EXPECT_EQ(Lire_EvenementsPersonne(p), "");
      }
      f.Unload();
    }
  }
  // A typed role joins the type's row.
  EXPECT_EQ(TableTypesEvenements(5, 1), "  " + Convertir_LibelleCode("Voisin"));
}

TEST_F(ParticipantsTest, TheChooserNeedsARoleAndANumberedEventAndStartsAtTheCurrentPerson) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t p = Personne("H", "Martin"), q = Personne("H", "Durand");
  // Pushes the list beyond one page, so the preselected person is found only if the chooser moved
  // to the right place.
  for (int k = 0; k < 60; ++k) Personne("H", "Autre");  // more than a page
  FrmDesEvt& f = Ouvrir(e);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(929));
    Choisir(f, p);
  }
  // The missing role is reported before the chooser opens.
  EXPECT_EQ(appels_, 0);
  f.CboRole.SetText(L("WITN"));
  // With no current person, the preselection falls back on the person displayed; once
  // PersonneCourante is set below, it wins.
  PersonneAffichee = q;
  Choisir(f, 0);  // cancelled
  EXPECT_EQ(preselection_, q);
  PersonneCourante = p;
  Choisir(f, p);
  EXPECT_EQ(preselection_, p);
  EXPECT_EQ(Liens(e), std::vector<int32_t>{p});
  // A new event is saved before anybody joins it; a save refused for want
  // of a date says why and links nobody.
  FrmDesEvt& g = Nouveau(0);
  // The role is given, so the missing date is what stops this one.
  g.CboRole.SetText(L("WITN"));
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(930));
    Choisir(g, p);
  }
  // The save comes before the chooser, so a refused save means that it never opens.
  EXPECT_EQ(appels_, 0);
  EXPECT_EQ(g.NumeroEvenement, 0);
  // Over an unsaved event a drag is ignored and, unlike the button, does not try to save.
  g.GrdLien_DragOver(Glisse(std::to_string(p)), vb::vbEnter);
  EXPECT_NE(g.GrdLien.BackColor(), kNoir);
}

TEST_F(ParticipantsTest, ANewEventIsSavedWhenItsFirstParticipantsAreChosen) {
  const int32_t mari = Personne("H", "Dupont"), femme = Personne("F", "Martin");
  // The highest event number before the test; it must grow by one in all, whatever the number of
  // participants.
  const int32_t avant = NumeroMaxEvenement;
  FrmDesEvt& f = Nouveau(0);
  f.TxtDate.SetText("12/05/1850");
  f.CboTypeEvt.SetText(L("MARR"));
  f.TxtLib.SetText("Mariage Dupont-Martin");
  f.CboRole.SetText(L("HUSB"));
  Choisir(f, mari);
  // The chooser opened, so the save that comes before it went through.
  EXPECT_EQ(appels_, 1);
  ASSERT_EQ(NumeroMaxEvenement, avant + 1);
  const int32_t e = NumeroMaxEvenement;
  EXPECT_EQ(f.NumeroEvenement, e);
  f.CboRole.SetText(L("WIFE"));
  {
    ScriptedMessages messages;
    // The question has to hold the husband's name. Answering No declines the union but not the
    // link, as the list below shows.
    messages.ExpectMsgBox(Nom_Personne(mari), vb::vbNo);  // their union is offered
    Choisir(f, femme);
  }
  EXPECT_EQ(Liens(e), (std::vector<int32_t>{mari, femme}));
  // The second choice finds the event already numbered and skips the save.
  EXPECT_EQ(NumeroMaxEvenement, avant + 1);  // saved once
  EXPECT_EQ(Role(femme, e), "WIFE");
  // The window stays in front, titled once by its type.
  EXPECT_EQ(principale_.ActiveChild(), &f);
  EXPECT_EQ(f.Caption(), "Mariage Dupont-Martin");
}

TEST_F(ParticipantsTest, NoPersonOfTheBaseIsLinkedNorTurnsTheGridBlack) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t p = Personne("H", "Martin"), supprimee = Personne("H", "Durand");
  // Takes the person out of the sorted list by its rank, and the count is lowered by hand to
  // match. The number is then still within NumeroMaxPersonne but names nobody.
  Maj_TriPersonnes(Chercher_RangPersonne(supprimee), supprimee, "S");
  --NbPersonnesTriees;
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("WITN"));
  // Covers zero, a number past the highest, a removed person, the two refused leading letters, and
  // a tag whose rest is no number.
  for (const std::string& tag : {std::string("0"), std::to_string(NumeroMaxPersonne + 1), std::to_string(supprimee),
                                 "I" + std::to_string(p), "E" + std::to_string(e), std::string("abc")})
    EXPECT_FALSE(Deposer(f, tag)) << tag;
  // The chooser's answer goes through the same check, and an unusable number is dropped without a
  // message.
  for (int32_t n : {0, NumeroMaxPersonne + 1, supprimee}) Choisir(f, n);
  EXPECT_EQ(Lire_LiensEvenement(e), "");
  // A blank or a letter before the number is the tag's leading character.
  EXPECT_TRUE(Deposer(f, " " + std::to_string(p)));
  EXPECT_EQ(Liens(e), std::vector<int32_t>{p});
  // A drop that did not turn the grid black is ignored.
  f.GrdLien.SetBackColor(kBlanc);
  // No entry came before this drop, so the list must still hold the person once.
  f.GrdLien_DragDrop(Glisse(std::to_string(p)));
  EXPECT_EQ(Liens(e), std::vector<int32_t>{p});
  // Leaving the grid makes it white again.
  f.GrdLien_DragOver(Glisse(std::to_string(p)), vb::vbEnter);
  f.GrdLien_DragOver(Glisse(std::to_string(p)), vb::vbLeave);
  EXPECT_EQ(f.GrdLien.BackColor(), kBlanc);
}

// The two links are kept as two entries in each list. The grid shows the role of the person's
// first entry for the event on both rows, so the second role appears only once the first entry is
// gone.
TEST_F(ParticipantsTest, ThePersonAddedTwiceShowsItsFirstRoleTwiceAndIsRemovedOnce) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t p = Personne("H", "Martin");
  int rafraichie = 0;
  // Counts refills of the person window's event grid, which happen only while the person concerned
  // is the current one.
  Remplir_GrilleEvenementsFiche = [&] { ++rafraichie; };
  PersonneCourante = p;
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("WITN"));
  Choisir(f, p);
  f.CboRole.SetText("Voisin");
  EXPECT_TRUE(Deposer(f, std::to_string(p)));
  const std::string ligne = std::to_string(p) + "/" + L("WITN");
  EXPECT_EQ(Lignes(f), (std::vector<std::string>{ligne, ligne}));
  // The row just added is selected, the second here.
  EXPECT_EQ(f.GrdLien.Row(), 1);
  // One refill for each addition: Reafficher_Fiche is not set, so the refresh falls back on the
  // grid alone.
  EXPECT_EQ(rafraichie, 2);
  f.CmdSupLien_Click();
  // WITN, the first entry, was removed and Voisin is left.
  EXPECT_EQ(Lignes(f), std::vector<std::string>{std::to_string(p) + "/Voisin"});
  EXPECT_EQ(Entrees(p, e), 1);
  EXPECT_EQ(Liens(e), std::vector<int32_t>{p});
  EXPECT_EQ(rafraichie, 3);
  f.CmdSupLien_Click();
  EXPECT_EQ(f.GrdLien.Rows(), 0);
  EXPECT_EQ(Entrees(p, e), 0);
  f.CmdSupLien_Click();  // nothing selected: nothing
  // The fourth refill came from the second removal; the last click stopped before refreshing.
  EXPECT_EQ(rafraichie, 4);
}

TEST_F(ParticipantsTest, ThePersonWindowShowsItsPersonAgainUnlessAnEditIsPending) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t enfant = Personne("H", "Martin"), pere = Personne("H", "Martin");
  Lier(enfant, e, "CHIL");
  int reaffichee = 0, grille = 0;
  // Two counters tell a full redisplay of the person window from a refill of its event grid.
  Reafficher_Fiche = [&] { ++reaffichee; };
  Remplir_GrilleEvenementsFiche = [&] { ++grille; };
  PersonneCourante = enfant;  // its father changes, the father joins
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("FATH"));
  {
    ScriptedMessages messages;
    // Yes to the question makes the chosen man the child's father, which changes the person
    // displayed.
    messages.AllowAnyMsgBox(vb::vbYes);
    Choisir(f, pere);
  }
  EXPECT_EQ(Lire_Pere(enfant), pere);
  // The window is redisplayed although the person who joined is not the one it shows.
  EXPECT_EQ(reaffichee, 1);
  // With an edit pending, only the events of the person shown are refilled.
  SaisieEnCours = 1;
  // The refill is only for the current person, so the one who joins has to be the current one
  // here.
  PersonneCourante = pere;
  f.CboRole.SetText(L("WITN"));
  Choisir(f, pere);
  EXPECT_EQ(reaffichee, 1);
  // Still 1: the first choice redisplayed the whole window and never called the refill by itself.
  EXPECT_EQ(grille, 1);
}

TEST_F(ParticipantsTest, AMoveChangesTheEventsListOnlyAndIsSeenAfterReopening) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t a = Personne("H", "A"), b = Personne("H", "B"), c = Personne("H", "C");
  for (int32_t p : {a, b, c}) Lier(p, e, "WITN");
  // Compared after the moves, to show that the order of participants lives in the event's list
  // alone.
  const std::string evenementsDeB = Lire_EvenementsPersonne(b);
  FrmDesEvt& f = Ouvrir(e);
  // The first row is selected on opening, so there is nothing above to move to.
  EXPECT_FALSE(f.CmdLienUp.Visible());
  EXPECT_TRUE(f.CmdLienDown.Visible());
  f.GrdLien.SetRow(2);
  f.GrdLien_Click();
  EXPECT_TRUE(f.CmdLienUp.Visible());
  EXPECT_FALSE(f.CmdLienDown.Visible());
  // From a, b, c the moves give a, c, b, then c, a, b, and the move down gives a, c, b again. The
  // selection follows c each time.
  f.CmdLienUp_Click();
  EXPECT_EQ(f.GrdLien.Row(), 1);
  EXPECT_TRUE(f.CmdLienUp.Visible() && f.CmdLienDown.Visible());
  f.CmdLienUp_Click();
  EXPECT_EQ(f.GrdLien.Row(), 0);
  EXPECT_EQ(f.GrdLien.TextMatrix(0, 0), std::to_string(c));
  f.CmdLienDown_Click();
  EXPECT_EQ(f.GrdLien.Row(), 1);
  EXPECT_EQ(Lire_EvenementsPersonne(b), evenementsDeB);
  // The window is closed and the base reopened, so the order checked next comes from what was
  // written and not from the grid.
  f.Unload();
  vb::CollectUnloaded();
  Rouvrir();
  EXPECT_EQ(Liens(e), (std::vector<int32_t>{a, c, b}));
  FrmDesEvt& g = Ouvrir(e);
  EXPECT_EQ(g.GrdLien.TextMatrix(1, 0), std::to_string(c));
}

// The grid stops at 200 rows, but the link and the role must be stored beyond that.
TEST_F(ParticipantsTest, TheTwoHundredAndFirstParticipantIsStoredNotShown) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  // Linked directly in the base, so that only the last person goes through the window.
  for (int k = 0; k < 200; ++k) Lier(Personne("H", "P"), e, "WITN");
  const int32_t dernier = Personne("H", "Dernier");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("WITN"));
  Choisir(f, dernier);
  EXPECT_EQ(Lien_Evenement(e, 201), dernier);
  EXPECT_EQ(Role(dernier, e), "WITN");
  EXPECT_EQ(f.GrdLien.Rows(), 200);
}

TEST_F(ParticipantsTest, AFatherChosenForAChildsBirthIsAskedAndBecomesItsFather) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Dole");
  const int32_t enfant = Personne("F", "Martin"), pere = Personne("H", "Martin");
  // The child has to be there first: the question about the father concerns a child already linked
  // to the birth.
  Lier(enfant, e, "CHIL");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("FATH"));
  {
    ScriptedMessages messages;
    // The child fills the first parameter of the message and the father the second; swapped names
    // would fail here.
    messages.ExpectMsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(609), Nom_Personne(enfant)), Nom_Personne(pere)),
                          vb::vbYes);
    Choisir(f, pere);
  }
  EXPECT_EQ(Lire_Pere(enfant), pere);
  // The relation is kept on both sides, father of the child and child of the father.
  EXPECT_EQ(Enfant_Personne(pere, 1), enfant);
  EXPECT_EQ(Lignes(f).back(), std::to_string(pere) + "/" + L("FATH"));
  // The child holds row 0, so the father just added is row 1.
  EXPECT_EQ(f.GrdLien.Row(), 1);
  EXPECT_EQ(f.CboRole.Text(), L("FATH"));
}

TEST_F(ParticipantsTest, AChildDroppedOnAnUndatedBirthKeepsItsOwnDate) {
  const int32_t e = Evt(kJourSansDate, "BIRT");
  const int32_t enfant = Personne("H", "Martin");
  // The year and the day are kept apart, so both are set here and both checked at the end.
  Ecrire_AnneeNaissance(enfant, "1851");
  Ecrire_Identite(enfant, "Martin;Jean;;3/4;");
  FrmDesEvt& f = Ouvrir(e);
  f.CboRole.SetText(L("CHIL"));
  {
    ScriptedMessages messages;  // nothing to carry: nothing is asked
    Deposer(f, std::to_string(enfant));
  }
  EXPECT_EQ(Liens(e), std::vector<int32_t>{enfant});
  EXPECT_EQ(Lire_AnneeNaissance(enfant), "1851");
  EXPECT_EQ(Lire_JourNaissanceCode(enfant), "3/4");
  // Nothing is carried the other way either: the child's date does not date the event.
  EXPECT_EQ(Lire_DateEvenement(e), kJourSansDate);
}

TEST_F(ParticipantsTest, OpeningAParticipantShowsItInThePersonWindow) {
  // A bare form that stands for the person window, enough for opening a participant.
  class Fiche : public vb::Form {
   public:
    Fiche() : vb::Form("FrmMisajour") {}
  };
  Fiche fiche;
  FenetreFiche = [&]() -> vb::Form* { return &fiche; };
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t a = Personne("H", "A"), b = Personne("H", "B");
  Lier(a, e, "WITN");
  Lier(b, e, "WITN");
  FrmDesEvt& f = Ouvrir(e);
  // The second row first, then the first: two different persons prove that the selected row is
  // used and not a fixed one.
  f.GrdLien.SetRow(1);
  f.CmdMajInd_Click();
  EXPECT_EQ(PersonneCourante, b);
  f.GrdLien.SetRow(0);
  // Raised through the control, so the link made in Brancher_Liens between the double click and
  // the handler is tested too.
  f.GrdLien.DblClick();
  EXPECT_EQ(PersonneCourante, a);
  // The hook captures the local form and must be cleared before that form goes away.
  FenetreFiche = nullptr;
  fiche.Unload();
}

// The family chart, the person window and the event window are open; the
// user picks a participant in the chooser, the person window shows its
// person again (the focus in its name) and the question is answered: the
// event window is still the active one, in front, when the main window is
// active again, and the chart stays behind.
TEST_F(ParticipantsTest, AfterTheChoiceTheEventWindowStaysInFront) {
  // A window with one text box, so that it has something to take the focus.
  class Fenetre : public vb::Form {
   public:
    explicit Fenetre(std::string nom) : vb::Form(std::move(nom), true) {}
    vb::TextBox Texte{*this, "Texte"};
  };
  // Activated while other windows are open, the chart goes behind them.
  class Carte : public Fenetre {
   public:
    Carte() : Fenetre("FrmDébut") {}
    void Form_Activate() override {
      // With one or two windows open it stays where it is; from the third on, activating it sends
      // it to the back.
      if (vb::Forms().size() > 2) ZOrder(1);
    }
  };
  Carte carte;
  Fenetre fiche("FrmMisajour");
  carte.Show();
  fiche.Show();
  fiche.Texte.SetFocus();
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t temoin = Personne("F", "Martin");
  // Takes the focus as a redisplayed person window does, which is what could bring that window in
  // front of the event.
  Reafficher_Fiche = [&] { fiche.Texte.SetFocus(); };
  FrmDesEvt& f = Ouvrir(e);
  f.SSTab1.SetTab(1);
  f.CboRole.SetText(L("WITN"));
  f.CmdRechLien.SetFocus();
  // Lets Qt deliver the pending focus and activation events, so the choice starts from a settled
  // state.
  QApplication::processEvents();
  vb::ModalHook choix("FrmNom", [&](vb::Form& form) {
    // The window system activates the chooser; the user clicks the row.
    form.window()->activateWindow();
    QApplication::processEvents();
    auto& nom = dynamic_cast<FrmNom&>(form);
    // The page starts at PremierePosition, so row r shows the person at that position plus r in
    // the sorted list.
    for (int r = 0; r < nom.Grille1.Rows(); ++r)
      if (Personne_Triee(nom.PremierePosition + r) == temoin) nom.Grille1.SetRow(r);
    // The click itself makes the choice here; PersonneChoisie is not written by the test.
    nom.Grille1.Click();
  });
  {
    ScriptedMessages messages;
    messages.AllowAnyMsgBox(vb::vbNo);
    // Presses the button through the control and not by calling the handler, so the focus moves as
    // it would for a user.
    f.CmdRechLien.SetValue(true);
  }
  ASSERT_EQ(choix.Calls(), 1);
  ASSERT_EQ(Liens(e), std::vector<int32_t>{temoin});
  // Returning to the main window must not bring another child window forward.
  principale_.window()->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(vb::ActiveForm(), &f);
  EXPECT_EQ(principale_.ActiveChild(), &f);
  // Qt lists the windows from the bottom of the stack to the top, so back() is the one in front
  // and front() the one behind all others.
  const auto pile = principale_.area()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_FALSE(pile.isEmpty());
  EXPECT_EQ(pile.back()->widget(), f.window());
  EXPECT_EQ(pile.front()->widget(), carte.window());
  // The focus is in the event window (the person window had taken it).
  EXPECT_TRUE(f.window()->isAncestorOf(QApplication::focusWidget()));
  f.Unload();
  fiche.Unload();
  carte.Unload();
}

}  // namespace
