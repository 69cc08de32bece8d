#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <string>
#include <vector>

#include "base/event_types.h"
#include "base/events.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/rtf_text.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/main/frm_debut.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "testing/scripted_messages.h"
#include "ui/person/frm_misajour.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// The person window and the event windows, as the program installs them.
class EventsTabTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    ancienneTable_ = TableTypesEvenements;
    TableTypesEvenements.Vider(1);
    TableTypesEvenements(0, 1) = "BIRT";
    TableTypesEvenements(1, 1) = "M CHIL";
    Vider_HistoriquePersonnes();
    Installer_FrmMisajour();
    Enregistrer_FenetresEvenements();
    principale_.Show();
  }
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmDesEvt")) f->Unload();
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    Vider_HistoriquePersonnes();
    TableTypesEvenements = ancienneTable_;
    BaseTest::TearDown();
  }
  FrmMisajour& Fiche(int32_t n) {
    Ouvrir_FichePersonne(n);
    return *FicheChargee();
  }

  Principale principale_;

 private:
  TableTypes ancienneTable_;
};

TEST_F(EventsTabTest, AnEventRowOpensItsWindowOnceAndTheNewEventButtonStartsOneForThePerson) {
  const int32_t p = Nouvelle_Personne();
  Ecrire_Identite(p, "Martin;Jean;;;");
  Ecrire_Sexe(p, "H");
  const int32_t e = ++NumeroMaxEvenement;
  Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(-18129, 0, 0, 0, 0));
  Ecrire_TexteEvenement(e, std::string("Lyon") + '\0' + "" + '\0' + "BIRT");
  Inserer_Evenement(e);
  Maj_EvenementsPersonne(p, e, "CHIL", "A");
  Maj_LiensEvenement(e, p, "A");

  FrmMisajour& f = Fiche(p);
  ASSERT_EQ(f.GrdEvts.Rows(), 1);
  f.GrdEvts.SetRow(0);
  f.GrdEvts.Click();
  auto* fenetre = dynamic_cast<FrmDesEvt*>(vb::FindFormByTag("FrmDesEvt", "E" + std::to_string(e)));
  ASSERT_NE(fenetre, nullptr);
  EXPECT_EQ(fenetre->TxtLieu.Text(), "Lyon");
  EXPECT_EQ(fenetre->TxtDate.Text(), "12 mai 1850");
  // The edit button finds the same window and keeps it for the save.
  f.CmdEditEvt.Click();
  EXPECT_EQ(f.FenetreEvenement, fenetre);

  // A new event of the person, saved with no role: the person's grid lists it.
  f.CmdCréEvt.Click();
  FrmDesEvt* nouveau = nullptr;
  for (vb::Form* w : vb::Forms())
    if (w->Name() == "FrmDesEvt" && w->Tag() == "E0") nouveau = dynamic_cast<FrmDesEvt*>(w);
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(nouveau->PersonneEvenement, p);
  nouveau->TxtDate.SetText("1/1/1900");
  nouveau->CboTypeEvt.SetText(Convertir_CodeLibelle("BIRT"));
  nouveau->CmdMaj_Click();
  EXPECT_EQ(FicheChargee()->GrdEvts.Rows(), 2);
}

// ---- the event buttons, detaching, and the reconciliation after a save ------------------

// The person window over the French catalogue with the event types a person
// takes part in as the subject; event windows are real ones.
class PersonEventsTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    ancienneTable_ = TableTypesEvenements;
    const std::vector<std::vector<std::string>> types = {
        {"BIRT", "M CHIL", " HFATH", " FMOTH"}, {"CHR", "M CHIL"}, {"DEAT", "M DEAD", " WITN"},
        {"BURI", "M DEAD"}, {"MARR", "MHHUSB", "MFWIFE"}, {"OCCU", "M OCCU"}};
    TableTypesEvenements.Vider(static_cast<int>(types.size()));
    for (size_t r = 0; r < types.size(); ++r)
      for (size_t c = 0; c < types[r].size(); ++c) TableTypesEvenements(static_cast<int>(c), static_cast<int>(r) + 1) = types[r][c];
    OrdreDate = "dd/mm/yyyy";
    ModeTri = "0";
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    Vider_HistoriquePersonnes();
    Installer_FrmMisajour();
    Enregistrer_FenetresEvenements();
    principale_.Show();
  }
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmDesEvt")) {
      f->SetTag("");
      f->Unload();
    }
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    vb::Jobs().SetEventPump(nullptr);
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    Vider_HistoriquePersonnes();
    TableTypesEvenements = ancienneTable_;
    Enregistrer_FenetresEvenements();
    BaseTest::TearDown();
  }
  // A person of the order: identity, sex, birth year.
  static int32_t Personne(const std::string& identite, const std::string& sexe, const std::string& annee = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, sexe);
    if (!annee.empty()) Ecrire_AnneeNaissance(n, annee);
    TriPersonnes += Coder_NumeroListe(n);
    return n;
  }
  // An event of the person in that role, dated and placed, in the date order.
  static int32_t Evenement(int32_t p, const std::string& type, const std::string& role, int32_t jour,
                           const std::string& lieu = "") {
    const int32_t e = ++NumeroMaxEvenement;
    NombreEvenements = NumeroMaxEvenement;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    Ecrire_TexteEvenement(e, lieu + '\0' + "" + '\0' + type);
    Inserer_Evenement(e);
    Maj_EvenementsPersonne(p, e, role, "A");
    Maj_LiensEvenement(e, p, "A");
    return e;
  }
  // Jean MARTIN, married at Dijon to Marie LEFEBVRE in the year `annee`
  // alone, and his undated marriage event with the comment `commentaire`
  // (in `mariage`).
  static int32_t Couple_Dijon(const std::string& annee, const std::string& commentaire, int32_t& mariage) {
    const int32_t p = Personne("MARTIN;Jean;;;", "H", "1840");
    const int32_t femme = Personne("LEFEBVRE;Marie;;;", "F", "1842");
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, p);
    Ecrire_Epouse(m, femme);
    Ecrire_AnneeDebutMariage(m, annee);
    Ecrire_TexteMariage(m, " @Dijon");
    Maj_UnionsPersonne(p, m, "A");
    Maj_UnionsPersonne(femme, m, "A");
    mariage = Evenement(p, "MARR", "HUSB", kJourSansDate, "Dijon");
    Ecrire_CommentaireEvenement(mariage, commentaire);
    return p;
  }
  FrmMisajour& Fiche(int32_t n) {
    Ouvrir_FichePersonne(n);
    return *FicheChargee();
  }
  static int Fenetres(const std::string& tag) {
    int n = 0;
    for (vb::Form* w : vb::Forms())
      if (w->Name() == "FrmDesEvt" && w->Loaded() && w->Tag() == tag) ++n;
    return n;
  }
  static int32_t Jour(int a, int m, int j) { return vb::DayNumber(a, m, j); }
  static std::string Question() { return Lire_Message(473); }

  Principale principale_;

 private:
  TableTypes ancienneTable_;
};

TEST_F(PersonEventsTest, AnEventRowOpensOneWindowAndAClickOnAnOpenRowOnlyBringsItForward) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t e = Evenement(p, "OCCU", "OCCU", Jour(1880, 1, 1), "Lyon");
  FrmMisajour& f = Fiche(p);
  ASSERT_EQ(f.GrdEvts.Rows(), 1);
  f.GrdEvts.SetRow(0);
  f.CmdEditEvt.Click();
  f.CmdEditEvt.Click();
  EXPECT_EQ(Fenetres("E" + std::to_string(e)), 1);
  // The grid keeps the selection it had when the row's window is open.
  f.GrdEvts.SetCol(1);
  f.GrdEvts.SetColSel(1);
  f.GrdEvts.Click();
  EXPECT_EQ(Fenetres("E" + std::to_string(e)), 1);
  EXPECT_NE(f.GrdEvts.ColSel(), 3);
  // A row whose window is not open: opened, the whole row selected.
  for (vb::Form* w : vb::Forms())
    if (w->Name() == "FrmDesEvt") w->Unload();
  f.GrdEvts.SetColSel(1);
  f.GrdEvts.Click();
  EXPECT_EQ(Fenetres("E" + std::to_string(e)), 1);
  EXPECT_EQ(f.GrdEvts.ColSel(), 3);
}

TEST_F(PersonEventsTest, DetachingTakesThePersonOutOfTheEventAndKeepsTheOthers) {
  const int32_t pere = Personne("MARTIN;Paul;;;", "H", "1820");
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t e = Evenement(p, "BIRT", "CHIL", Jour(1850, 3, 12), "Lyon");
  Maj_EvenementsPersonne(pere, e, "FATH", "A");
  Maj_LiensEvenement(e, pere, "A");
  FrmMisajour& f = Fiche(p);
  testing_support::ScriptedMessages messages;
  // No: nothing changes, with a row selected or not; asked before anything else.
  messages.ExpectMsgBox(Lire_Message(617), vb::vbNo);
  f.CmdSupEvt.Click();
  f.GrdEvts.SetRows(0);
  messages.ExpectMsgBox(Lire_Message(617), vb::vbNo);
  f.CmdSupEvt.Click();
  EXPECT_EQ(Evenement_Personne(p, 1), e);
  f.Remplir_GrilleEvenements();
  ASSERT_EQ(f.GrdEvts.Rows(), 1);
  f.GrdEvts.SetRow(0);
  messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  f.CmdSupEvt.Click();
  EXPECT_EQ(f.GrdEvts.Rows(), 0);
  EXPECT_EQ(Evenement_Personne(p, 1), 0);
  EXPECT_EQ(Lien_Evenement(e, 1), pere);
  EXPECT_EQ(Lien_Evenement(e, 2), 0);
  EXPECT_EQ(Evenement_Personne(pere, 1), e);
  EXPECT_EQ(Lire_LieuEvenement(e), "Lyon");
}

TEST_F(PersonEventsTest, TheBirthButtonMakesTheEventOfTheTypedDateAndOpensIt) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  FrmMisajour& f = Fiche(p);
  ASSERT_TRUE(f.CmdEvNaiss.Enabled());
  testing_support::ScriptedMessages messages;
  // A year alone is no date.
  f.TxtLieuNaiss.SetText("  Lyon ");
  const int32_t avant = NumeroMaxEvenement;
  messages.ExpectMsgBox(Lire_Message(931), vb::vbOK);
  f.CmdEvNaiss.Click();
  EXPECT_EQ(NumeroMaxEvenement, avant);
  EXPECT_TRUE(f.CmdEvNaiss.Enabled());

  f.TxtJNaiss.SetText("12 mars");
  f.CmdEvNaiss.Click();
  ASSERT_EQ(NumeroMaxEvenement, avant + 1);
  const int32_t e = NumeroMaxEvenement;
  EXPECT_EQ(Lire_TypeEvenement(e), "BIRT");
  EXPECT_EQ(Lire_DateEvenement(e), Jour(1850, 3, 12));
  EXPECT_EQ(Lire_LieuEvenement(e), "Lyon");
  EXPECT_EQ(Evenement_Personne(p, 1), e);
  EXPECT_EQ(Lire_RoleEvenement(p, 1), "CHIL");
  EXPECT_FALSE(f.CmdEvNaiss.Enabled());
  EXPECT_EQ(f.GrdEvts.Rows(), 1);
  EXPECT_EQ(Fenetres("E" + std::to_string(e)), 1);
}

TEST_F(PersonEventsTest, TheMarriageButtonsNeedAUnionRowAndADatedKeywordRowMakesItsEvent) {
  CodesDonneesMariage[1] = "m";
  LibellesDonneesMariage[1] = "ENGA";
  AffichageDonneesMariage[1] = "1";
  const int32_t mari = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t femme = Personne("DURAND;Anne;;;", "F", "1852");
  FrmMisajour& f = Fiche(mari);
  const int32_t avant = NumeroMaxEvenement;
  // No union: nothing.
  f.TxtJMar.SetText("3 juin");
  f.T_Dmar.SetText("1875");
  f.CmdEvMar.Click();
  f.TxtMarJ(0).SetText("2 février");
  f.TxtMarA(0).SetText("1874");
  f.CmdMarEvt(0).Click();
  EXPECT_EQ(NumeroMaxEvenement, avant);
  SaisieEnCours = 0;
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, mari);
  Ecrire_Epouse(m, femme);
  Maj_UnionsPersonne(mari, m, "A");
  Maj_UnionsPersonne(femme, m, "A");
  f.Afficher_Personne();
  f.L_Conjoint.SetRow(0);
  f.L_Conjoint.Click();
  f.TxtJMar.SetText("3 juin");
  f.T_Dmar.SetText("1875");
  f.CmdEvMar.Click();
  ASSERT_EQ(NumeroMaxEvenement, avant + 1);
  EXPECT_EQ(Lire_TypeEvenement(NumeroMaxEvenement), "MARR");
  EXPECT_EQ(Lire_DateEvenement(NumeroMaxEvenement), Jour(1875, 6, 3));
  EXPECT_EQ(Evenement_Personne(femme, 1), NumeroMaxEvenement);
  // The union's dated keyword row: the row's keyword is the type; its button
  // is disabled with Tag "0".
  f.TxtMarJ(0).SetText("2 février");
  f.TxtMarA(0).SetText("1874");
  f.TxtMarL(0).SetText("Paris");
  f.CmdMarEvt(0).Click();
  ASSERT_EQ(NumeroMaxEvenement, avant + 2);
  EXPECT_EQ(Lire_TypeEvenement(NumeroMaxEvenement), "ENGA");
  EXPECT_EQ(Lire_LieuEvenement(NumeroMaxEvenement), "Paris");
  EXPECT_FALSE(f.CmdMarEvt(0).Enabled());
  EXPECT_EQ(f.CmdMarEvt(0).Tag(), "0");
}

// A new event window that notes the Tags it is given.
class Temoin : public vb::Form {
 public:
  Temoin() : Form("FrmDesEvt", true) {}
  void Form_Load() override { tags.push_back("load"); }
  void Form_Activate() override { tags.push_back(Tag()); }
  static inline std::vector<std::string> tags;
};

TEST_F(PersonEventsTest, ANewEventOfAPersonNotYetSavedIsForPersonZero) {
  vb::RegisterForm("FrmDesEvt", [] { return new Temoin(); });
  Temoin::tags.clear();
  FrmMisajour& f = Fiche(0);
  f.CmdCréEvt.Click();
  EXPECT_EQ(Temoin::tags, (std::vector<std::string>{"load", "F0"}));
}

TEST_F(PersonEventsTest, ASaveAsksAboutEveryOwnEventThatDiffersAndYesUpdatesThatEvent) {
  const int32_t p = Personne("MARTIN;Jean;;5/3;", "H", "1850");
  Ecrire_TextePersonne(p, " $Lyon");
  // An event that is gone (no header) stands before the birth in the list.
  const int32_t perdu = ++NumeroMaxEvenement;
  Maj_EvenementsPersonne(p, perdu, "CHIL", "A");
  const int32_t naissance = Evenement(p, "BIRT", "CHIL", Jour(1850, 3, 5), "Lyon");
  const int32_t autre = Evenement(p, "OCCU", "OCCU", Jour(1870, 1, 1), "Lyon");
  FrmMisajour& f = Fiche(p);
  ASSERT_EQ(Lire_LieuNaissance(p), "Lyon");
  testing_support::ScriptedMessages messages;
  // Date and place agree (the 5th, written "5 mars" both sides): nothing asked.
  EXPECT_TRUE(f.C_Maj_Click());
  // Another day: asked with the birth title; No leaves the event; asked again next time.
  f.TxtJNaiss.SetText("6/3");
  messages.ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().back().title, Lire_Message(474));
  EXPECT_EQ(messages.asked().back().buttons, vb::vbYesNo + vb::vbQuestion);
  EXPECT_EQ(Lire_DateEvenement(naissance), Jour(1850, 3, 5));
  messages.ExpectMsgBox(Question(), vb::vbYes);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_DateEvenement(naissance), Jour(1850, 3, 6));
  EXPECT_EQ(Lire_LieuEvenement(naissance), "Lyon");
  EXPECT_EQ(Lire_DateEvenement(autre), Jour(1870, 1, 1));
  EXPECT_EQ(Fenetres("E" + std::to_string(naissance)), 0);
  EXPECT_EQ(Position_Evenement(perdu), 0);
  // In line now: nothing asked.
  EXPECT_TRUE(f.C_Maj_Click());
}

// A birth year alone says less than a birth event of a day of that year, and
// nothing against it: bringing the event into line would lose its day. A
// year alone of another year is asked at every save until they agree.
TEST_F(PersonEventsTest, AYearAloneAgreesWithAFullDateOfItsYearAndAnotherYearIsAskedAtEverySave) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t e = Evenement(p, "BIRT", "CHIL", Jour(1850, 3, 12));
  FrmMisajour& f = Fiche(p);
  testing_support::ScriptedMessages messages;
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_TRUE(messages.asked().empty());
  f.T_Naiss.SetText("1851");
  for (int i = 0; i < 2; ++i) {
    messages.ExpectMsgBox(Question(), vb::vbNo);
    EXPECT_TRUE(f.C_Maj_Click());
  }
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(Lire_DateEvenement(e), Jour(1850, 3, 12));
}

TEST_F(PersonEventsTest, OnlyTheSubjectsOwnEventsTheOneUnionAndShownRowsAreConsidered) {
  CodesDonneesIndividu[1] = "b";
  LibellesDonneesIndividu[1] = "CHR";
  AffichageDonneesIndividu[1] = "1";
  CodesDonneesIndividu[2] = "s";
  LibellesDonneesIndividu[2] = "BURI";
  AffichageDonneesIndividu[2] = "1";
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t femme = Personne("DURAND;Anne;;;", "F", "1852");
  const int32_t autre = Personne("PETIT;Marie;;;", "F", "1860");
  // A witness of a death, a baptism and a burial with empty rows.
  Evenement(p, "DEAT", "WITN", Jour(1900, 1, 1), "Lyon");
  Evenement(p, "CHR", "CHIL", Jour(1850, 3, 13), "Lyon");
  Evenement(p, "BURI", "DEAD", Jour(1920, 1, 1), "Lyon");
  const int32_t m1 = ++NumeroMaxMariage;
  Ecrire_Epoux(m1, p);
  Ecrire_Epouse(m1, femme);
  Maj_UnionsPersonne(p, m1, "A");
  const int32_t mariage = Evenement(p, "MARR", "HUSB", Jour(1875, 6, 3), "Paris");
  FrmMisajour& f = Fiche(p);
  testing_support::ScriptedMessages messages;
  // One union: its marriage differs (no date in the union).
  messages.ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().back().title, Lire_Message(471));
  // A second union: the marriage is never considered.
  const int32_t m2 = ++NumeroMaxMariage;
  Ecrire_Epoux(m2, p);
  Ecrire_Epouse(m2, autre);
  Maj_UnionsPersonne(p, m2, "A");
  Maj_UnionsPersonne(autre, m2, "A");
  EXPECT_TRUE(f.C_Maj_Click());
  // The baptism row filled: its event is considered.
  f.TxtIndA(0).SetText("1851");
  messages.ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().back().title, Lire_Message(470));
  EXPECT_EQ(Lire_DateEvenement(mariage), Jour(1875, 6, 3));
}

TEST_F(PersonEventsTest, AnEventMadeWithoutADateAgreesWithAPersonWithoutOne) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t e = Evenement(p, "DEAT", "DEAD", kJourSansDate);
  FrmMisajour& f = Fiche(p);
  testing_support::ScriptedMessages messages;
  EXPECT_TRUE(f.C_Maj_Click());
  // A death year then differs.
  f.T_Décès.SetText("1910");
  messages.ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_DateEvenement(e), kJourSansDate);
}

// A marriage known by its year only (undated, its year a line of its
// comment, as the GEDCOM import keeps it) agrees with a union of that year.
TEST_F(PersonEventsTest, AMarriageKnownByItsYearOnlyAgreesWithAUnionOfThatYear) {
  int32_t mariage = 0;
  const int32_t p = Couple_Dijon("1865", "\r\n1865", mariage);
  FrmMisajour& f = Fiche(p);
  ASSERT_EQ(f.GrdEvts.Rows(), 1);
  EXPECT_EQ(f.GrdEvts.TextMatrix(0, 1), "1865");
  testing_support::ScriptedMessages messages;
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_TRUE(messages.asked().empty());
  // Another year of the union differs.
  f.T_Dmar.SetText("1866");
  messages.ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().back().title, Lire_Message(471));
  EXPECT_EQ(Lire_DateEvenement(mariage), kJourSansDate);
}

// Brought into line with a union of another year, a marriage known by its
// year only takes that year and stays undated, the rest of its comment kept;
// a dated marriage of the union's year agrees with a union known by its year
// alone (its day is not lost to a year).
TEST_F(PersonEventsTest, AMarriageBroughtIntoLineWithAUnionKnownByItsYearKeepsWhatTheUnionDoesNotSay) {
  int32_t mariage = 0;
  const int32_t p = Couple_Dijon("1866", "Acte 12\r\n1865", mariage);
  FrmMisajour& f = Fiche(p);
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox(Question(), vb::vbYes);
  EXPECT_TRUE(f.C_Maj_Click());
  ASSERT_EQ(messages.asked().size(), 1u);
  EXPECT_EQ(Lire_DateEvenement(mariage), kJourSansDate);
  EXPECT_EQ(Annee_EvenementSansJour(mariage), 1866);
  EXPECT_EQ(Convertir_RtfTexte(Lire_CommentaireEvenement(mariage)), "Acte 12\r\n1866");
  // In line now: nothing is asked again.
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().size(), 1u);

  // The same union and a marriage dated in its year.
  const int32_t date = Jour(1866, 5, 12);
  Ecrire_EnteteEvenement(mariage, Construire_EnteteEvenement(date, 0, Lire_PositionLiensEvenement(mariage), 0,
                                                               Lire_PositionTexteEvenement(mariage)));
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().size(), 1u);
  EXPECT_EQ(Lire_DateEvenement(mariage), date);
  // A union of another year still asks.
  f.T_Dmar.SetText("1867");
  messages.ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(messages.asked().size(), 2u);
  EXPECT_EQ(Lire_DateEvenement(mariage), date);
}

TEST_F(PersonEventsTest, AnUndatedEventShowsNoDateInTheGridNorInItsWindowAndKeepsNoneWhenSaved) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t sansDate = Evenement(p, "OCCU", "OCCU", kJourSansDate, "Lyon");
  const int32_t veille = Evenement(p, "RESI", "RESI", Jour(1899, 12, 31), "Vienne");
  FrmMisajour& f = Fiche(p);
  ASSERT_EQ(f.GrdEvts.Rows(), 2);
  int ligne = -1;
  for (int r = 0; r < 2; ++r) {
    const int32_t e = static_cast<int32_t>(vb::Val(f.GrdEvts.TextMatrix(r, 0)));
    EXPECT_EQ(f.GrdEvts.TextMatrix(r, 1), e == sansDate ? "" : "31/12/1899") << e;
    if (e == sansDate) ligne = r;
  }
  ASSERT_NE(ligne, -1);
  f.GrdEvts.SetRow(ligne);
  f.GrdEvts.Click();
  auto* w = dynamic_cast<FrmDesEvt*>(vb::FindForm("FrmDesEvt"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Tag(), "E" + std::to_string(sansDate));
  EXPECT_EQ(w->TxtDate.Text(), "");
  EXPECT_EQ(w->LblJourEvt.Caption(), "");
  EXPECT_EQ(w->TxtLieu.Text(), "Lyon");
  // Saved with its date still empty: no message, still undated, no weekday.
  testing_support::ScriptedMessages messages;
  w->TxtLieu.SetText("Givors");
  w->CmdMaj_Click();
  EXPECT_EQ(Lire_DateEvenement(sansDate), kJourSansDate);
  EXPECT_EQ(Lire_LieuEvenement(sansDate), "Givors");
  EXPECT_EQ(w->LblJourEvt.Caption(), "");
  EXPECT_EQ(Lire_DateEvenement(veille), Jour(1899, 12, 31));
}

TEST_F(PersonEventsTest, OnlyTheFirstTwoHundredEventsAreConsidered) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  // The list is in date order: the birth comes 201st.
  for (int i = 0; i < 200; ++i) Evenement(p, "OCCU", "OCCU", Jour(1840, 1, 1));
  Evenement(p, "BIRT", "CHIL", Jour(1850, 3, 12));
  FrmMisajour& f = Fiche(p);
  testing_support::ScriptedMessages messages;
  EXPECT_TRUE(f.C_Maj_Click());
}

TEST_F(PersonEventsTest, WhileTheEventsAreBroughtIntoLineTheWindowRefusesASecondSaveAndClosing) {
  const int32_t p = Personne("MARTIN;Jean;;;", "H", "1850");
  const int32_t e = Evenement(p, "BIRT", "CHIL", Jour(1850, 3, 12));
  FrmMisajour& f = Fiche(p);
  // The event loop runs while the event window is driven: the user may act then.
  vb::Jobs().SetEventPump([] { QCoreApplication::processEvents(); });
  bool secondeSauvegarde = true, fermee = true;
  int fois = 0;
  QTimer::singleShot(0, [&] {
    ++fois;
    secondeSauvegarde = f.C_Maj_Click();
    f.Unload();
    fermee = !f.Loaded();
  });
  testing_support::ScriptedMessages messages;
  f.TxtJNaiss.SetText("14/3");
  messages.ExpectMsgBox(Question(), vb::vbYes);
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(fois, 1);
  EXPECT_FALSE(secondeSauvegarde);
  EXPECT_FALSE(fermee);
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(Lire_DateEvenement(e), Jour(1850, 3, 14));
}

}  // namespace
