#include "ui/keywords/frm_mot.h"

#include <gtest/gtest.h>

#include "base/settings_base.h"
#include "common/message.h"
#include "base/event_types.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/keywords/testing_keywords.h"

namespace {

// The person window's row fields, as FrmMot reads and writes them.
class FicheFactice : public vb::Form {
 public:
  // The form takes the person window's name, under which FrmMot finds its fields.
  FicheFactice() : vb::Form("FrmMisajour") {
    for (int i = 0; i < 10; ++i) {
      for (auto* a : {&TxtIndJ, &TxtIndA, &TxtIndL, &TxtMarJ, &TxtMarA, &TxtMarL}) a->Add(i);
      // Tag "1" on an event button means that the person window offers the event for that row, "0"
      // that it does not.
      CmdIndEvt.Add(i).SetTag("1");
      CmdMarEvt.Add(i).SetTag("1");
    }
  }
  vb::ControlArray<vb::TextBox> TxtIndJ{*this, "TxtIndJ"}, TxtIndA{*this, "TxtIndA"}, TxtIndL{*this, "TxtIndL"};
  vb::ControlArray<vb::TextBox> TxtMarJ{*this, "TxtMarJ"}, TxtMarA{*this, "TxtMarA"}, TxtMarL{*this, "TxtMarL"};
  vb::ControlArray<vb::CommandButton> CmdIndEvt{*this, "CmdIndEvt"}, CmdMarEvt{*this, "CmdMarEvt"};
};

class Mots : public keywords_test::BaseMotsCles {
 protected:
  // The person window must be loaded before FrmMot opens. ConversionLieu is program-wide, so it is
  // cleared on both sides of a test.
  void SetUp() override {
    keywords_test::BaseMotsCles::SetUp();
    fiche_.Load();
    ConversionLieu.clear();
  }
  void TearDown() override {
    // FrmMot goes first, while the person window it works with is still loaded.
    if (fenetre_ && fenetre_->Loaded()) fenetre_->Unload();
    fiche_.Unload();
    vb::CollectUnloaded();
    ConversionLieu.clear();
    keywords_test::BaseMotsCles::TearDown();
  }
  // Opens the window in a mode, as the person window's buttons do.
  FrmMot& Ouvrir(const std::string& tag = "Individu", const std::string& mariage = {}) {
    fenetre_ = &vb::NewForm<FrmMot>();
    // Both tags are set before Show, because the rows are built from them: the mode on the form,
    // the union's number on PnlCmd.
    fenetre_->SetTag(tag);
    fenetre_->PnlCmd.SetTag(mariage);
    fenetre_->Show();
    return *fenetre_;
  }
  // Character k of each string describes entry k: "\°" with " 1" gives an undated "\" and a dated
  // "°". Entries past the end of the markers are blank.
  static void Liste(std::string (&codes)[11], std::string (&affichage)[11], std::string (&libelles)[11],
                    const std::string& marqueurs, const std::string& dates) {
    for (int k = 1; k <= 10; ++k) {
      codes[k] = k <= static_cast<int>(marqueurs.size()) ? marqueurs.substr(static_cast<size_t>(k - 1), 1) : " ";
      affichage[k] = k <= static_cast<int>(dates.size()) && dates[static_cast<size_t>(k - 1)] == '1' ? "1" : " ";
      // Any marker not named here is given the code CHR, which suits tests that only count rows.
      libelles[k] = codes[k] == "\\" ? "OCCU" : codes[k] == "%" ? "RESI" : codes[k] == "¤" ? "DIV" : "CHR";
    }
  }
  FicheFactice fiche_;
  FrmMot* fenetre_ = nullptr;
};

TEST_F(Mots, OneRowForEachKeywordUpToTheFirstBlank) {
  struct Cas {
    const char* marqueurs;
    int lignes;
  };
  // Ten markers fill the window, a blank in third place stops it at two rows, and a leading blank
  // leaves none.
  const Cas cas[] = {{"\\%°^&*!()+", 10}, {"\\% ^&", 2}, {" %", 0}};
  for (const Cas& c : cas) {
    Liste(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, c.marqueurs, "");
    FrmMot& f = Ouvrir();
    EXPECT_EQ(f.Lignes(), c.lignes) << c.marqueurs;
    // Element 0 of the control array remains even without a row, so the count does not fall below
    // 1.
    EXPECT_EQ(f.TxtIndL.Count(), std::max(c.lignes, 1));
    if (c.lignes == 0) {
      EXPECT_NEAR(f.ScaleHeight(), 2 * f.PnlCmd.Height(), 15);
    }
    // The window reads the list when it opens, so the next case needs a new one.
    f.Unload();
  }
}

TEST_F(Mots, DatedAndUndatedRowsFromThePersonWindow) {
  Liste(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, "\\°", " 1");
  fiche_.TxtIndL(0).SetText("Meunier");
  fiche_.TxtIndJ(1).SetText("5 mars");
  fiche_.TxtIndA(1).SetText("1850");
  fiche_.TxtIndL(1).SetText("Lyon");
  fiche_.CmdIndEvt(1).SetTag("0");
  FrmMot& f = Ouvrir();
  EXPECT_EQ(f.PnlInd(0).Caption(), "M795 &1 &2");
  EXPECT_FALSE(f.TxtIndJ(0).Visible());
  EXPECT_FALSE(f.CmdIndEvt(0).Visible());
  // Without date fields the value box begins where the day box of a dated row would, at 1710, and
  // keeps its right edge at 7545.
  EXPECT_DOUBLE_EQ(f.TxtIndL(0).Left(), 1710);
  EXPECT_DOUBLE_EQ(f.TxtIndL(0).Left() + f.TxtIndL(0).Width(), 7545);
  EXPECT_EQ(f.TxtIndL(0).Text(), "Meunier");
  EXPECT_TRUE(f.TxtIndJ(1).Visible());
  // A dated row after a value row keeps the design of row 1.
  EXPECT_DOUBLE_EQ(f.TxtIndL(1).Left(), 4320);
  EXPECT_DOUBLE_EQ(f.TxtIndJ(1).Left(), 1710);
  EXPECT_EQ(f.TxtIndJ(1).Text(), "5 mars");
  EXPECT_EQ(f.TxtIndA(1).Text(), "1850");
  // The "0" put on the person window's button above has disabled the one in this row.
  EXPECT_FALSE(f.CmdIndEvt(1).Enabled());
  // The rows touch: each top is the previous top plus its height.
  EXPECT_DOUBLE_EQ(f.TxtIndL(1).Top(), f.TxtIndL(0).Top() + f.TxtIndL(0).Height());
  EXPECT_EQ(f.TxtIndA(1).MaxLength(), 4);
  EXPECT_EQ(f.CmdIndSel(1).Caption(), "\xF2");
}

TEST_F(Mots, ValidateCopiesTheRowsBackAndCancelDoesNot) {
  Liste(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, "\\°", " 1");
  // With "1", the values are put in capitals.
  ConversionLieu = "1";
  fiche_.TxtIndL(0).SetText("meunier");
  FrmMot& f = Ouvrir();
  EXPECT_EQ(f.TxtIndL(0).Text(), "MEUNIER");  // converted as it comes in
  f.TxtIndA(1).SetText("1901");
  f.TxtIndL(1).SetText("Paris");
  f.CmdAnnuler.SetValue(true);
  // Cancelling drops what was typed, so the person window's year is still empty.
  EXPECT_EQ(fiche_.TxtIndA(1).Text(), "");
  FrmMot& g = Ouvrir();
  g.TxtIndA(1).SetText("1901");
  g.TxtIndJ(1).SetText("12/4");
  g.CmdValider.SetValue(true);
  EXPECT_FALSE(g.Loaded());
  // Row 0 was not touched, yet it goes back in capitals because the conversion was made when the
  // row was loaded.
  EXPECT_EQ(fiche_.TxtIndL(0).Text(), "MEUNIER");
  EXPECT_EQ(fiche_.TxtIndA(1).Text(), "1901");
  EXPECT_EQ(fiche_.TxtIndJ(1).Text(), "12/4");
}

TEST_F(Mots, TheDayAndMonthAreRewrittenOnLeaving) {
  // The month names come from the message catalogue, so the French one has to be open.
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  Liste(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, "°", "1");
  FrmMot& f = Ouvrir();
  struct Cas {
    const char* tape;
    const char* reste;
  };
  // "31/4" is no date and stays as typed. "29/2" is accepted because the box holds no year to test
  // it against.
  const Cas cas[] = {{"5/3", "5 mars"}, {"31/4", "31/4"}, {"", ""}, {"29/2", "29 février"}};
  for (const Cas& c : cas) {
    f.TxtIndJ(0).SetText(c.tape);
    // The handler is called directly, as no real change of focus takes place here.
    f.TxtIndJ_LostFocus(0);
    EXPECT_EQ(f.TxtIndJ(0).Text(), c.reste) << c.tape;
  }
}

TEST_F(Mots, ThePickerPutsTheValueAsWrittenAndKeepsTheRows) {
  Personne("\\Meunier.de.moulin");
  // The picker opens only for an indexed type, so the profession needs its index first.
  Indexer(kProfession);
  Liste(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, "\\°", " 1");
  FrmMot& f = Ouvrir();
  f.TxtIndA(1).SetText("1777");
  vb::ModalHook hook("FrmLMotClé", [](vb::Form& w) {
    auto& p = static_cast<FrmLMotClé&>(w);
    p.Grille1.SetRow(0);
    p.Grille1.Click();
  });
  f.CmdIndSel(0).SetValue(true);
  // The value comes in as written, with its points turned into blanks, and not as the index key.
  EXPECT_EQ(f.TxtIndL(0).Text(), "Meunier de moulin");
  // Tag "1" tells the next activation that it follows the picker. Form_Activate then clears it and
  // leaves the rows alone, or the year typed in row 1 would be lost.
  EXPECT_EQ(f.CmdValider.Tag(), "1");
  f.Form_Activate();  // the activation after the picker: nothing rebuilt
  EXPECT_EQ(f.CmdValider.Tag(), "");
  EXPECT_EQ(f.TxtIndA(1).Text(), "1777");
  f.CmdIndSel(1).SetValue(true);  // CHR is not indexed: no picker
  // The count is still the one from the first press.
  EXPECT_EQ(hook.Calls(), 1);
}

TEST_F(Mots, AUnionsRowsAreThoseOfTheUnionFields) {
  Liste(CodesDonneesMariage, AffichageDonneesMariage, LibellesDonneesMariage, "¤", "1");
  fiche_.TxtMarA(0).SetText("1880");
  // Union number "0" stands for a person window without a union.
  FrmMot& f = Ouvrir("Mariage", "0");
  EXPECT_EQ(f.PnlInd(0).Caption(), "M813 &1 &2");
  EXPECT_EQ(f.TxtIndA(0).Text(), "1880");
  EXPECT_FALSE(f.CmdIndEvt(0).Enabled());  // no union, and no event window yet
  f.TxtIndL(0).SetText("Lyon");
  f.CmdValider.SetValue(true);
  EXPECT_EQ(fiche_.TxtMarL(0).Text(), "Lyon");
  // Both modes use the same TxtInd boxes in this window, so this makes sure that a union's value
  // does not land in the person's fields.
  EXPECT_EQ(fiche_.TxtIndL(0).Text(), "");
}

// ---- the event of a dated row ------------------------------------------------

class Principale : public MDIForm1 {
 public:
  // Empty, so that showing the main window does not run the program's start-up.
  void Form_Load() override {}
};

// A person and her union, a small event-type table, the event window as the
// program registers it, and the person window's event grid refill counted.
class EvenementsDeLigne : public Mots {
 protected:
  void SetUp() override {
    Mots::SetUp();
    // The event table is program-wide: the copy is put back in TearDown, or later tests would see
    // these two types.
    ancienneTable_ = TableTypesEvenements;
    const std::vector<std::vector<std::string>> types = {{"CHR", "M CHIL", " HGODF", " FGODM"},
                                                         {"DIV", "MHHUSB", "MFWIFE"}};
    TableTypesEvenements.Vider(static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); ++i)
      for (size_t j = 0; j < types[i].size(); ++j)
        TableTypesEvenements(static_cast<int>(j), static_cast<int>(i + 1)) = types[i][j];
    Enregistrer_FenetresEvenements();
    principale_.Show();
    epoux_ = Personne("", "H");
    epouse_ = Personne("", "F");
    mariage_ = Union(epoux_, epouse_, "");
    // The wife is the current person, so the event of a person's row must name her and not her
    // husband.
    PersonneCourante = epouse_;
    Remplir_GrilleEvenementsFiche = [this] { ++grilles_; };
    Liste(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, "\\°", " 1");
    Liste(CodesDonneesMariage, AffichageDonneesMariage, LibellesDonneesMariage, "¤", "1");
  }
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmDesEvt")) f->Unload();
    // Runs once the loop has unloaded all the event windows.
    vb::UnregisterForm("FrmDesEvt");
    // The callback holds this fixture's pointer, so it must not outlive the test.
    Remplir_GrilleEvenementsFiche = nullptr;
    PersonneCourante = 0;
    Mots::TearDown();
    principale_.Unload();
    TableTypesEvenements = ancienneTable_;
  }
  // The row of the dated keyword (row 2 of the person's, row 1 of a union's).
  void Remplir(FrmMot& f, int i, const std::string& jour, const std::string& annee, const std::string& lieu) {
    f.TxtIndJ(i).SetText(jour);
    f.TxtIndA(i).SetText(annee);
    f.TxtIndL(i).SetText(lieu);
  }
  static std::vector<int32_t> Participants(int32_t e) {
    std::vector<int32_t> p;
    // Links count from 1, and a 0 ends the list.
    for (int k = 1; Lien_Evenement(e, k) != 0; ++k) p.push_back(Lien_Evenement(e, k));
    return p;
  }

  Principale principale_;
  TableTypes ancienneTable_;
  int32_t epoux_ = 0, epouse_ = 0, mariage_ = 0;
  int grilles_ = 0;
};

TEST_F(EvenementsDeLigne, TheButtonIsOfferedWhileThePersonWindowOffersIt) {
  struct Cas {
    const char* tag;
    const char* fiche;
    bool offert;
  };
  const Cas cas[] = {{"Individu", "1", true}, {"Individu", "0", false}, {"Mariage", "1", true}};
  for (const Cas& c : cas) {
    const bool individu = std::string(c.tag) == "Individu";
    (individu ? fiche_.CmdIndEvt(1) : fiche_.CmdMarEvt(0)).SetTag(c.fiche);
    // The union's number is passed for a union's row only.
    FrmMot& f = Ouvrir(c.tag, individu ? "" : std::to_string(mariage_));
    EXPECT_EQ(f.CmdIndEvt(individu ? 1 : 0).Enabled(), c.offert) << c.tag << c.fiche;
    f.Unload();
  }
  // A union row without a union never offers it.
  FrmMot& f = Ouvrir("Mariage", "");
  EXPECT_FALSE(f.CmdIndEvt(0).Enabled());
}

TEST_F(EvenementsDeLigne, AnIncompleteDateIsRefusedWith931) {
  // In turn: no year, no day and month, a day that April does not have, and a month without its
  // day.
  const std::pair<const char*, const char*> cas[] = {{"5 mars", ""}, {"", "1850"}, {"31/4", "1850"}, {"mars", "1850"}};
  for (const auto& [jour, annee] : cas) {
    FrmMot& f = Ouvrir();
    Remplir(f, 1, jour, annee, "Lyon");
    // Created anew in each pass, so each refusal must show its own message.
    testing_support::ScriptedMessages messages;
    messages.ExpectMsgBox("M931");
    f.CmdIndEvt(1).SetValue(true);
    EXPECT_EQ(NumeroMaxEvenement, 0) << jour << "|" << annee;
    EXPECT_TRUE(f.CmdIndEvt(1).Enabled());
    // The cursor is sent to the day box, where the date can be completed.
    EXPECT_EQ(f.ActiveControl(), &f.TxtIndJ(1));
    EXPECT_EQ(grilles_, 0);
    f.Unload();
  }
}

TEST_F(EvenementsDeLigne, NoEventPast32000) {
  // 32000 is the last number an event can have, so the next one is refused and no event window
  // opens.
  NumeroMaxEvenement = 32000;
  FrmMot& f = Ouvrir();
  Remplir(f, 1, "5 mars", "1850", "Lyon");
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M709");
  f.CmdIndEvt(1).SetValue(true);
  EXPECT_EQ(NumeroMaxEvenement, 32000);
  EXPECT_EQ(vb::FindForm("FrmDesEvt"), nullptr);
}

TEST_F(EvenementsDeLigne, ThePersonsEventIsCreatedAndOpened) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));  // "5/3" becomes "5 mars"
  // One below the limit: the event created here gets 32000, the last number allowed.
  NumeroMaxEvenement = 31999;
  NombreEvenements = 31999;
  FrmMot& f = Ouvrir();
  // The blanks around the place are there to be trimmed: "Lyon" is expected in the event.
  Remplir(f, 1, "5/3", "1850", "  Lyon ");
  f.TxtIndJ_LostFocus(1);  // leaving the box for the button
  f.CmdIndEvt(1).SetValue(true);
  ASSERT_EQ(NumeroMaxEvenement, 32000);
  EXPECT_EQ(Lire_TypeEvenement(32000), "CHR");
  EXPECT_EQ(Lire_LieuEvenement(32000), "Lyon");
  int32_t jour = 0;
  ASSERT_TRUE(Lire_DateSysteme("5/3/1850", jour));
  // The event holds its date as a number, compared with what Lire_DateSysteme makes of the same
  // day.
  EXPECT_EQ(Lire_DateEvenement(32000), jour);
  EXPECT_EQ(Participants(32000), std::vector<int32_t>{epouse_});
  // The button goes off once the event exists, so a second press cannot create it twice.
  EXPECT_FALSE(f.CmdIndEvt(1).Enabled());
  EXPECT_EQ(fiche_.CmdIndEvt(1).Tag(), "1");  // the person window's button is left alone
  EXPECT_EQ(grilles_, 1);
  vb::Form* evenement = vb::FindForm("FrmDesEvt");
  ASSERT_NE(evenement, nullptr);
  EXPECT_EQ(evenement->Tag(), "E32000");
}

TEST_F(EvenementsDeLigne, TheEventStaysWhenTheWindowIsCancelled) {
  // A different date in the person window shows that cancelling leaves that window's own values in
  // place.
  fiche_.TxtIndJ(1).SetText("2 mai");
  fiche_.TxtIndA(1).SetText("1840");
  FrmMot& f = Ouvrir();
  Remplir(f, 1, "5 mars", "1850", "Lyon");
  f.CmdIndEvt(1).SetValue(true);
  EXPECT_EQ(NumeroMaxEvenement, 1);
  f.CmdAnnuler.SetValue(true);
  // The event is written as soon as the button is pressed, so cancelling does not take it back.
  EXPECT_EQ(NumeroMaxEvenement, 1);
  EXPECT_EQ(Lire_LieuEvenement(1), "Lyon");
  EXPECT_EQ(fiche_.TxtIndJ(1).Text(), "2 mai");
  EXPECT_EQ(fiche_.TxtIndA(1).Text(), "1840");
  EXPECT_EQ(fiche_.TxtIndL(1).Text(), "");
  // Until the person window shows the person again, the next opening offers it.
  FrmMot& g = Ouvrir();
  EXPECT_TRUE(g.CmdIndEvt(1).Enabled());
}

TEST_F(EvenementsDeLigne, AUnionsEventHasItsSpouses) {
  FrmMot& f = Ouvrir("Mariage", std::to_string(mariage_));
  Remplir(f, 0, "12 juin", "1881", "Dole");
  f.CmdIndEvt(0).SetValue(true);
  ASSERT_EQ(NumeroMaxEvenement, 1);
  EXPECT_EQ(Lire_TypeEvenement(1), "DIV");
  EXPECT_EQ(Lire_LieuEvenement(1), "Dole");
  // Husband first, then wife, although the wife is the current person.
  EXPECT_EQ(Participants(1), (std::vector<int32_t>{epoux_, epouse_}));
  f.CmdValider.SetValue(true);
  // The validation fills the union's fields and leaves the person's row empty.
  EXPECT_EQ(fiche_.TxtMarL(0).Text(), "Dole");
  EXPECT_EQ(fiche_.TxtIndL(0).Text(), "");
}

}  // namespace
