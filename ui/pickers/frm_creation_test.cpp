/*
 * Checks the quick creation from end to end: the fields are filled while the window is shown, then
 * the stored person, the sort order and the messages are checked. Creer opens the window modally,
 * runs the test's function inside a ModalHook and returns the new number, or 0 if the highest
 * number did not rise. The keyword tables, conversions and sort mode are globals, so SetUp brings
 * them to a known state and a test changes what it needs. ScriptedMessages holds the message boxes
 * a test expects.
 */
#include "ui/pickers/frm_creation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/base_file.h"
#include "base/keyword_values.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_espion_debordement.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/pickers/regles_saisie.h"

using testing_support::ScriptedMessages;

namespace {

// The quick creation opened as its callers open it: a new window, the Tag
// set, shown modally, the fields filled and a key pressed while it is shown.
class Creation : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // The slots count from 1. With the first one blank the window shows no keyword row until a
    // test calls MotCle.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = " ";
      AffichageDonneesIndividu[i] = " ";
      LibellesDonneesIndividu[i] = "";
    }
    ConversionNom = ConversionPrenom = ConversionLieu = "";
    MotClePrenom = "";
    ModeTri = "1";
  }
  void TearDown() override {
    // The conversions are globals and would otherwise carry over into the tests that follow.
    ConversionNom = ConversionPrenom = ConversionLieu = "";
    BaseTest::TearDown();
  }
  // Slot i feeds row i - 1 of the window. An affichage of "1" gives the row its day and year
  // boxes; another value gives one wide value box.
  static void MotCle(int i, const std::string& code, const std::string& libelle, const std::string& affichage) {
    CodesDonneesIndividu[i] = code;
    LibellesDonneesIndividu[i] = libelle;
    AffichageDonneesIndividu[i] = affichage;
  }
  // Runs the calling protocol; `saisie` sees the shown window. The number of
  // the person made, 0 when none was.
  static int32_t Creer(const std::string& tag, const std::function<void(FrmCréation&)>& saisie) {
    bool ouverte = false;
    // The hook plays the user while Show is waiting. Loaded is read after saisie has run: if the
    // window has not closed itself by then, the hook unloads it so that the modal Show can end.
    vb::ModalHook hook("FrmCréation", [&](vb::Form& f) {
      saisie(static_cast<FrmCréation&>(f));
      ouverte = f.Loaded();
      if (ouverte) f.Unload();
    });
    FrmCréation& f = vb::NewForm<FrmCréation>();
    f.SetTag(tag);
    const int32_t avant = NumeroMaxPersonne;
    f.Show(vb::vbModal);
    vb::CollectUnloaded();
    EXPECT_EQ(hook.Calls(), 1);
    return NumeroMaxPersonne > avant ? NumeroMaxPersonne : 0;
  }
  // The key code is taken by value because Form_KeyPress wants a reference and sets it to 0; a
  // literal such as 13 could not be bound to it directly.
  static void Touche(FrmCréation& f, int code) { f.Form_KeyPress(code); }
};

TEST_F(Creation, TheTagPresetsTheSurnameTheFocusAndTheSex) {
  ConversionNom = "1";
  struct Cas {
    std::string tag, nom;
    int sexe;  // -1: no option selected, the sex panel open
  };
  // Lower-case martin must come out in capitals through the conversion setting. The last case has
  // a trailing blank, so it matches no sex word and leaves the panel open.
  const Cas cas[] = {
      {"Homme/martin", "MARTIN", 0}, {"Femme", "", 1}, {"", "", -1}, {"/Dupont", "DUPONT", -1}, {"Homme ", "", -1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tag);
    Creer(c.tag, [&](FrmCréation& f) {
      EXPECT_EQ(f.T_Nom.Text(), c.nom);
      if (!c.nom.empty()) {
        EXPECT_EQ(f.ActiveControl(), &f.T_Prénom);
      }
      EXPECT_EQ(f.Picture3.Enabled(), c.sexe < 0);
      for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.O_Sexe(i).Value(), i == c.sexe) << i;
      // The sex word stays in the Tag, the surname does not.
      EXPECT_EQ(f.Tag().find('/'), std::string::npos);
    });
  }
}

TEST_F(Creation, TheKeywordRowsRunToTheFirstBlankCodeAndSetTheHeight) {
  // Filled from the first window, which has no rows, and used for the second: the part above the
  // panel must not depend on the rows.
  double hautFixe = 0;
  Creer("", [&](FrmCréation& f) {
    EXPECT_EQ(f.NombreLignes(), 0);
    EXPECT_DOUBLE_EQ(f.Picture4.Height(), 30);
    EXPECT_DOUBLE_EQ(f.ScaleHeight(), f.Picture4.Top() + 30 + 30);
    EXPECT_FALSE(f.TxtIndL(0).Visible());
    hautFixe = f.Picture4.Top();
  });
  MotCle(1, "P", "Profession", "1");
  MotCle(2, "R", "Religion", "0");
  // Slot 3 is still blank, so the rows end after two and this keyword is not reached.
  MotCle(4, "X", "Après le blanc", "1");
  Creer("", [&](FrmCréation& f) {
    ASSERT_EQ(f.NombreLignes(), 2);
    EXPECT_FALSE(f.TxtIndL.Exists(2));
    const double h = f.TxtIndJ(0).Height();
    EXPECT_DOUBLE_EQ(f.Picture4.Height(), 30 + 2 * h);
    // The fixed part, then the panel of 30 + 2h, then the 30 twips kept under it.
    EXPECT_DOUBLE_EQ(f.ScaleHeight(), hautFixe + 30 + 2 * h + 30);
    EXPECT_EQ(f.PnlInd(0).Caption(), "Profession");
    EXPECT_DOUBLE_EQ(f.TxtIndL(1).Top(), f.TxtIndL(0).Top() + h);
    EXPECT_TRUE(f.TxtIndJ(0).Visible());
    EXPECT_TRUE(f.TxtIndA(0).Visible());
    // A row not shown with its date: one wide value box up to the button.
    EXPECT_FALSE(f.TxtIndJ(1).Visible());
    EXPECT_FALSE(f.TxtIndA(1).Visible());
    EXPECT_TRUE(f.TxtIndL(1).Visible());
    EXPECT_DOUBLE_EQ(f.TxtIndL(1).Left(), f.TxtIndJ(1).Left());
    EXPECT_DOUBLE_EQ(f.TxtIndL(1).Left() + f.TxtIndL(1).Width(), f.CmdIndSel(1).Left() - 30);
  });
}

TEST_F(Creation, ThePersonIsWrittenWithItsTextAndItsPlaceInTheOrder) {
  MotCle(1, "P", "Profession", "1");
  ScriptedMessages messages;
  // An older entry is needed to see the sorting: with birth year 1900 it must come after the new
  // person of 1850.
  const int32_t ancien = Nouvelle_Personne();
  Ecrire_Identite(ancien, "Aubert;Anne;");
  Ecrire_AnneeNaissance(ancien, "1900");
  TriPersonnes += Coder_NumeroListe(ancien);
  // Set to "0" beforehand, so that the "1" found at the end shows that the creation marked the
  // order as changed.
  TriPersonnesModifie = "0";
  const int32_t n = Creer("Homme/Martin", [](FrmCréation& f) {
    f.T_Prénom.SetText("Jean");
    f.T_Naiss.SetText("1850");
    f.T_Décès.SetText("1910");
    f.TxtLieuNaiss.SetText("Saint Malo");
    f.TxtIndL(0).SetText("Marin");
    Touche(f, 13);
  });
  ASSERT_EQ(n, ancien + 1);
  // The names and the place make the first line, with the blank of Saint Malo written as a dot.
  // The row follows with its label, no date, then code P joined to the value. The birth and death
  // years are not in this text; they are read from their own fields below.
  EXPECT_EQ(Lire_TextePersonne(n), "|Martin ¶Jean $Saint.Malo\r\nProfession PMarin\r\n");
  EXPECT_EQ(Lire_Nom(n), "Martin");
  EXPECT_EQ(Lire_Prenom(n), "Jean");
  EXPECT_EQ(Lire_Sexe(n), "H");
  EXPECT_EQ(Lire_AnneeNaissance(n), "1850");
  EXPECT_EQ(Lire_AnneeDeces(n), "1910");
  EXPECT_EQ(Lire_Pere(n), 0);
  EXPECT_EQ(Lire_Mere(n), 0);
  EXPECT_EQ(Enfant_Personne(n, 1), 0);
  EXPECT_EQ(Union_Personne(n, 1), 0);
  EXPECT_EQ(Lire_LieuNaissance(n), "Saint Malo");
  // Born before the other person: first in the order by birth year.
  EXPECT_EQ(NbPersonnesTriees, 2);
  EXPECT_EQ(Personne_Triee(1), n);
  EXPECT_EQ(Personne_Triee(2), ancien);
  EXPECT_EQ(TriPersonnesModifie, "1");
  EXPECT_TRUE(messages.MsgBoxPrompts().empty());
  // A second creation takes the next number.
  const int32_t m = Creer("", [](FrmCréation& f) {
    f.T_Nom.SetText("Martin");
    f.T_Naiss.SetText("1880");
    // This creation goes through the toolbar, to show that button 2 does the same as Enter.
    f.Toolbar1_ButtonClick(f.Toolbar1.Buttons(2));
  });
  EXPECT_EQ(m, n + 1);
  EXPECT_EQ(NbPersonnesTriees, 3);
  // No option selected: no sex written; no first name: the surname alone.
  EXPECT_EQ(Lire_Sexe(m), Lire_Sexe(ancien));
  EXPECT_EQ(Lire_TextePersonne(m), "|Martin\r\n");
}

TEST_F(Creation, EachCreationTellsTheRecordLayerItRaisedTheHighestNumber) {
  // The spy is declared before pose, which is given its address: locals are destroyed in reverse
  // order, so the spy outlives it.
  testing_support::EspionDebordement espion(Tv2RecordLayer());
  testing_support::PoseCouche pose(&espion);
  ScriptedMessages messages;
  for (const char* nom : {"Martin", "Aubert"}) {
    Creer("", [nom](FrmCréation& f) {
      f.T_Nom.SetText(nom);
      f.T_Naiss.SetText("1850");
      Touche(f, 13);
    });
  }
  // The first creation takes number 1 and reports the former highest, 0; the second takes 2 and
  // reports 1.
  EXPECT_EQ(espion.appels, (testing_support::AppelsDebordement{{0, 1}, {1, 2}}));
}

TEST_F(Creation, TheSemicolonShortcutsSplitTheNames) {
  ScriptedMessages messages;
  struct Cas {
    std::string nom, prenom, autres;
    std::string attenduNom, attenduPrenom, attenduAutres;
  };
  // What follows a semicolon moves one box on: in the second case A takes the first-name box and
  // pushes B to the other names, in the third B goes in front of C. The last case has no semicolon
  // and shows # turned into *.
  const Cas cas[] = {{"X;A", "", "", "X", "A", ""},
                     {"X;A", "B", "", "X", "A", "B"},
                     {"X", "A;B", "C", "X", "A", "B C"},
                     {"X", "A#", "", "X", "A*", ""}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom + " / " + c.prenom + " / " + c.autres);
    const int32_t n = Creer("", [&](FrmCréation& f) {
      f.T_Nom.SetText(c.nom);
      f.T_Prénom.SetText(c.prenom);
      f.Tx_PrénomAutres.SetText(c.autres);
      f.T_Naiss.SetText("1900");
      Touche(f, 13);
    });
    ASSERT_NE(n, 0);
    EXPECT_EQ(Lire_Nom(n), c.attenduNom);
    EXPECT_EQ(Lire_Prenom(n), c.attenduPrenom);
    EXPECT_EQ(Lire_AutresPrenoms(n), c.attenduAutres);
  }
}

TEST_F(Creation, DayMonthsFirstNamesAndKeywordDates) {
  ScriptedMessages messages;
  MotCle(1, "P", "Profession", "1");
  // Only a death day-month: the birth part stays empty.
  int32_t n = Creer("", [](FrmCréation& f) {
    f.T_Nom.SetText("X");
    f.T_Naiss.SetText("1900");
    f.TxtJDécès.SetText("3/5");
    Touche(f, 13);
  });
  EXPECT_EQ(Lire_JourNaissanceCode(n), "");
  EXPECT_EQ(Lire_JourDecesCode(n), "3/5");

  // The first-name setting: "1" keeps the blank of a two-word first name.
  for (const auto& [reglage, attendu] : {std::pair<std::string, std::string>{"1", "|X ¶Jean Paul\r\n"},
                                         {"", "|X ¶Jean.Paul\r\n"}}) {
    MotClePrenom = reglage;
    n = Creer("", [](FrmCréation& f) {
      f.T_Nom.SetText("X");
      // The outer blanks are trimmed under both settings; only the one between the two words
      // depends on the setting.
      f.T_Prénom.SetText(" Jean Paul ");
      f.T_Naiss.SetText("1900");
      Touche(f, 13);
    });
    EXPECT_EQ(Lire_TextePersonne(n), attendu) << reglage;
  }
  MotClePrenom = "";

  struct Cas {
    std::string ordre, jour, annee, valeur, ligne;
  };
  // A year alone leaves a blank at the end of the row. 12/3 is a valid date in both orders, so it
  // is joined to its year by a slash. 31/2 is no date: it is kept as typed, with a blank before
  // the year, and is not refused as it would be in the birth and death boxes.
  const Cas cas[] = {
      {"dd/mm/yyyy", "", "185", "", "Profession 185 "},
      {"dd/mm/yyyy", "12/3", "1850", "", "Profession 12/3/1850"},
      {"mm/dd/yyyy", "12/3", "1850", "Marin pêcheur", "Profession 12/3/1850 PMarin.pêcheur"},
      {"dd/mm/yyyy", "31/2", "1850", "", "Profession 31/2 1850"},
      {"dd/mm/yyyy", "", "", "Marin", "Profession PMarin"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ordre + " " + c.jour + " " + c.annee);
    OrdreDate = c.ordre;
    n = Creer("", [&](FrmCréation& f) {
      f.T_Nom.SetText("X");
      f.T_Naiss.SetText("1900");
      f.TxtIndJ(0).SetText(c.jour);
      f.TxtIndA(0).SetText(c.annee);
      f.TxtIndL(0).SetText(c.valeur);
      Touche(f, 13);
    });
    EXPECT_EQ(Lire_TextePersonne(n), "|X\r\n" + c.ligne + "\r\n");
  }
}

TEST_F(Creation, AFullDateInADayMonthBoxKeepsItsYearAndADayTheMonthLacksIsRefused) {
  ScriptedMessages messages;  // no question: the year boxes are empty
  OrdreDate = "dd/mm/yyyy";
  const int32_t n = Creer("", [](FrmCréation& f) {
    f.T_Nom.SetText("Lefebvre");
    // No box is left before Enter is pressed, so the years must be moved by the checks in
    // Valider_Creation, not by the LostFocus handlers.
    f.TxtJNaiss.SetText("3/9/1852");
    f.TxtJDécès.SetText("12/1/1920");
    Touche(f, 13);
  });
  ASSERT_NE(n, 0);
  EXPECT_EQ(Lire_AnneeNaissance(n), "1852");
  EXPECT_FALSE(Lire_JourNaissanceCode(n).empty());
  EXPECT_EQ(Lire_JourNaissanceCode(n).find("1852"), std::string::npos);  // the year is not kept twice
  EXPECT_EQ(Lire_AnneeDeces(n), "1920");
  // Expected only from here on, since the first creation had to pass without a message.
  messages.ExpectMsgBox("M2976");
  EXPECT_EQ(Creer("", [](FrmCréation& f) {
              f.T_Nom.SetText("Lefebvre");
              f.TxtJNaiss.SetText("29/2");
              // 1900 is divisible by 100 but not by 400, so its February has 28 days and 29/2 is
              // refused. No number is taken, hence the 0.
              f.T_Naiss.SetText("1900");
              Touche(f, 13);
            }),
            0);
}

TEST_F(Creation, ChecksAndClosingWithoutCreating) {
  // No birth year: told, and the person is made all the same.
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(620));
    EXPECT_NE(Creer("", [](FrmCréation& f) {
                f.T_Nom.SetText("X");
                Touche(f, 13);
              }),
              0);
  }
  // Taken after the first creation, so that the refused and abandoned ones below can be shown to
  // change neither value.
  const int32_t max = NumeroMaxPersonne, tries = NbPersonnesTriees;
  // No name at all: refused, the window stays open on the surname.
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(621));
    EXPECT_EQ(Creer("", [](FrmCréation& f) {
                f.T_Naiss.SetText("1900");
                Touche(f, 13);
                // Valider_Creation returned early, so the window is still loaded here; the hook in
                // Creer closes it afterwards.
                EXPECT_TRUE(f.Loaded());
                EXPECT_EQ(f.ActiveControl(), &f.T_Nom);
              }),
              0);
  }
  // Escape, or the close button, after typing: nothing written.
  ScriptedMessages messages;
  // 0 sends Escape and 1 presses the first toolbar button; both must close the window by
  // themselves.
  for (int bouton : {0, 1}) {
    EXPECT_EQ(Creer("Homme/Martin", [&](FrmCréation& f) {
                f.T_Prénom.SetText("Jean");
                f.T_Naiss.SetText("1850");
                if (bouton == 0) Touche(f, 27);
                else f.Toolbar1_ButtonClick(f.Toolbar1.Buttons(1));
                EXPECT_FALSE(f.Loaded());
              }),
              0);
  }
  EXPECT_EQ(NumeroMaxPersonne, max);
  EXPECT_EQ(NbPersonnesTriees, tries);
}

TEST_F(Creation, TheNamesAndPlacesAreConvertedByTheBaseSettings) {
  ScriptedMessages messages;
  ConversionNom = "1";
  ConversionLieu = "2";
  Creer("", [](FrmCréation& f) {
    // Typing at the end is left alone until the box is left; a change in
    // the middle converts at once and keeps the caret.
    ConversionNom = "";
    f.T_Nom.SetText("dupont");
    ConversionNom = "1";
    // The word dupont has six letters, so 6 puts the caret at its end; for jean further down, 2 is
    // the middle.
    f.T_Nom.SetSelStart(6);
    f.T_Nom.Change();
    EXPECT_EQ(f.T_Nom.Text(), "dupont");
    f.T_Nom.LostFocus();
    EXPECT_EQ(f.T_Nom.Text(), "DUPONT");
    f.T_Prénom.SetText("jean");
    ConversionPrenom = "1";
    f.T_Prénom.SetSelStart(2);
    f.T_Prénom.Change();
    EXPECT_EQ(f.T_Prénom.Text(), "JEAN");
    EXPECT_EQ(f.T_Prénom.SelStart(), 2);
    f.TxtLieuNaiss.SetText("saint malo");
    f.TxtLieuNaiss.LostFocus();
    EXPECT_EQ(f.TxtLieuNaiss.Text(), "Saint Malo");
    // A valid day and month is rewritten, an invalid one stays as typed.
    f.TxtJNaiss.SetText("12/3");
    f.TxtJNaiss.LostFocus();
    EXPECT_EQ(f.TxtJNaiss.Text(), Reecrire_JourMois("12/3"));
    // Without this check the test would also pass if the rewrite gave back its input unchanged.
    EXPECT_NE(f.TxtJNaiss.Text(), "12/3");
    f.TxtJDécès.SetText("31/2");
    f.TxtJDécès.LostFocus();
    EXPECT_EQ(f.TxtJDécès.Text(), "31/2");
  });
}

}  // namespace

namespace {

// The pick buttons of the quick creation, with a value picker that answers
// `choix` as the user would choose it.
TEST_F(Creation, ThePickButtonsFillTheirBoxesAndConvertThem) {
  MotCle(1, "%", "OCCU", " ");
  MotCle(2, "&", "RESI", " ");
  const int32_t p = Nouvelle_Personne();
  Ecrire_Identite(p, "Le Goff;Yann;;;");
  // The text holds one value for each of the six codes, so each picker button has something to
  // offer once the codes are indexed below.
  Ecrire_TextePersonne(p, "|Le.Goff ¶Yann $Saint-Malo ~Brest %Marin &Dinan");
  Placer_TriPersonnes(NbPersonnesTriees, p);
  for (const char* m : {"|", "¶", "$", "~"}) Indexer(m);
  Indexer("%", "OCCU");
  Indexer("&", "RESI");
  // A bare form under the picker's name is enough, because the hook below answers for it by
  // setting ValeurChoisie.
  vb::RegisterForm("FrmLMotClé", [] { return new vb::Form("FrmLMotClé"); });
  std::string choix;
  vb::ModalHook picker("FrmLMotClé", [&choix](vb::Form&) { ValeurChoisie = choix; });
  ConversionLieu = "1";
  Creer("", [&](FrmCréation& f) {
    struct Cas {
      vb::CommandButton* bouton;
      vb::TextBox* boite;
      const char* cle;
      const char* ecrite;
    };
    // The picker answers with a key in capitals, but the box gets the value as the person's text
    // spells it: LE GOFF gives Le Goff. Places and row values then pass through ConversionLieu, so
    // Saint-Malo keeps its hyphen and becomes SAINT-MALO.
    const Cas cas[] = {
        {&f.CmdSelNom, &f.T_Nom, "LE GOFF", "Le Goff"},
        {&f.CmdSelPrénom, &f.T_Prénom, "YANN", "Yann"},
        {&f.CmdLieuNaiss, &f.TxtLieuNaiss, "SAINT MALO", "SAINT-MALO"},
        {&f.CmdLieuDécès, &f.TxtLieuDécès, "BREST", "BREST"},
        {&f.CmdIndSel(0), &f.TxtIndL(0), "MARIN", "MARIN"},
        {&f.CmdIndSel(1), &f.TxtIndL(1), "DINAN", "DINAN"},  // a row loaded with the window
    };
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.cle);
      EXPECT_TRUE(c.bouton->Enabled());
      choix = c.cle;
      // Setting Value to true on a command button presses it and so runs its Click handler.
      c.bouton->SetValue(true);
      EXPECT_EQ(c.boite->Text(), c.ecrite);
      // An empty answer must leave the box as the first choice filled it.
      choix = "";
      c.bouton->SetValue(true);
      EXPECT_EQ(c.boite->Text(), c.ecrite);
    }
  });
  // Six buttons, each pressed twice, open the picker 12 times.
  EXPECT_EQ(picker.Calls(), 12);
  // The name is removed again so that later tests do not find the bare form under it.
  vb::UnregisterForm("FrmLMotClé");
}

}  // namespace
