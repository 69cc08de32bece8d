/*
 * Drives the person window over a test base: persons are typed into its boxes, saved with
 * C_Maj_Click or deleted through the status bar, and then the records, the sorted order and the
 * boxes are compared. SavePersonTest gives the tests their common steps, and DayMonthTest adds
 * month names and a fixed date order. A message box has to be announced to ScriptedMessages before
 * the action that raises it. Much of the state is global, so SetUp gives it known values, TearDown
 * puts it back, and a test that changes more restores that itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_espion_debordement.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "platform/files.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/guard.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/person/frm_misajour.h"

using persons_test::BaseTest;
using testing_support::ScriptedMessages;

namespace {

// The empty Form_Load keeps the main window's start-up from running, so a test that needs a part
// of it, such as the toolbar, has to build that part itself.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// The person window over a base whose persons are in the sorted order.
class SavePersonTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // Blank codes and labels in both tables mean that no keyword line is written unless a test
    // fills in its own. The tables count from 1 to 10.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // Mode "2" sorts by name, which is the order the tests expect unless they change it.
    ModeTri = "2";
    MotClePrenom = "";
    // The rank is searched for in the real sorted order here; TearDown puts back the simple rule
    // by which the number is the rank.
    RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
    Installer_FrmMisajour();
    principale_.Show();
  }
  void TearDown() override {
    // The person window is unloaded and collected first, while the main window and the base it
    // works on still exist.
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = PersonneAffichee = 0;
    Vider_HistoriquePersonnes();
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    BaseTest::TearDown();
  }
  // A new person typed into the window and saved: its number.
  int32_t Saisir(const std::string& nom, const std::string& prenom, const std::string& annee, int sexe = 0) {
    // Number 0 opens the window on a new person, so the click below goes through the creation and
    // then the ordinary save.
    FrmMisajour& f = Fenetre(0);
    f.T_Nom.SetText(nom);
    f.T_Prénom.SetText(prenom);
    f.T_Naiss.SetText(annee);
    f.O_Sexe(sexe).SetValue(true);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(f.C_Maj_Click());
    EXPECT_EQ(SaisieEnCours, 0);  // a save leaves no edit pending
    return PersonneCourante;
  }
  // The window on n, any edit left in it dropped.
  FrmMisajour& Fenetre(int32_t n) {
    // The flag is cleared before the opening, so that an earlier edit is not asked about, and
    // again after it, so that filling the boxes does not count as an edit.
    SaisieEnCours = 0;
    Ouvrir_FichePersonne(n);
    SaisieEnCours = 0;
    return *FicheChargee();
  }
  // Reads the persons by rank, which runs from 1 to NbPersonnesTriees.
  static std::vector<int32_t> Ordre() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= NbPersonnesTriees; ++i) out.push_back(Personne_Triee(i));
    return out;
  }
  Principale principale_;
};

// Follows a creation through the number, the record, the caption and the help panel, then adds a
// second person whose name sorts before the first.
TEST_F(SavePersonTest, ANewPersonGetsTheNextNumberAndItsPlaceInTheOrder) {
  ScriptedMessages messages;
  const int32_t a = Saisir("Martin", "Jean", "1850");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(NbPersonnesTriees, 1);
  EXPECT_EQ(TriPersonnesModifie, "1");
  EXPECT_EQ(Lire_Nom(a), "Martin");
  EXPECT_EQ(Lire_Sexe(a), "H");
  EXPECT_EQ(Lire_AnneeNaissance(a), "1850");
  FrmMisajour& f = *FicheChargee();
  EXPECT_EQ(f.E_Indice.Caption(), " 1");
  EXPECT_EQ(f.Aide.Panels(1).Text(), Lire_Message(623));
  const int32_t b = Saisir("Aubert", "Anne", "1860", 1);
  // Aubert comes before Martin, so person 2 stands at rank 1.
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{b, a}));
  // The indeterminate sex is stored by the save itself.
  const int32_t c = Saisir("Dupont", "Claude", "1870", 2);
  EXPECT_EQ(Lire_Sexe(c), "I");
}

TEST_F(SavePersonTest, ANewPersonTellsTheRecordLayerItRaisedTheHighestNumber) {
  // The spy passes over the real record layer and notes the calls; it has to be in place before
  // the first person is created.
  testing_support::EspionDebordement espion(Tv2RecordLayer());
  testing_support::PoseCouche pose(&espion);
  ScriptedMessages messages;
  Saisir("Martin", "Jean", "1850");
  const int32_t b = Saisir("Aubert", "Anne", "1860", 1);
  // Saved again, an existing person raises nothing.
  FrmMisajour& f = Fenetre(b);
  f.T_Naiss.SetText("1861");
  EXPECT_TRUE(f.C_Maj_Click());
  // Each pair holds the highest number before and after a creation: 0 to 1, then 1 to 2. The third
  // save, of an existing person, adds no pair.
  EXPECT_EQ(espion.appels, (testing_support::AppelsDebordement{{0, 1}, {1, 2}}));
}

// Compares the end of the base and the mark of the order before and after a second save of the
// same boxes.
TEST_F(SavePersonTest, ASaveWithoutChangeWritesNothing) {
  ScriptedMessages messages;
  const int32_t n = Saisir("Martin", "Jean", "1850");
  FrmMisajour& f = *FicheChargee();
  const int32_t fin = FinBase;
  // The creation has set this mark to "1", so it is put down by hand to show whether the next save
  // raises it again.
  TriPersonnesModifie = "0";
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(TriPersonnesModifie, "0");
  EXPECT_EQ(f.Aide.Panels(1).Text(), "");
  EXPECT_EQ(PersonneCourante, n);
}

// Goes from an empty window to a stored person and checks at each click which messages come, and
// how many.
TEST_F(SavePersonTest, TheChecksStopOrWarnAsTheyShould) {
  FrmMisajour& f = Fenetre(0);
  ScriptedMessages messages;
  // Each check is made once for one click, though the creation goes first.
  messages.ExpectMsgBox("M620").ExpectMsgBox("M621");
  EXPECT_FALSE(f.C_Maj_Click());
  EXPECT_EQ(NumeroMaxPersonne, 0);
  // A missing birth year only warns.
  f.T_Nom.SetText("Martin");
  messages.ExpectMsgBox("M620");
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(NumeroMaxPersonne, 1);
  // Two messages from the first click and one from the second: the save that follows a creation
  // does not repeat the warning about the year.
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 3u);
  // Saving the stored person again asks about the year once more.
  messages.ExpectMsgBox("M620");
  EXPECT_TRUE(f.C_Maj_Click());
  // The pending-edit guard learns that a refused save kept the edit.
  f.T_Nom.SetText("");
  f.T_Naiss.SetText("1850");
  SaisieEnCours = -1;
  // The guard asks whether to save and is told yes, but the save is refused because both names are
  // empty. The guard must then answer false and leave the edit pending.
  messages.ExpectMsgBox("M847", vb::vbYes).ExpectMsgBox("M621");
  EXPECT_FALSE(Valider_FicheEnCours());
  EXPECT_NE(SaisieEnCours, 0);
  // TearDown unloads the window before it resets this flag, so the edit is dropped here.
  SaisieEnCours = 0;
}

TEST_F(SavePersonTest, TheSexOfAPersonWithAUnionStaysAsItWas) {
  ScriptedMessages messages;
  const int32_t n = Saisir("Martin", "Jean", "1850");
  // A union is tied from two sides, the spouse in the union's record and the union in the person's
  // list. The refusal of a new sex looks at the list.
  const int32_t m = Nouveau_Mariage();
  Ecrire_Epoux(m, n);
  Maj_UnionsPersonne(n, m, "A");
  FrmMisajour& f = Fenetre(n);
  f.O_Sexe(1).SetValue(true);
  messages.ExpectMsgBox("M622");
  EXPECT_FALSE(f.C_Maj_Click());
  EXPECT_EQ(Lire_Sexe(n), "H");
  // The refusal also puts the button back, so the window shows the stored sex again.
  EXPECT_TRUE(f.O_Sexe(0).Value());
}

// The second part of the name becomes the first name, and the first name typed goes in front of
// the others: "A;B", "C", "D" give "A", "B", "C D".
TEST_F(SavePersonTest, SemicolonsMoveNamesOnAndTheIdentityHasThreeOrFiveParts) {
  ScriptedMessages messages;
  const int32_t n = Saisir("Martin", "Jean", "1850");
  FrmMisajour& f = Fenetre(n);
  f.T_Nom.SetText("A;B");
  f.T_Prénom.SetText("C");
  f.Tx_PrénomAutres.SetText("D");
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_Nom(n), "A");
  EXPECT_EQ(Lire_Prenom(n), "B");
  EXPECT_EQ(Lire_AutresPrenoms(n), "C D");
  EXPECT_EQ(Personne::Lire_JourNaissanceCode(n), "");
  struct Cas {
    std::string naissance, deces, identite;
  };
  // Without any day the identity has three parts. As soon as one day is given it has five, and the
  // missing one stays as an empty part: a death day alone gives two ";" in a row.
  const Cas cas[] = {{"", "", "A;B;C D"}, {"12/3", "", "A;B;C D;12/3;"}, {"", "5/6", "A;B;C D;;5/6"}};
  for (const Cas& c : cas) {
    f.TxtJNaiss.SetText(c.naissance);
    f.TxtJDécès.SetText(c.deces);
    ASSERT_TRUE(f.C_Maj_Click());
    // One character more than the expected identity is read, so that the closing "#" must stand
    // exactly behind it.
    const std::string t = Lire_Base(Personne::Lire_Champ(n, 21), c.identite.size() + 1);
    EXPECT_EQ(t, c.identite + "#") << c.naissance << "|" << c.deces;
  }
  // A ";" or a "#" left in another part never shifts or cuts the identity.
  f.Tx_PrénomAutres.SetText("E;F#G");
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_AutresPrenoms(n), "E F*G");
  EXPECT_FALSE(Personne::Lire_JourDecesCode(n).empty());
}

// Uses the mark of the order to tell a person who was put in again from one who was left in place,
// and the order itself to check the new rank.
TEST_F(SavePersonTest, TheOrderFollowsTheSortMode) {
  ScriptedMessages messages;
  const int32_t a = Saisir("Martin", "Jean", "1850");
  const int32_t b = Saisir("Aubert", "Anne", "1860", 1);
  ASSERT_EQ(Ordre(), (std::vector<int32_t>{b, a}));
  FrmMisajour& f = Fenetre(b);
  ModeTri = "2";  // the name alone: a birth year does not move the person
  TriPersonnesModifie = "0";
  f.T_Naiss.SetText("1700");
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(TriPersonnesModifie, "0");
  // Zola sorts after Martin, so b goes from the first rank to the last.
  f.T_Nom.SetText("Zola");  // a new name does
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{a, b}));
  ModeTri = "1";  // the year first: a day and month rewrite the identity, the person is put in again
  TriPersonnesModifie = "0";
  // The year stays 1700, so only the changed identity can cause the move. In mode "1" b, born in
  // 1700, then comes before a, born in 1850.
  f.TxtJNaiss.SetText("3/4");
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(TriPersonnesModifie, "1");
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{b, a}));
}

TEST_F(SavePersonTest, ANewBirthYearPutsTheChildBackInPlaceInBothParentsLists) {
  ScriptedMessages messages;
  const int32_t pere = Saisir("Martin", "Pierre", "1820"), mere = Saisir("Morel", "Anne", "1825", 1);
  const int32_t a = Saisir("Martin", "A", "1850"), b = Saisir("Martin", "B", "1852"), c = Saisir("Martin", "C", "1854");
  // The tie has to be made on both sides, the parents in the child's record and the child in each
  // parent's list; the save reads the first to find the second.
  for (int32_t e : {a, b, c}) {
    Ecrire_Pere(e, pere);
    Ecrire_Mere(e, mere);
    Maj_EnfantsPersonne(pere, e, "A");
    Maj_EnfantsPersonne(mere, e, "A");
  }
  FrmMisajour& f = Fenetre(a);
  f.T_Naiss.SetText("1853");
  ASSERT_TRUE(f.C_Maj_Click());
  // From 1850 to 1853 the eldest passes the child of 1852 but not the one of 1854, which gives b,
  // a, c. The lists are stored as packed numbers, one behind the other.
  const std::string attendu = Coder_Long(b) + Coder_Long(a) + Coder_Long(c);
  EXPECT_EQ(Lire_EnfantsPersonne(pere), attendu);
  EXPECT_EQ(Lire_EnfantsPersonne(mere), attendu);
}

// Fills four keyword rows in different ways, a value alone, a full date, a year alone and a word
// before a year, and compares the whole stored text.
TEST_F(SavePersonTest, ThePersonTextHoldsTheTypedValuesTheKeywordLinesAndTheNotes) {
  const std::string codes[] = {"o", "b", "r", "s"}, affichage[] = {" ", "1", "1", "1"},
                    libelles[] = {"OCCU", "CHR", "RESI", "BURI"};
  // The tables count from 1 and the boxes from 0, so TxtIndL(0) belongs to the first code, "o".
  for (int i = 0; i < 4; ++i) {
    CodesDonneesIndividu[i + 1] = codes[i];
    AffichageDonneesIndividu[i + 1] = affichage[i];
    LibellesDonneesIndividu[i + 1] = libelles[i];
  }
  ScriptedMessages messages;
  const int32_t n = Saisir("Martin", "Jean Pierre", "1850");
  FrmMisajour& f = Fenetre(n);
  f.TxtLieuNaiss.SetText("Saint Malo");
  f.TxtIndL(0).SetText("Cultivateur");
  f.TxtIndJ(1).SetText("12/3");
  f.TxtIndA(1).SetText("1850");
  // A year of three digits is padded to four characters in the text, "185 ", and must come back to
  // the box without the space.
  f.TxtIndA(2).SetText("185");
  f.TxtIndJ(3).SetText("ABT");
  f.TxtIndA(3).SetText("1750");
  f.TxtInd.SetText("Une note");
  // The RTF is taken before the save, which fills the window again from the record.
  const std::string rtf = f.TxtInd.TextRTF();
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_TextePersonne(n),
            "|Martin ¶Jean.Pierre $Saint.Malo\r\nOCCU oCultivateur\r\nCHR 12/3/1850\r\nRESI 185 \r\nBURI ABT 1750\r\n" + rtf);
  // The rows read back as they were typed.
  EXPECT_EQ(f.TxtIndA(2).Text(), "185");
  EXPECT_EQ(f.TxtIndL(0).Text(), "Cultivateur");
  EXPECT_EQ(f.TxtIndA(1).Text(), "1850");
  EXPECT_EQ(f.TxtIndA(3).Text(), "1750");
  EXPECT_EQ(f.TxtLieuNaiss.Text(), "Saint Malo");
}

// A place typed with its periods keeps them once saved, in the base opened
// again and in the GEDCOM export.
TEST_F(SavePersonTest, PeriodsTypedInAPlaceComeBackAfterTheBaseIsOpenedAgainAndInTheExport) {
  ScriptedMessages messages;
  messages.AllowAnyMsgBox();
  // Spaces in a place are stored as periods, so a period that was typed needs its own form in the
  // text to come back as a period and not as a space.
  const int32_t n = Saisir("Martin", "Jean", "1850");
  FrmMisajour& f = Fenetre(n);
  f.TxtLieuNaiss.SetText("St. Mary, LA");
  f.TxtLieuDécès.SetText("Co., CA");
  ASSERT_TRUE(f.C_Maj_Click());
  // The window must be gone before the base under it is closed. Opening the base again makes sure
  // that the places are read from the file.
  f.Unload();
  vb::CollectUnloaded();
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_LieuNaissance(n), "St. Mary, LA");
  EXPECT_EQ(Lire_LieuDeces(n), "Co., CA");
  EXPECT_EQ(Fenetre(n).TxtLieuNaiss.Text(), "St. Mary, LA");
  CheminGedcom = dossier.File("export.ged");
  DossierTravail = dossier.Path();
  NomBase = "Essai";
  ASSERT_EQ(Exporter_Geneanet(), FinExport::Complete);
  const std::string ged = testing_support::ReadFile(CheminGedcom);
  // The line that follows is part of the search, so the place has to end exactly there and belong
  // to the birth.
  EXPECT_NE(ged.find("\r\n2 PLAC St. Mary, LA\r\n1 DEAT\r\n"), std::string::npos) << ged;
  EXPECT_NE(ged.find("\r\n2 PLAC Co., CA\r\n"), std::string::npos) << ged;
}

// Gives one person both a union and a link, so that a single click has to save the boxes of both.
TEST_F(SavePersonTest, TheSelectedUnionAndLinkAreSaved) {
  ScriptedMessages messages;
  const int32_t n = Saisir("Martin", "Jean", "1850");
  const int32_t e = Saisir("Morel", "Anne", "1852", 1);
  const int32_t t = Saisir("Roux", "Paul", "1840");
  const int32_t m = Nouveau_Mariage();
  Ecrire_Epoux(m, n);
  Ecrire_Epouse(m, e);
  Maj_UnionsPersonne(n, m, "A");
  Maj_UnionsPersonne(e, m, "A");
  // The link starts as "Parrain" and the save must turn it into "Témoin" at the same place in the
  // list.
  Maj_LiensPersonne(n, t, "Parrain", "A");
  FrmMisajour& f = Fenetre(n);
  f.T_Dmar.SetText("1875");
  f.TxtJMar.SetText("3/5");
  f.TxtLieuMar.SetText("Le Mans");
  f.TxtLien.SetText("Témoin");
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_AnneeDebutMariage(m), "1875");
  EXPECT_EQ(Lire_TexteMariage(m), "3/5 @Le.Mans");
  // A link is stored as a code, so the typed label is converted before it is compared.
  EXPECT_EQ(Lire_CodeLien(n, 1), Convertir_LibelleCode("Témoin"));
  EXPECT_EQ(f.LigneConjoint, 1);
  // An empty relation stops the save.
  f.TxtLien.SetText("");
  messages.ExpectMsgBox("M631");
  EXPECT_FALSE(f.C_Maj_Click());
}

// Builds three generations, so that one person can have several reasons for a refusal; the first
// in the order of the checks must be the one shown.
TEST_F(SavePersonTest, ADeletionIsRefusedWhilePersonsAreTied) {
  ScriptedMessages messages;
  const int32_t pere = Saisir("Martin", "Pierre", "1820"), mere = Saisir("Morel", "Anne", "1825", 1);
  const int32_t seuleMere = Saisir("Martin", "A", "1850");
  Ecrire_Mere(seuleMere, mere);
  Maj_EnfantsPersonne(mere, seuleMere, "A");
  const int32_t fils = Saisir("Martin", "B", "1852");
  Ecrire_Pere(fils, pere);
  Maj_EnfantsPersonne(pere, fils, "A");
  Ecrire_Pere(Saisir("Martin", "C", "1880"), fils);
  // The person just saved has the highest number, so NumeroMaxPersonne stands for the child C
  // here.
  Maj_EnfantsPersonne(fils, NumeroMaxPersonne, "A");
  // seuleMere has a mother but no father, child or union, hence 616. fils has a father and a
  // child, and the child is checked first, hence 610.
  const std::pair<int32_t, std::string> cas[] = {{seuleMere, "M616"}, {fils, "M610"}, {mere, "M610"}};
  for (const auto& [p, message] : cas) {
    FrmMisajour& f = Fenetre(p);
    messages.ExpectMsgBox(message);
    // Panel 4 of the status bar starts the deletion.
    f.StatusBar1_PanelClick(4);
    EXPECT_NE(Chercher_RangPersonne(p), 0) << message;
    EXPECT_EQ(messages.asked().back().buttons, vb::vbQuestion);
    EXPECT_EQ(messages.asked().back().title, Lire_Message(618));
  }
}

// Deletes the last person of the order, then all the others, to check who is shown after each
// step.
TEST_F(SavePersonTest, DeletingShowsTheNextPersonOfTheOrderOrAnEmptyWindow) {
  ScriptedMessages messages;
  const int32_t a = Saisir("Aubert", "A", "1850"), b = Saisir("Bernard", "B", "1850"), c = Saisir("Colin", "C", "1850");
  PersonneAffichee = c;
  FrmMisajour& f = Fenetre(c);
  // An answer of no must leave the person at its rank.
  messages.ExpectMsgBox("M617", vb::vbNo);
  f.StatusBar1_PanelClick(4);
  EXPECT_EQ(Chercher_RangPersonne(c), 3);
  messages.ExpectMsgBox("M617", vb::vbYes);
  f.StatusBar1_PanelClick(4);
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{a, b}));
  // Rank 3 no longer exists once c is gone, so it falls back to 2, which is b. The main window
  // showed c and has to follow.
  EXPECT_EQ(PersonneCourante, b);  // the last one now
  EXPECT_EQ(PersonneAffichee, b);
  EXPECT_EQ(f.E_Indice.Caption(), " " + std::to_string(b));
  EXPECT_EQ(f.Aide.Panels(1).Text(), Lire_Message(619));
  EXPECT_EQ(Lire_Nom(c), "");
  EXPECT_TRUE(Lire_Sexe(c) == "" || Lire_Sexe(c) == " ") << Lire_Sexe(c);
  // A new person never takes a deleted number.
  EXPECT_EQ(Saisir("Durand", "D", "1850"), c + 1);
  // With the last person gone the rank is 0, no neighbour is left, and the window has to change to
  // a new person.
  for (int32_t p : {a, b, c + 1}) {
    FrmMisajour& g = Fenetre(p);
    messages.ExpectMsgBox("M617", vb::vbYes);
    g.StatusBar1_PanelClick(4);
  }
  EXPECT_EQ(NbPersonnesTriees, 0);
  EXPECT_EQ(PersonneCourante, 0);
  FrmMisajour& g = *FicheChargee();
  EXPECT_EQ(g.E_Indice.Caption(), "");
  EXPECT_EQ(g.T_Nom.Text(), "");
  // The delete panel of a new person's window does nothing.
  g.StatusBar1_PanelClick(4);
  EXPECT_EQ(NbPersonnesTriees, 0);
}

// Sets only the first numbering. For person 2 its table must grow to 3 entries and keep the value
// of person 1, while the second table keeps its single entry.
TEST_F(SavePersonTest, CreatingGrowsTheReferenceNumberingsOnlyWhenTheyAreSet) {
  ScriptedMessages messages;
  const int32_t a = Saisir("Martin", "Jean", "1850");
  DeCujus1 = a;
  NumerosDeCujus1.assign(static_cast<size_t>(a) + 1, 0);
  NumerosDeCujus1[static_cast<size_t>(a)] = 1;
  NumerosDeCujus2.assign(1, 0);
  const int32_t b = Saisir("Martin", "Paul", "1880");
  EXPECT_EQ(NumerosDeCujus1.size(), static_cast<size_t>(b) + 1);
  EXPECT_EQ(NumerosDeCujus1[static_cast<size_t>(a)], 1);
  EXPECT_EQ(NumerosDeCujus2.size(), 1u);
  // The numberings are global and are emptied for the tests that follow.
  DeCujus1 = 0;
  NumerosDeCujus1.clear();
  NumerosDeCujus2.clear();
}

}  // namespace

namespace {

// Runs the menu command for a new base while another is open, and checks that the globals, the
// menus and the person window all pass to the new one.
TEST_F(SavePersonTest, NewBaseOpensAnEmptyBaseAndThePersonWindowOnANewPerson) {
  ScriptedMessages messages;
  Saisir("Martin", "Jean", "1850");
  // The periods in the folder and in the file name are there on purpose: the base name must stop
  // at the first period of the file name, "ma", while the log only replaces the last extension,
  // ".tv2".
  const std::string annee = dossier.File("Données.2003");
  vb::MkDir(annee);
  BarreMenus = "1";  // no toolbar to build: the main window's start-up did not run
  const std::string fichier = annee + "/ma.famille.tv2";
  messages.ExpectSaveFile(fichier);
  principale_.MnuNouveau_Click();
  EXPECT_EQ(messages.LastFileRequest().title, Lire_Message(542));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, fichier);
  EXPECT_EQ(NomBase, "ma");
  EXPECT_EQ(CheminJournal, annee + "/ma.famille.log");
  EXPECT_EQ(NumeroMaxPersonne, 0);
  EXPECT_EQ(NbPersonnesTriees, 0);
  EXPECT_TRUE(vb::FileExists(fichier));
  EXPECT_EQ(principale_.Caption(), fichier);
  EXPECT_TRUE(principale_.Mnu("MnuFermer").Enabled());
  ASSERT_NE(FicheChargee(), nullptr);
  EXPECT_TRUE(FicheChargee()->Visible());
  EXPECT_EQ(FicheChargee()->E_Indice.Caption(), "");
  // The first person typed is number 1 of the new base.
  EXPECT_EQ(Saisir("Durand", "Paul", "1900"), 1);
  BarreMenus = "";
}

TEST_F(SavePersonTest, NewBaseCancelledKeepsTheOpenBaseAndItsWindows) {
  ScriptedMessages messages;
  const int32_t n = Saisir("Martin", "Jean", "1850");
  const std::string avant = CheminBase;
  // An empty file name stands for a cancelled dialog; the open base must not have been closed by
  // then.
  messages.ExpectSaveFile("");
  principale_.MnuNouveau_Click();
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, avant);
  ASSERT_NE(FicheChargee(), nullptr);
  EXPECT_EQ(FicheChargee()->E_Indice.Caption(), " " + std::to_string(n));
  EXPECT_EQ(Lire_Nom(n), "Martin");
}

TEST_F(SavePersonTest, NewBaseInAFileThatCannotBeMadeLeavesNoBaseOpen) {
  ScriptedMessages messages;
  messages.AllowAnyMsgBox();
  BarreMenus = "1";
  // The folder "absent" does not exist, so the file cannot be made. The old base is closed all the
  // same, and the menu that closes a base must be disabled.
  messages.ExpectSaveFile(dossier.File("absent/nouvelle.tv2"));
  principale_.MnuNouveau_Click();
  EXPECT_NE(BaseOuverte, "1");
  EXPECT_FALSE(principale_.Mnu("MnuFermer").Enabled());
  EXPECT_FALSE(messages.MsgBoxPrompts().empty());
  BarreMenus = "";
}

// The day-month boxes with the French catalogue, so that months have names.
class DayMonthTest : public SavePersonTest {
 protected:
  // The tests that type or read month names, such as "5 juin" and "12 mars", need the French
  // catalogue.
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    SavePersonTest::SetUp();
    // The order of day and month is a global setting. It is kept here and put back in TearDown,
    // since "12/03" could otherwise be read the other way round.
    ordre_ = OrdreDate;
    OrdreDate = "dd/mm/yyyy";
  }
  void TearDown() override {
    OrdreDate = ordre_;
    SavePersonTest::TearDown();
  }
  std::string ordre_;
};

// The year typed with the day goes to the empty year box, and only day and month stay in the
// identity: "12/03/1850" gives "12/3" and 1850. The box then shows the month by name.
TEST_F(DayMonthTest, AFullDateTypedInTheDayMonthBoxKeepsItsYear) {
  ScriptedMessages messages;
  FrmMisajour& f = Fenetre(0);
  f.T_Nom.SetText("Martin");
  f.T_Prénom.SetText("Jean");
  f.O_Sexe(0).SetValue(true);
  f.TxtJNaiss.SetText("12/03/1850");
  f.TxtJDécès.SetText("5 juin 1901");
  ASSERT_TRUE(f.C_Maj_Click());  // no question: the year box was empty
  const int32_t n = PersonneCourante;
  EXPECT_EQ(Lire_AnneeNaissance(n), "1850");
  EXPECT_EQ(Personne::Lire_JourNaissanceCode(n), "12/3");
  EXPECT_EQ(Lire_AnneeDeces(n), "1901");
  EXPECT_EQ(Personne::Lire_JourDecesCode(n), "5/6");
  EXPECT_EQ(f.T_Naiss.Text(), "1850");
  EXPECT_EQ(f.TxtJNaiss.Text(), "12 mars");

  // Two different years: the question comes once, and its answer holds.
  struct Cas {
    int reponse;
    const char* annee;
  };
  // No keeps the 1850 of the year box, so the second round meets the same two years again; yes
  // then takes 1849.
  for (const Cas& c : {Cas{vb::vbNo, "1850"}, Cas{vb::vbYes, "1849"}}) {
    SCOPED_TRACE(c.annee);
    f.TxtJNaiss.SetText("12/03/1849");
    messages.ExpectMsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(2975), "1849"), "1850"), c.reponse);
    ASSERT_TRUE(f.C_Maj_Click());
    EXPECT_EQ(Lire_AnneeNaissance(n), c.annee);
    EXPECT_EQ(Personne::Lire_JourNaissanceCode(n), "12/3");
    // The prompts add up over both rounds, so one question for each click gives 1, then 2.
    EXPECT_EQ(messages.MsgBoxPrompts().size(), c.reponse == vb::vbNo ? 1u : 2u);
  }
}

TEST_F(DayMonthTest, ADayTheMonthCannotHaveIsRefused) {
  ScriptedMessages messages;
  FrmMisajour& f = Fenetre(0);
  f.T_Nom.SetText("Martin");
  struct Cas {
    const char* jour;
    const char* annee;
    bool refuse;
  };
  // 1900 is no leap year, as it divides by 100 but not by 400, while 2000 is one. April has 30
  // days whatever the year, and the last case brings its year inside the date itself.
  const Cas cas[] = {{"31/02", "1900", true}, {"29/02", "1900", true}, {"29/02", "2000", false},
                     {"31 avril", "", true},  {"29/02/1900", "", true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.jour) + " " + c.annee);
    f.TxtJNaiss.SetText(c.jour);
    f.T_Naiss.SetText(c.annee);
    const int32_t avant = NumeroMaxPersonne;
    // Only the first ten characters of the message are compared, as its parameter changes with the
    // case.
    if (c.refuse) messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2976), "").substr(0, 10));
    EXPECT_EQ(f.C_Maj_Click(), !c.refuse);
    if (c.refuse) {
      EXPECT_EQ(NumeroMaxPersonne, avant);  // nothing written
      continue;
    }
    EXPECT_EQ(Personne::Lire_JourNaissanceCode(PersonneCourante), "29/02");
    EXPECT_EQ(Lire_AnneeNaissance(PersonneCourante), "2000");
  }
}

// A year that is not a year is refused before anything is written, the
// focus in its box; once corrected, it is saved.
TEST_F(DayMonthTest, AYearThatIsNotAYearIsRefused) {
  ScriptedMessages messages;
  FrmMisajour& f = Fenetre(0);
  f.T_Nom.SetText("Martin");
  f.T_Naiss.SetText("1850");
  f.T_Décès.SetText("19x5");
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2925), "19x5"));
  const int32_t avant = NumeroMaxPersonne;
  EXPECT_FALSE(f.C_Maj_Click());
  EXPECT_EQ(NumeroMaxPersonne, avant);
  f.T_Décès.SetText("1905");
  ASSERT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(Lire_AnneeDeces(PersonneCourante), "1905");
  EXPECT_EQ(Lire_AnneeNaissance(PersonneCourante), "1850");
}

// Builds a toolbar with nearly all the buttons, closes the base and presses each button that is
// still enabled.
TEST_F(SavePersonTest, WithNoBaseOpenNoToolbarButtonRunsACommandThatNeedsOne) {
  ScriptedMessages messages;
  Enregistrer_FenetresEvenements();
  Saisir("Martin", "Jean", "1850");
  // One event is put in the base so that its count has something to lose when the base is closed.
  Evenement(1, 20000, "BIRT", "Naissance");
  SaisieEnCours = 0;
  // Every button of the catalogue, the separator value between them.
  std::string icones;
  for (int i = 1; i <= 35; ++i)
    if (i != 7 && i != 8) icones += std::to_string(i) + ",99,";
  // The list of icons is a global setting, put back at the end of the test.
  const std::string ancien = Icones;
  Icones = icones;
  principale_.Charger_Icones();
  principale_.Construire_BarreOutils();
  principale_.SetCaption(CheminBase);
  principale_.MnuFermer_Click();
  EXPECT_EQ(principale_.Caption().find("Essai"), std::string::npos);
  EXPECT_EQ(NombreEvenements, 0);
  // Quitter asks, Importer asks for its file: both work with no base; no
  // other button may show anything (an unexpected message fails the test).
  for (int i = 1; i <= principale_.Toolbar1.Count(); ++i) {
    vb::Button& b = principale_.Toolbar1.Buttons(i);
    SCOPED_TRACE(b.Key());
    if (b.Style() == vb::tbrSeparator || !b.Enabled()) continue;
    // The empty file name cancels the dialog, so the import stops there.
    if (b.Key() == "Importer") messages.ExpectOpenFile("");
    if (b.Key() == "Quitter") messages.ExpectMsgBox("M2978", vb::vbNo);
    EXPECT_NO_THROW(b.Press());
    // Neither the person window nor the list of events may open without a base.
    EXPECT_EQ(vb::FindForm("FrmMisajour"), nullptr);
    EXPECT_EQ(vb::FindForm("FrmLstEvt"), nullptr);
  }
  Icones = ancien;
}

}  // namespace

namespace {

// A new person saved on a full disk, whose first write (its identity)
// fails: the run-time error is shown and no person number is taken, however
// often the user tries; once there is room, the person gets the next number
// and the base saved holds no empty record.
TEST_F(SavePersonTest, ANewPersonWhoseFirstWriteFailsTakesNoNumber) {
  ScriptedMessages messages;
  for (int i = 0; i < 3; ++i) Saisir("Martin", "Jean" + std::to_string(i), "1850");
  // The base is closed and opened again, so that the three persons are in the file before its size
  // is limited.
  Rouvrir();
  FrmMisajour& f = Fenetre(0);
  f.T_Nom.SetText("Durand");
  f.T_Prénom.SetText("Paul");
  f.T_Naiss.SetText("1900");
  f.O_Sexe(0).SetValue(true);
  {
    // The limit is the present length of the file, so a write that would make it longer fails. It
    // is lifted at the end of the block.
    testing_support::FileSizeLimit plein(vb::FileLen(CheminBase));
    // The second try shows that the first one gave its number back: otherwise the highest number
    // would be 5 by now instead of 3.
    for (int essai = 0; essai < 2; ++essai) {
      messages.ExpectMsgBox("Erreur d'exécution 61");
      // Guard shows the run-time error as a message and returns false, as it does for an event of
      // the running program.
      EXPECT_FALSE(vb::Guard([&] { f.C_Maj.Click(); }));
      EXPECT_EQ(NumeroMaxPersonne, 3);
      EXPECT_EQ(NbPersonnesTriees, 3);
      EXPECT_EQ(PersonneCourante, 0);
    }
  }
  EXPECT_TRUE(messages.AllUsed());
  // The boxes still hold what was typed, so the same click succeeds once there is room.
  EXPECT_TRUE(f.C_Maj_Click());
  EXPECT_EQ(PersonneCourante, 4);
  Rouvrir();
  // Read back from the file, the highest number is 4: the failed tries left no record. Durand
  // sorts before the three Martins, so person 4 comes first.
  EXPECT_EQ(NumeroMaxPersonne, 4);
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{4, 1, 2, 3}));
  EXPECT_EQ(Lire_Nom(4), "Durand");
}

}  // namespace
