// The anniversary window driven as the user drives it: opened from the main
// window's menu over a small base, a day chosen in the table, persons and
// events opened from the day's lists.
#include "ui/statistics/frm_anniv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/menu.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/print/r1fiche.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/documents/affichage_web.h"
#include "ui/events/testing_evenements.h"
#include "ui/main/anniversaires_commandes.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"
#include "ui/reports/frm_printer1.h"

namespace {

using testing_support::ScriptedMessages;

// 12 March of 1850 and of 1901, 29 February 1904, 1 March 1901.
// (Day numbers counted from 30 December 1899.)
constexpr int32_t k12Mars1850 = -18190, k12Mars1901 = 437, k29Fevrier1904 = 1521, k1Mars1901 = 426;
// A leap year puts 12 March on row 31 + 29 + 12 = 72; counted in an ordinary year it would be 71,
// so the tests would catch a row computed from the record's own year.
constexpr int kMars12 = 72;

// The tests run on program-wide state: keyword tables, current person, pending edit, job clock and
// event pump. SetUp puts the part it needs in a known state, and TearDown releases whatever a test
// hooked before the base fixture takes the rest down.
class Anniversaires : public evenements_test::FenetreEvenementTest {
 protected:
  void SetUp() override {
    FenetreEvenementTest::SetUp();
    // The keyword tables are used from 1 to 10, entry 0 being left alone. With blank codes and
    // nothing displayed, the day table has just its fixed pairs until a test calls Mot.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = "";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // The window is registered before any test opens it by the menu, and the menus are enabled for
    // an open base so that the command can be clicked.
    Enregistrer_FenetreAnniv();
    BaseOuverte = "1";
    principale_.Appliquer_EtatMenus(true);
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
    // Opening a person shows fiche_, a plain form owned by the fixture, so a test can check that
    // the sheet came up without loading the real one.
    FenetreFiche = [this] { return &fiche_; };
  }
  // The order matters: hooks go first, then windows, then the registration, then the base.
  void TearDown() override {
    FenetreFiche = nullptr;
    EnregistrerFicheEnCours = nullptr;
    SaisieEnCours = 0;
    vb::SetHelpLineHook(nullptr);
    // The pump and clock set by a test capture its local variables by reference. The body has
    // returned by now, so they are removed before the unloading below could call them.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    DemandeArret = false;
    // A test that failed half way may leave the window loaded. It is unloaded and collected before
    // its name is unregistered.
    if (vb::Form* f = vb::FindForm("FrmAnniv")) f->Unload();
    if (fiche_.Loaded()) fiche_.Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmAnniv");
    for (int i = 1; i <= 10; ++i) CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
    FenetreEvenementTest::TearDown();
  }
  // Affichage > Anniversaires.
  FrmAnniv* Ouvrir() {
    principale_.Mnu("MnuAnniv").Click();
    // Null when no such window remains, as after a pass that was interrupted and closed it.
    return dynamic_cast<FrmAnniv*>(vb::FindForm("FrmAnniv"));
  }
  // A person in the person order: "SURNAME;First name;;birth day;death day".
  static int32_t Individu(const std::string& identite, const std::string& naissance = "",
                          const std::string& sexe = "H") {
    // Gives the next free number and returns it. The insertion rank is computed once the record is
    // written but while NbPersonnesTriees still leaves the new person out; the count is raised
    // just before the order is updated.
    const int32_t n = ++NumeroMaxPersonne;
    Ecrire_Sexe(n, sexe);
    Ecrire_Identite(n, identite);
    Ecrire_AnneeNaissance(n, naissance);
    const int32_t r = Calculer_RangInsertion(n);
    ++NbPersonnesTriees;
    Maj_TriPersonnes(r, n, "A");
    return n;
  }
  // A union whose first line holds its day and place.
  static int32_t Couple(int32_t epoux, int32_t epouse, const std::string& jour, const std::string& annee,
                        const std::string& lieu, const std::string& suite = "") {
    // Either partner may be 0, meaning not recorded; the union is then entered in the list of the
    // other one alone.
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    Ecrire_AnneeDebutMariage(m, annee);
    // "12/3" and "Paris" give the first line "12/3 @Paris"; an empty day leaves " @Paris". What
    // suite holds starts on the second line, where the tests put union keywords.
    Ecrire_TexteMariage(m, jour + " @" + lieu + "\r\n" + suite);
    if (epoux) Maj_UnionsPersonne(epoux, m, "A");
    if (epouse) Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // Fills entry k (1 to 10) of one family of tables, persons or unions. With affiche false the
  // keyword stays defined but is marked as not displayed, so it must get no pair of columns.
  static void Mot(std::string (&codes)[11], std::string (&affichage)[11], std::string (&libelles)[11], int k,
                  const std::string& code, const std::string& libelle, bool affiche = true) {
    codes[k] = code;
    libelles[k] = libelle;
    affichage[k] = affiche ? "1" : "0";
  }
  // A click on row r of the day table.
  static void Choisir(FrmAnniv& f, int r) {
    // The click handler takes no row and reads the table's current one, so the row has to be set
    // first.
    f.GrdCalendrier.SetRow(r);
    f.GrdCalendrier_Click();
  }
  // Row 0 is the heading and is left out: the first element is the list's first record.
  static std::vector<std::string> Colonne(const vb::MSFlexGrid& g, int c) {
    std::vector<std::string> v;
    for (int r = 1; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, c));
    return v;
  }
  // Sends a mouse move straight to the control's widget, which handles it before sendEvent
  // returns, and gives back the last help text the hook caught. If the control wrote none, that is
  // the text of an earlier call.
  std::string Survoler(vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return aide_;
  }

  // Last text sent to the help line, written by the hook that SetUp installs.
  std::string aide_;
  vb::Form fiche_{"FrmMisajour"};
};

// ---- the rows of the year ----

TEST(JoursAnniversaires, AStoredDayFallsOnItsDayOfTheLeapYearWhateverTheDateOrder) {
  // The date order is a global setting. It is kept here and put back at the end, since these plain
  // tests have no fixture to do it.
  const std::string ancien = OrdreDate;
  struct Cas {
    const char* texte;
    int32_t rang;
  };
  // 1 March is 31 + 29 + 1 = 61. 30 February exists in no year, "ABT 12/3" carries a qualifier,
  // and "MAR" names a month without a day: all three give 0, while "12 MAR" is a full day.
  const Cas cas[] = {{"1/1", 1},   {"29/2", 60}, {"1/3", 61},  {"12/3", kMars12}, {"31/12", 366},
                     {"30/2", 0},  {"ABT 12/3", 0}, {"", 0},   {"MAR", 0},        {"12 MAR", kMars12}};
  // "12/3" must stay 12 March under both orders: the stored form is day then month, and the
  // setting does not swap them.
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy"}) {
    OrdreDate = ordre;
    for (const Cas& c : cas) EXPECT_EQ(Rang_JourMois(c.texte), c.rang) << ordre << " " << c.texte;
  }
  OrdreDate = "dd/mm/yyyy";
  struct CasEvt {
    int32_t jour;
    int32_t rang;
  };
  // 1 March 1901 is the 60th day of its own year but belongs on row 61, because day and month are
  // carried into 2000. Day number 0 is a real date, 30 December 1899, hence row 365; the value for
  // no date is kJourSansDate, so 0 must not be taken for it.
  const CasEvt evenements[] = {{k29Fevrier1904, 60}, {k1Mars1901, 61}, {k12Mars1850, kMars12},
                               {vb::DayNumber(1999, 12, 31), 366}, {0, 365}, {kJourSansDate, 0}};
  for (const CasEvt& c : evenements) EXPECT_EQ(Rang_JourEvenement(c.jour), c.rang) << c.jour;
  // Under the order in which no text is a date, nothing falls anywhere.
  OrdreDate = "mm/yyyy/dd";
  // The same day number gave row 72 above; only the order has changed.
  EXPECT_EQ(Rang_JourEvenement(k12Mars1850), 0);
  EXPECT_EQ(Rang_JourMois("12/3"), 0);
  OrdreDate = ancien;
}

// Compares the row function with the general date reader over 10 day texts, 8 month texts and 6
// orders, 480 cases, so that a shortcut for plain digits cannot drift from the reader's own rules.
TEST(JoursAnniversaires, TheQuickReadingOfDigitsGivesWhatTheDateReaderGives) {
  const std::string ancien = OrdreDate;
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", "yyyy/dd/mm", "mm/yyyy/dd", ""}) {
    OrdreDate = ordre;
    // Zeros, leading zeros, values just past the end of a month or a year and an overlong number
    // are the places where two readings of digits could differ.
    for (const char* jour : {"0", "1", "01", "12", "29", "30", "31", "32", "0012", "12345"})
      for (const char* mois : {"0", "1", "2", "02", "3", "12", "13", "00003"}) {
        // The reader needs a year; 2000 is a leap year, so 29/2 is accepted. The row function gets
        // the text without it.
        const std::string s = std::string(jour) + "/" + mois, date = s + "/2000";
        int32_t attendu = 0;
        // A text the reader refuses leaves the expected row at 0.
        if (Tester_Date(date)) {
          const int32_t numero = Calculer_NumeroJour(date);
          // The difference counts from 0, the rows from 1: 12 March is 71 days after 1 January,
          // hence row 72.
          attendu = numero - vb::DayNumber(2000, 1, 1) + 1;
        }
        EXPECT_EQ(Rang_JourMois(s), attendu) << ordre << " " << s;
      }
  }
  OrdreDate = ancien;
}

TEST_F(Anniversaires, TheMenuOpensTheWindowOnceCentredWithItsDayLabels) {
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->MDIChild());
  EXPECT_EQ(f->Caption(), Lire_Message(953));
  EXPECT_DOUBLE_EQ(f->ScaleWidth(), FrmAnniv::kLargeur);
  EXPECT_DOUBLE_EQ(f->ScaleHeight(), FrmAnniv::kHauteur);
  // One heading row and 366 days. The 7 columns are the day's label and the three fixed pairs, 1 +
  // 2 * 3.
  EXPECT_EQ(f->GrdCalendrier.Rows(), 367);
  EXPECT_EQ(f->GrdCalendrier.Cols(), 7);
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(0, 0), Lire_Message(915));
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(1, 0), "1er janvier");
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(60, 0), "29 février");
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(366, 0), "31 décembre");
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(0, 1), Lire_Message(754));
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(0, 5), Lire_Message(642));
  // No day has been chosen yet, so there is nothing to output.
  EXPECT_FALSE(f->CmdDate.Enabled());
  // The pass ran inside the opening and has already put its progress display away.
  EXPECT_FALSE(vb::Jobs().Visible());
  // A second command brings the same window forward.
  EXPECT_EQ(Ouvrir(), f);
}

TEST_F(Anniversaires, BirthsDeathsAndUnionsAreCountedOnTheRowOfTheirDay) {
  // Stored days such as "12/3" must land on the same rows when the user's order puts the month
  // first.
  OrdreDate = "mm/dd/yyyy";
  const int32_t a = Individu("ABEL;Jean;;12/3;12/3", "1850");
  const int32_t b = Individu("BRUN;Anne;;29/2;", "1904", "F");
  // The qualified death "ABT 12/3" names no exact day, so this person counts for the birth alone.
  const int32_t c = Individu("CARO;Luc;;1/3;ABT 12/3", "1901");
  const int32_t d = Individu("DUVAL;Paul;;12/3;", "1870");
  const int32_t e = Individu("EMERY;Marc;;;", "1880");
  const int32_t m1 = Couple(a, b, "12/3", "1875", "Paris");
  Couple(0, b, "12/3", "1876", "Lyon");  // without husband
  // A union without a wife counts, unlike the one above without a husband: the two sides are not
  // treated alike.
  const int32_t m3 = Couple(d, 0, "1/3", "1890", "Caen");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  const vb::MSFlexGrid& g = f->GrdCalendrier;
  EXPECT_EQ(g.TextMatrix(kMars12, 1), "2");
  // Str puts a blank before a positive number, so persons 1 and 4 give " 1/ 4/". The readers of
  // the table rely on the "/" after each number, the last one included.
  EXPECT_EQ(g.TextMatrix(kMars12, 2), vb::Str(a) + "/" + vb::Str(d) + "/");
  EXPECT_EQ(g.TextMatrix(kMars12, 3), "1");
  EXPECT_EQ(g.TextMatrix(kMars12, 4), vb::Str(a) + "/");
  EXPECT_EQ(g.TextMatrix(kMars12, 5), "1");
  EXPECT_EQ(g.TextMatrix(kMars12, 6), vb::Str(m1) + "/");
  EXPECT_EQ(g.TextMatrix(60, 1), "1");
  EXPECT_EQ(g.TextMatrix(60, 2), vb::Str(b) + "/");
  EXPECT_EQ(g.TextMatrix(61, 2), vb::Str(c) + "/");
  EXPECT_EQ(g.TextMatrix(61, 6), vb::Str(m3) + "/");
  // Nothing else anywhere: the qualified death, the person without day and
  // the union without husband count on no row.
  int comptes = 0;
  // The odd columns 1, 3 and 5 hold the counts; the even ones hold the numbers and would count the
  // same records twice.
  for (int r = 1; r <= 366; ++r)
    for (int col = 1; col <= 5; col += 2) comptes += g.TextMatrix(r, col).empty() ? 0 : 1;
  // Three days with births (rows 60, 61 and 72), one with a death (72) and two with unions (61 and
  // 72) make six filled cells.
  EXPECT_EQ(comptes, 6);
  (void)e;
}

TEST_F(Anniversaires, DisplayedKeywordsAndEventsGetPairsInOrderAndTheirGrids) {
  // Entry 1 is defined but not displayed, so the first added pair must belong to entry 2: pairs
  // follow the displayed keywords, not the entry numbers.
  Mot(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, 1, "o", "OCCU", false);
  Mot(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, 2, "b", "CHR");
  Mot(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, 3, "r", "RESI");
  Mot(CodesDonneesMariage, AffichageDonneesMariage, LibellesDonneesMariage, 1, "c", "MARC");
  const int32_t p = Individu("ABEL;Jean;;;", "1850");
  // Each keyword line starts with the label and its date. The person has no birth or death day, so
  // the cells checked below can come from these lines alone.
  Ecrire_TextePersonne(p, "|Abel\r\nOCCU 12/3/1850\r\nCHR 12/3/1850\r\nRESI 1/3/1851\r\n");
  const int32_t q = Individu("BRUN;Anne;;;", "1852", "F");
  const int32_t m = Couple(p, q, "", "1875", "Paris", "MARC 12/3/1874\r\n");
  const int32_t sans = Couple(0, q, "", "1876", "Lyon", "MARC 12/3/1876\r\n");
  const int32_t e1 = Evt(k12Mars1901, "BIRT", "Rouen", "Naissance de Paul");
  Evt(kJourSansDate, "DEAT", "", "Sans date");
  // Created last but dated first; the table must list it ahead of the 1901 event.
  const int32_t e3 = Evt(k12Mars1850, "CHR", "", "Baptême");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  const vb::MSFlexGrid& g = f->GrdCalendrier;
  // The label column, three fixed pairs, two keywords of persons, one of unions and the events: 1
  // + 2 * 7 = 15.
  ASSERT_EQ(g.Cols(), 15);
  // The heading of a hidden column tells what its pair holds: "I" or "M" with the keyword's code,
  // or "E". The output of a day reads these keys to choose how a section is written.
  EXPECT_EQ(g.TextMatrix(0, 8), "Ib");
  EXPECT_EQ(g.TextMatrix(0, 10), "Ir");
  EXPECT_EQ(g.TextMatrix(0, 12), "Mc");
  EXPECT_EQ(g.TextMatrix(0, 14), "E");
  EXPECT_EQ(g.TextMatrix(0, 7), Convertir_CodeLibelle("CHR"));
  // The pair is headed by message 643, while the list of a day's events is titled by message 644.
  EXPECT_EQ(g.TextMatrix(0, 13), Lire_Message(643));
  // One list for each pair after the third: column 8 gives 8 / 2 - 4 = 0 and column 14 gives 3.
  EXPECT_EQ(f->GrdMot.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f->GrdMot(i).ToolTipText(), Lire_Message(1300)) << i;
  // The hidden OCCU counts nowhere; CHR and RESI each on their day.
  EXPECT_EQ(g.TextMatrix(kMars12, 7), "1");
  EXPECT_EQ(g.TextMatrix(kMars12, 8), vb::Str(p) + "/");
  EXPECT_EQ(g.TextMatrix(61, 10), vb::Str(p) + "/");
  // The union keyword of the union without husband is not counted.
  EXPECT_EQ(g.TextMatrix(kMars12, 12), vb::Str(m) + "/");
  (void)sans;
  // The undated event on no row; the others in event order, without blank.
  EXPECT_EQ(g.TextMatrix(kMars12, 13), "2");
  // Event order goes by date, so the 1850 event comes before the 1901 one although its number is
  // higher.
  EXPECT_EQ(g.TextMatrix(kMars12, 14), vb::Str(e3) + "/" + vb::Str(e1) + "/");
  int evenements = 0;
  // An empty cell counts for 0 without being converted. The total over the year would show an
  // undated event placed on a wrong row.
  for (int r = 1; r <= 366; ++r) evenements += g.TextMatrix(r, 13).empty() ? 0 : vb::CInt(g.TextMatrix(r, 13));
  EXPECT_EQ(evenements, 2);
}

// A birth or death already counted on the person's own day must not show a second time as an
// event. The four events check what has to agree for that: the type, the link to the person and
// the whole date, year included.
TEST_F(Anniversaires, ABirthOrDeathEventThatSaysThePersonsOwnDayIsListedOnce) {
  // Paul born 12/3/1901 with his birth event on that day; Anne's birth
  // event of another year; Luc's death event on the day of his death.
  const int32_t paul = Individu("MARTIN;Paul;;12/3;", "1901");
  // Born on the same day and month but in 1900, while the linked event is of 1901: the years
  // differ, so the event stays.
  const int32_t anne = Individu("ROUX;Anne;;12/3;", "1900", "F");
  const int32_t luc = Individu("ROY;Luc;;;12/3", "1850");
  // Individu writes the year of birth only. Without the year of death the event could not be
  // matched to the person's own date.
  Ecrire_AnneeDeces(luc, "1901");
  const int32_t naissance = Evt(k12Mars1901, "BIRT", "Rouen", "Naissance de Paul");
  Lier(paul, naissance, "CHIL");
  const int32_t autre = Evt(k12Mars1901, "BIRT", "Caen", "Naissance d'Anne");
  Lier(anne, autre, "CHIL");
  const int32_t deces = Evt(k12Mars1901, "DEAT", "Caen", "D\u00e9c\u00e8s de Luc");
  Lier(luc, deces, "DEAD");
  // The same person, day and role as the birth event; only the type differs, and that is enough to
  // keep it.
  const int32_t bapteme = Evt(k12Mars1901, "CHR", "Rouen", "Bapt\u00eame de Paul");
  Lier(paul, bapteme, "CHIL");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  const vb::MSFlexGrid& g = f->GrdCalendrier;
  EXPECT_EQ(g.TextMatrix(kMars12, 2), vb::Str(paul) + "/" + vb::Str(anne) + "/");
  EXPECT_EQ(g.TextMatrix(kMars12, 4), vb::Str(luc) + "/");
  // Only Anne's event of another year and the baptism stay among the events.
  const int c = g.Cols() - 1;
  EXPECT_EQ(g.TextMatrix(kMars12, c - 1), "2");
  const std::string evenements = g.TextMatrix(kMars12, c);
  // The blank that Str puts in front keeps the search exact: " 2/" is not found inside " 12/". The
  // order of two events of one day is not tested.
  EXPECT_NE(evenements.find(vb::Str(autre) + "/"), std::string::npos) << evenements;
  EXPECT_NE(evenements.find(vb::Str(bapteme) + "/"), std::string::npos) << evenements;
}

TEST_F(Anniversaires, ABaseWithoutEventsHasNoEventPairAndAnArrangementLeavesTheCounts) {
  for (int k = 0; k < 3; ++k) Individu("MARTIN;Jean;;12/3;", "1850");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GrdCalendrier.Cols(), 7);
  // The control array keeps its element 0 even when no added pair uses it.
  EXPECT_EQ(f->GrdMot.Count(), 1);
  const std::string liste = f->GrdCalendrier.TextMatrix(kMars12, 2);
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(kMars12, 1), "3");
  // Three numbers bring three "/" and three leading blanks, so a missing separator or an added
  // blank shows at once.
  EXPECT_EQ(std::count(liste.begin(), liste.end(), '/'), 3);
  EXPECT_EQ(std::count(liste.begin(), liste.end(), ' '), 3);
  // The main window arranges its children: the window is resized.
  f->Move(0, 0, f->Width() + 300, f->Height() + 300);
  QApplication::processEvents();
  // Activation comes back whenever the window is shown again. A second pass over the filled table
  // would turn the count 3 into 6 and list each person twice.
  f->Form_Activate();
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(kMars12, 1), "3");
  EXPECT_EQ(f->GrdCalendrier.TextMatrix(kMars12, 2), liste);
}

// With 250 persons the line is written at 100 and 200. 250 is no multiple of 100, so the last
// partial hundred shows no line.
TEST_F(Anniversaires, TheProgressLineCountsEveryHundredPersons) {
  for (int k = 0; k < 250; ++k) Individu("MARTIN;Jean;;;");
  std::vector<std::string> lignes;
  int64_t horloge = 0;
  // Each reading moves the clock on by 1000, so time passes without any real waiting and the run
  // does not depend on the machine's speed.
  vb::Jobs().SetClock([&horloge] { return horloge += 1000; });
  // The pump runs at each yield of the pass; a text is recorded only when it differs from the one
  // before, so repeated yields leave one entry.
  vb::Jobs().SetEventPump([&lignes] {
    const std::string& l = vb::Jobs().Line2();
    if (lignes.empty() || lignes.back() != l) lignes.push_back(l);
  });
  ASSERT_NE(Ouvrir(), nullptr);
  const std::string lus = Lire_Message(898);
  EXPECT_EQ(lignes, (std::vector<std::string>{"", lus + "  100/ 250", lus + "  200/ 250"}));
  EXPECT_FALSE(vb::Jobs().Visible());
}

// Drives Escape from inside the pass, at the fifth yield. The key may only ask for the end: the
// window has to stay loaded until Collecter has returned, since the pass is still working on it.
TEST_F(Anniversaires, EscapeDuringThePassStopsItAndTheWindowClosesAfterIt) {
  for (int k = 0; k < 20; ++k) Individu("MARTIN;Jean;;12/3;");
  int64_t horloge = 0;
  int tours = 0;
  bool sousLaPasse = false;
  vb::Jobs().SetClock([&horloge] { return horloge += 1000; });
  vb::Jobs().SetEventPump([&] {
    if (++tours != 5) return;
    auto* f = dynamic_cast<FrmAnniv*>(vb::FindForm("FrmAnniv"));
    // A failed assertion here leaves the pump only, not the test. sousLaPasse then stays false and
    // the check after the opening fails.
    ASSERT_NE(f, nullptr);
    int echap = 27;
    f->Form_KeyPress(echap);
    // Read right after the key: still loaded and still in the pass, so the closing was put off.
    sousLaPasse = f->Loaded() && f->PasseEnCours();
  });
  Ouvrir();
  EXPECT_TRUE(sousLaPasse);
  // Stopped at its next test, not run to its end (20 persons).
  EXPECT_LT(tours, 8);
  EXPECT_FALSE(vb::Jobs().Visible());
  // Unloaded windows are released by this call, after which the name must find nothing.
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmAnniv"), nullptr);
}

// The close box takes another way in than Escape: the unloading itself has to be refused while the
// pass runs, then done afterwards.
TEST_F(Anniversaires, TheCloseBoxDuringThePassStopsItAndClosesTheWindowAfterwards) {
  for (int k = 0; k < 20; ++k) Individu("MARTIN;Jean;;12/3;");
  int64_t horloge = 0;
  int tours = 0;
  bool refuse = false;
  vb::Jobs().SetClock([&horloge] { return horloge += 1000; });
  vb::Jobs().SetEventPump([&] {
    if (++tours != 3) return;
    vb::Form* f = vb::FindForm("FrmAnniv");
    // Unload reports a refusal by false, and the window must really be there still. Accepting it
    // would destroy the window under its own running pass.
    refuse = !f->Unload(vb::vbFormControlMenu) && f->Loaded();
  });
  Ouvrir();
  EXPECT_TRUE(refuse);
  EXPECT_LT(tours, 6);
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmAnniv"), nullptr);
}

// ---- the lists of a day ----

TEST_F(Anniversaires, ADaysListsStackUnderEachOtherWithTheirRowsAndReferences) {
  const int32_t a = Individu("ABEL;Jean;;12/3;", "1850");
  const int32_t b = Individu("BRUN;Anne;;12/3;12/3", "1852", "F");
  const int32_t c = Individu("CARO;Luc;;12/3;", "1854");
  // "$" marks the place of birth in the person's first line; it ends up in column 3 of the births
  // list.
  Ecrire_TextePersonne(a, "|Abel $Rouen\r\n");
  const int32_t m = Couple(a, b, "12/3", "1875", "Paris");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  EXPECT_EQ(f->LblJour.Caption(), "12 mars");
  EXPECT_EQ(f->GrdCalendrier.Row(), kMars12);
  EXPECT_EQ(f->GrdCalendrier.Col(), 0);
  // Taken from the window, since it depends on the font; the heights below are expressed with it
  // rather than as fixed numbers.
  const double h = f->HauteurLigne;
  EXPECT_DOUBLE_EQ(h, std::round(f->TextHeight("W") + 10));

  const vb::MSFlexGrid& n = f->GrdNaissance;
  ASSERT_TRUE(n.Visible());
  EXPECT_EQ(n.TextMatrix(0, 0), Lire_Message(2410));
  EXPECT_EQ(n.TextMatrix(0, 1), Lire_Message(754));
  EXPECT_EQ(Colonne(n, 0), (std::vector<std::string>{"1850", "1852", "1854"}));
  EXPECT_EQ(Colonne(n, 1), (std::vector<std::string>{Nom_DatesVie(a), Nom_DatesVie(b), Nom_DatesVie(c)}));
  EXPECT_EQ(Colonne(n, 2), (std::vector<std::string>{vb::Str(a), vb::Str(b), vb::Str(c)}));
  EXPECT_EQ(n.TextMatrix(1, 3), "Rouen");
  // Twips as the controls hold them: whole pixels of 15 twips.
  EXPECT_DOUBLE_EQ(n.Top(), 0);
  // Four rows, the heading and three births, each counted 10 twips above the row height, then 80
  // for the list. The tolerance of 15 is one pixel.
  EXPECT_NEAR(n.Height(), 4 * (h + 10) + 80, 15);
  EXPECT_NEAR(n.RowHeight(0), h, 15);
  EXPECT_NEAR(n.RowHeight(3), h, 15);

  const vb::MSFlexGrid& d = f->GrdDécès;
  ASSERT_TRUE(d.Visible());
  // The deaths start where the births end.
  EXPECT_NEAR(d.Top(), 4 * (h + 10) + 80, 15);
  EXPECT_EQ(Colonne(d, 2), std::vector<std::string>{vb::Str(b)});

  const vb::MSFlexGrid& u = f->GrdMariage;
  ASSERT_TRUE(u.Visible());
  EXPECT_NEAR(u.Top(), 4 * (h + 10) + 80 + 2 * (h + 10) + 80, 15);
  // A union takes two rows, husband then wife. The year is on the first alone, the place on both,
  // so union k starts at row 2k - 1; the headings of a day's output rely on this.
  EXPECT_EQ(Colonne(u, 0), (std::vector<std::string>{"1875", ""}));
  EXPECT_EQ(Colonne(u, 2), (std::vector<std::string>{vb::Str(a), vb::Str(b)}));
  EXPECT_EQ(Colonne(u, 3), (std::vector<std::string>{"Paris", "Paris"}));
  EXPECT_FALSE(f->GrdMot(0).Visible());
  // Nine rows in all, 4 + 2 + 3, and three times 80. The comparison is exact because this height
  // is kept before the controls round it to pixels.
  EXPECT_DOUBLE_EQ(f->HauteurListes(), 4 * (h + 10) + 80 + 2 * (h + 10) + 80 + 3 * (h + 10) + 80);
  EXPECT_FALSE(f->VscMot.Visible());
  (void)m;

  // A day without anything: every list hidden, the frame empty.
  Choisir(*f, 1);
  EXPECT_EQ(f->LblJour.Caption(), "1er janvier");
  for (const vb::MSFlexGrid* g : {&f->GrdNaissance, &f->GrdDécès, &f->GrdMariage}) EXPECT_FALSE(g->Visible());
  EXPECT_DOUBLE_EQ(f->HauteurListes(), 0);
}

TEST_F(Anniversaires, RowsOpenTheirPersonByAClickAndDeathsByADoubleClickOnly) {
  const int32_t a = Individu("ABEL;Jean;;12/3;12/3", "1850");
  const int32_t b = Individu("BRUN;Anne;;;", "1852", "F");
  Couple(a, b, "12/3", "1875", "Paris");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  // Starts from nobody, so any change of the current person comes from the list.
  PersonneCourante = 0;
  f->GrdDécès.SetRow(1);
  // The handler may be unset; if one is there, it must not open the person.
  if (f->GrdDécès.Click) f->GrdDécès.Click();
  EXPECT_EQ(PersonneCourante, 0);
  f->GrdDécès_DblClick();
  EXPECT_EQ(PersonneCourante, a);
  // The wife's row opens the wife; the heading row nobody.
  f->GrdMariage.SetRow(2);
  f->GrdMariage_Click();
  EXPECT_EQ(PersonneCourante, b);
  f->GrdNaissance.SetRow(1);
  f->GrdNaissance_Click();
  EXPECT_EQ(PersonneCourante, a);
  EXPECT_TRUE(fiche_.Visible());
}

// The edit in progress belongs to another person, so the question must come and the saving must
// run once before the current person changes.
TEST_F(Anniversaires, APendingEditIsOfferedForSavingBeforeAListedPersonReplacesIt) {
  const int32_t a = Individu("ABEL;Jean;;12/3;", "1850");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  PersonneCourante = 99;
  SaisieEnCours = 1;
  int enregistrees = 0;
  // Returning true says that the saving succeeded, which lets the opening go on.
  EnregistrerFicheEnCours = [&enregistrees] {
    ++enregistrees;
    return true;
  };
  ScriptedMessages messages;
  // The answer is scripted before the click, because the question is asked inside it.
  messages.ExpectMsgBox(Lire_Message(847), vb::vbYes);
  f->GrdNaissance.SetRow(1);
  f->GrdNaissance_Click();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(enregistrees, 1);
  EXPECT_EQ(PersonneCourante, a);
}

TEST_F(Anniversaires, KeywordAndEventListsOpenTheirRecordAndADeletedPersonNothing) {
  Mot(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, 1, "b", "CHR");
  const int32_t p = Individu("ABEL;Jean;;;", "1850");
  // In a keyword line the place is marked by the keyword's own code: "b" before "Rouen".
  Ecrire_TextePersonne(p, "|Abel\r\nCHR 12/3/1851 bRouen\r\n");
  const int32_t e = Evt(k12Mars1901, "BIRT", "Caen", "Naissance de Paul");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  // With one displayed keyword and some events, list 0 serves the keyword and list 1 the events.
  vb::MSFlexGrid& mots = f->GrdMot(0);
  vb::MSFlexGrid& evenements = f->GrdMot(1);
  ASSERT_TRUE(mots.Visible());
  EXPECT_EQ(mots.TextMatrix(0, 1), Convertir_CodeLibelle("CHR"));
  EXPECT_EQ(mots.TextMatrix(1, 0), "1851");
  EXPECT_EQ(mots.TextMatrix(1, 3), "Rouen");
  EXPECT_DOUBLE_EQ(mots.Left(), f->GrdNaissance.Left());
  EXPECT_DOUBLE_EQ(mots.Width(), f->GrdNaissance.Width());
  ASSERT_TRUE(evenements.Visible());
  EXPECT_EQ(evenements.TextMatrix(0, 1), Lire_Message(644));
  EXPECT_EQ(evenements.TextMatrix(1, 0), "1901");
  EXPECT_EQ(evenements.TextMatrix(1, 1), Libelle_TypeEvenement(e) + " Naissance de Paul");
  // The reference of an event is "E" and the number without a blank, unlike that of a person, so a
  // click can tell which of the two to open.
  EXPECT_EQ(evenements.TextMatrix(1, 2), "E" + std::to_string(e));
  EXPECT_EQ(evenements.TextMatrix(1, 3), "Caen");
  // The events are the last list: its top is the total height less its own, a heading and one row.
  EXPECT_NEAR(evenements.Top(), f->HauteurListes() - (2 * (f->HauteurLigne + 10) + 80), 15);

  mots.SetRow(1);
  f->GrdMot_Click(0);
  EXPECT_EQ(PersonneCourante, p);
  // The same event row twice: one window, brought forward again.
  evenements.SetRow(1);
  f->GrdMot_Click(1);
  f->GrdMot_Click(1);
  int fenetres = 0;
  for (vb::Form* w : vb::Forms()) fenetres += w->Name() == "FrmDesEvt" ? 1 : 0;
  EXPECT_EQ(fenetres, 1);
  ASSERT_NE(vb::FindForm("FrmDesEvt"), nullptr);
  EXPECT_EQ(vb::FindForm("FrmDesEvt")->Tag(), "E" + std::to_string(e));

  // Deleted since the table was built: nothing opens.
  PersonneCourante = 0;
  const auto rang = RangDansOrdre;
  // Rank 0 stands for a person no longer in the order. The lookup is replaced for one click,
  // leaving the table with a number that has since gone.
  RangDansOrdre = [p](int32_t n) { return n == p ? 0 : n; };
  mots.SetRow(1);
  f->GrdMot_Click(0);
  RangDansOrdre = rang;
  EXPECT_EQ(PersonneCourante, 0);
}

TEST_F(Anniversaires, TheScrollBarCoversTheListsBeyondTheRoomUnderTheTitle) {
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  // The room for the lists is 5025 - 300 = 4725 twips; the cases below are worked from it.
  ASSERT_DOUBLE_EQ(f->ScaleHeight() - f->PnlJour.Height(), 4725);
  struct Cas {
    double hauteur;
    bool visible;
    int maximum, grand, petit, unite;
  };
  // 6000 leaves 6000 - 4725 = 1275 out of sight, so that is the maximum, and the large step, at
  // most the room, is the same. The small step is a tenth: 127.5 gives 128 and 472.5 gives 472. An
  // excess of 40000 is beyond the bar's range, so a step stands for 2 twips and the maximum is
  // 20000.
  const Cas cas[] = {{4725, false, 0, 0, 0, 1},
                     {6000, true, 1275, 1275, 128, 1},
                     {12000, true, 7275, 4725, 472, 1},
                     {4725 + 40000, true, 20000, 2363, 236, 2}};
  for (const Cas& c : cas) {
    f->Poser_HauteurListes(c.hauteur);
    // The bar is worked out from the height just stored, so the two calls keep this order.
    f->Regler_Defilement();
    EXPECT_EQ(f->VscMot.Visible(), c.visible) << c.hauteur;
    EXPECT_EQ(f->VscMot.Value(), 0);
    EXPECT_DOUBLE_EQ(f->PnlListes.Top(), f->PnlJour.Height());
    if (!c.visible) continue;
    EXPECT_EQ(f->VscMot.Max(), c.maximum) << c.hauteur;
    EXPECT_EQ(f->VscMot.LargeChange(), c.grand) << c.hauteur;
    EXPECT_EQ(f->VscMot.SmallChange(), c.petit) << c.hauteur;
    EXPECT_EQ(f->UniteDefilement, c.unite);
    // At the end of the bar the lists' foot is at the bottom of the room.
    f->VscMot.SetValue(c.maximum);
    // For 6000 the top goes to 300 - 1275 = -975 and the foot to 5025. One step of the bar and one
    // pixel are allowed for rounding.
    EXPECT_NEAR(f->PnlListes.Top() + c.hauteur, f->ScaleHeight(), c.unite + 15);
  }
}

TEST_F(Anniversaires, TheTableAndTheListsWriteTheirHelpLines) {
  Individu("ABEL;Jean;;12/3;", "1850");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  EXPECT_EQ(Survoler(f->GrdCalendrier), Lire_Message(1088));
  // Without this a second list that wrote no help line would be judged on the text left by the
  // table.
  aide_.clear();
  EXPECT_EQ(Survoler(f->GrdNaissance), Lire_Message(1300));
  EXPECT_EQ(f->GrdCalendrier.ToolTipText(), Lire_Message(1088));
  EXPECT_EQ(f->CmdListe.Caption(), Lire_Message(966));
  EXPECT_EQ(f->CmdListe.ToolTipText(), Lire_Message(2002));
}

TEST_F(Anniversaires, TheListButtonsMenuPrintsThisTable) {
  Individu("ABEL;Jean;;12/3;", "1850");
  PoliceNiveau[1] = "Arial";
  TypePresentation = 1;
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  // The recorder takes the place of the print surface until remplacee goes out of scope, so the
  // printing can be read back as lines.
  vb::RecorderSurface page;
  SurfaceImpressionRemplacee remplacee(page);
  int surgi = 0;
  // The hook runs in place of the pop-up menu and picks the print command from inside it, as a
  // user would while the menu is open.
  vb::ModalHook menu("MnuRécapAnniv", [&surgi](vb::Menu& m) {
    ++surgi;
    EXPECT_EQ(m.Name(), "MnuRécapAnniv");
    FenetrePrincipale()->Mnu("MnuImpAnniv").Click();
  });
  f->CmdListe.SetValue(true);
  EXPECT_EQ(surgi, 1);
  // The menu commands read the table through this pointer, which must name this window's own
  // table.
  EXPECT_EQ(GrilleAnniversaires, &f->Grille());
  ASSERT_FALSE(page.Log().empty());
  EXPECT_EQ(page.Log().back(), "enddoc");
  bool jour = false;
  for (const std::string& l : page.Log()) jour = jour || l.find("12 mars") != std::string::npos;
  EXPECT_TRUE(jour);
  // Closed, the window leaves the commands nothing to read.
  f->Unload();
  // The table lives in the window, so the pointer has to be cleared with it or it would dangle.
  EXPECT_EQ(GrilleAnniversaires, nullptr);
}

// ---- the outputs of a day ----

// The day's outputs: a work folder and base name, the web viewer and the
// desktop recorded, the options window answered by its format.
class SortiesJour : public Anniversaires {
 protected:
  // Runs after the base fixture and keeps the old folder and base name, so file names in the tests
  // start from "Famille" in a temporary folder.
  void SetUp() override {
    Anniversaires::SetUp();
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Famille";
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) { montres_.push_back(chemin); };
    messages_.emplace();
  }
  // Undoes the additions in front of the base fixture's own TearDown. The web viewer hook captures
  // this object and must not outlive it.
  void TearDown() override {
    if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
    vb::CollectUnloaded();
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    // ModeSite and ListeRapide decide whether the page writer puts a table around each list; left
    // set, they would change the pages of a later test.
    SortieRtf = SortieHtml = ModeSite = 0;
    ListeRapide = 0;
    CheminSortie.clear();
    messages_.reset();
    Anniversaires::TearDown();
  }
  // CmdDate pressed, the options validated on `format` (0 printer, 1 RTF,
  // 2 one page, 3 site; -1 cancels); the number of options windows shown.
  static int Sortir(FrmAnniv& f, int format) {
    // The hook is in place before the button is pressed, because the options window is answered
    // while the press is still running. A press that the window ignores, with no day chosen for
    // instance, gives 0 calls.
    vb::ModalHook hook("FrmPrinter1", [format](vb::Form& fo) {
      auto& options = static_cast<FrmPrinter1&>(fo);
      if (format < 0) return options.MnuAnnuler.Choose();
      options.OptFormat(format).SetValue(true);
      options.MnuValider.Choose();
    });
    f.CmdDate.SetValue(true);
    return hook.Calls();
  }
  // The positions of the texts in `s`, each searched after the one before;
  // npos for a missing one.
  static std::vector<size_t> Positions(const std::string& s, const std::vector<std::string>& textes) {
    // Each search starts one past the previous hit, so a text given twice needs two occurrences.
    // After a missing text the rest are npos too.
    std::vector<size_t> v;
    size_t depuis = 0;
    for (const std::string& t : textes) {
      const size_t p = depuis == std::string::npos ? depuis : s.find(t, depuis);
      v.push_back(p);
      depuis = p == std::string::npos ? p : p + 1;
    }
    return v;
  }
  // True when every text was found and each lies strictly after the one before; an empty list
  // gives true.
  static bool Croissant(const std::vector<size_t>& v) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == std::string::npos || (i > 0 && v[i] <= v[i - 1])) return false;
    return true;
  }

  // Ended before the main window goes (it asks its own question then).
  std::optional<ScriptedMessages> messages_;
  // Records the documents that a "yes" to the last question would open on the desktop.
  testing_support::RecordingDesktop bureau_;
  std::vector<std::string> montres_;

 private:
  std::string ancienDossier_, ancienNom_;
};

// A day without records is a valid choice: each destination still gives its complete frame, with
// no section in it.
TEST_F(SortiesJour, TheButtonWaitsForADayAndADayWithoutAnniversaryWritesOnlyTheFrame) {
  Individu("ABEL;Jean;;12/3;", "1850");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->CmdDate.Enabled());
  Choisir(*f, 5);
  EXPECT_TRUE(f->CmdDate.Enabled());
  const std::string jour = f->GrdCalendrier.TextMatrix(5, 0);

  // RTF: the prolog, the page header and footer, "}".
  const std::string rtf = dossier.File("jour.rtf");
  // Both dialogs come within one press: the file to write, then, with the file done, whether to
  // open it.
  messages_->ExpectSaveFile(rtf).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), rtf), vb::vbYes);
  EXPECT_EQ(Sortir(*f, 1), 1);
  EXPECT_EQ(messages_->LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.tmp.rtf"}));
  EXPECT_EQ(messages_->LastFileRequest().title, Lire_Message(567));
  EXPECT_EQ(messages_->LastFileRequest().filter, "Rich Text Format (*.rtf) |*.rtf|");
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{rtf});
  // The expected document is made by the same writers, called with nothing between header and end.
  // Equal files prove that no section was written.
  CheminSortie = dossier.File("attendu.rtf");
  Rtf88().Open(CheminSortie);
  RTF_EnteteDocument(NomPolice);
  RTF_EntetePage(std::string(f->Caption()).append(" ").append(jour));
  RTF_FinDocument();
  EXPECT_EQ(testing_support::ReadFile(rtf), testing_support::ReadFile(dossier.File("attendu.rtf")));
  // A document that cannot be made is said, with its file, and not offered.
  const std::string sansDossier = dossier.File("absent/jour.rtf");
  const std::string refus = Remplacer_Param1(Lire_Message(2604), sansDossier);
  // The message has a second parameter, the cause, which depends on the system; only the text
  // before it is compared.
  messages_->ExpectSaveFile(sansDossier).ExpectMsgBox(refus.substr(0, refus.find("&2")));
  EXPECT_EQ(Sortir(*f, 1), 1);
  EXPECT_TRUE(messages_->AllUsed());
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{rtf});
  EXPECT_FALSE(vb::Jobs().Visible());

  // One page: head, an empty index table, <HR>, the foot; Telvora.css beside
  // it, replacing the one there.
  vb::MkDir(dossier.File("pages"));
  testing_support::WriteFile(dossier.File("pages/Telvora.css"), "ancienne");
  const std::string page = dossier.File("pages/jour.htm");
  messages_->ExpectSaveFile(page).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), page), vb::vbYes);
  EXPECT_EQ(Sortir(*f, 2), 1);
  EXPECT_EQ(messages_->LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.htm"}));
  EXPECT_EQ(messages_->LastFileRequest().title, Lire_Message(568));
  EXPECT_NE(testing_support::ReadFile(dossier.File("pages/Telvora.css")), "ancienne");
  const std::string html = testing_support::ReadFile(page);
  EXPECT_NE(html.find(Cnvt_HtmlPage(std::string(Lire_Message(953)).append(" ").append(jour))), std::string::npos);
  // Opening and closing tags of the index on consecutive lines: a section would have put its row
  // between them.
  EXPECT_NE(html.find("<TABLE WIDTH=\"100%\" class=\"defaut\">\r\n</TABLE>\r\n<HR>\r\n"), std::string::npos);
  EXPECT_EQ(html.find("<H2>"), std::string::npos);
  EXPECT_NE(html.find("</HTML>"), std::string::npos);
  EXPECT_EQ(montres_, std::vector<std::string>{page});

  // The printer: the first page header only.
  vb::RecorderSurface papier;
  {
    SurfaceImpressionRemplacee remplacee(papier);
    EXPECT_EQ(Sortir(*f, 0), 1);
  }
  // The expected log comes from the page header alone, with the font and size set first as the
  // window does.
  vb::RecorderSurface entete;
  {
    SurfaceImpressionRemplacee remplacee(entete);
    SurfaceImpression().SetFontName(NomPolice);
    SurfaceImpression().SetFontSize(kPoliceBloc);
    Impression_EntetePage(std::string(f->Caption()).append(" ").append(jour));
    Terminer_Impression();
  }
  EXPECT_EQ(papier.Log(), entete.Log());
  // The current row is left as found, its column at 0.
  EXPECT_EQ(f->GrdCalendrier.Row(), 5);
  EXPECT_EQ(f->GrdCalendrier.Col(), 0);
  // Cancelled options: nothing written, nothing asked.
  vb::Kill(rtf);
  // The options window is shown once even when cancelled. The file was removed just before, so
  // finding it would mean that something was written.
  EXPECT_EQ(Sortir(*f, -1), 1);
  EXPECT_FALSE(vb::FileExists(rtf));
}

TEST_F(SortiesJour, PairsWithRecordsGiveSectionsInColumnOrderWithSafeLinksAndBothPartners) {
  OrdreDate = "dd/mm/yyyy";
  // The label holds a quote and a tag on purpose: either one, copied raw into the page, would
  // break the link or turn into markup.
  Mot(CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu, 1, "o", "M\"<b>");
  const int32_t a = Individu("ABEL;Jean;;12/3;", "1850");
  const int32_t b = Individu("BRUN;Anne;;;", "", "F");
  const int32_t c = Individu("CARO;Luc;;;12/3", "");
  // The husband has the higher number of the two, so husband first cannot come from the order of
  // the numbers.
  Couple(c, b, "12/3", "1875", "Paris");
  Ecrire_TextePersonne(a, "|Abel\r\nM\"<b> 12/3/1870 oRouen\r\n");
  const int32_t e = Evt(k12Mars1901, "BIRT", "Caen", "Naissance de Paul");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  ASSERT_EQ(f->GrdCalendrier.TextMatrix(kMars12, 1), "1");

  const std::string page = dossier.File("jour.htm");
  messages_->ExpectSaveFile(page).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), page), vb::vbNo);
  Sortir(*f, 2);
  const std::string html = testing_support::ReadFile(page);
  const std::string titreMot = f->GrdCalendrier.TextMatrix(0, 7);
  // The heading in the table keeps the raw characters; the escaping belongs to the page writer.
  ASSERT_NE(titreMot.find("\"<"), std::string::npos) << titreMot;
  ASSERT_EQ(f->GrdCalendrier.TextMatrix(kMars12, 7), "1");
  // Index rows and sections: births, deaths, marriages, the keyword.
  std::vector<std::string> index, sections;
  // The events pair is linked to its section's title.
  for (const std::string& t :
       {Lire_Message(754), Lire_Message(755), Lire_Message(642), titreMot, Lire_Message(644)}) {
    // Link and anchor use the same escaped attribute, so the browser can match them, while the
    // visible text is escaped as page content.
    index.push_back("<TR><TH><A HREF=\"#" + Cnvt_HtmlAttribut(t) + "\">" + Cnvt_HtmlPage(t) + "</A></TH>");
    sections.push_back("<H2><A NAME=\"" + Cnvt_HtmlAttribut(t) + "\">" + Cnvt_HtmlPage(t) + "</A></H2>");
  }
  std::vector<std::string> tout = index;
  tout.push_back("<HR>");
  tout.insert(tout.end(), sections.begin(), sections.end());
  // The whole index must come before the rule and all sections after it, both in column order.
  EXPECT_TRUE(Croissant(Positions(html, tout))) << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos) << "a keyword label is escaped";
  EXPECT_EQ(html.find("HREF=\"#M\"<"), std::string::npos);
  EXPECT_NE(html.find(Libelle_TypeEvenement(e)), std::string::npos) << "the event's list";
  // The union's list names the husband, then the wife.
  const size_t mariages = html.find(sections[2]);
  // The search is limited to the text between the unions heading and the next one, since Luc is
  // also in the deaths.
  EXPECT_TRUE(Croissant(Positions(html.substr(mariages, html.find(sections[3]) - mariages), {"CARO", "BRUN"})));

  // RTF: the births heading is title, year, place; the union gives two
  // sheets with one heading, husband first.
  const std::string rtf = dossier.File("jour.rtf");
  messages_->ExpectSaveFile(rtf).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), rtf), vb::vbNo);
  Sortir(*f, 1);
  const std::string doc = testing_support::ReadFile(rtf);
  const std::string tetemariage = Cnvt_Rtf(Lire_Message(642) + " 1875 Paris");
  // Luc comes twice, as a death and as husband. The births heading ends with a blank, as title,
  // year and place are joined by blanks and the place is empty; the deaths heading has no year.
  // Both partners carry the heading of the union's first row.
  EXPECT_TRUE(Croissant(Positions(doc, {"\\b\\f0 Jean ABEL}", Cnvt_Rtf(Lire_Message(754)) + " 1850 }",
                                        "\\b\\f0 Luc CARO}", Cnvt_Rtf(Lire_Message(755) + " "), "\\b\\f0 Luc CARO}",
                                        tetemariage, "\\b\\f0 Anne BRUN}", tetemariage})))
      << doc;
  EXPECT_EQ(doc.substr(doc.size() - 3), "}\r\n");
}

// A site goes to a folder named after the base, so no file is asked for. The second half stops a
// single page in the middle and checks that the closing waits for the output to return.
TEST_F(SortiesJour, ASiteNeedsNoDialogAndEscapeDuringAListStopsItAndClosesTheWindowAfterwards) {
  Individu("ABEL;Jean;;12/3;", "1850");
  Individu("BRUN;Anne;;12/3;", "1851", "F");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  const std::string site = dossier.Path() + "/Famille/";
  // The second turn writes over the site of the first and must ask nothing more than the same
  // final question.
  for (int fois = 1; fois <= 2; ++fois) {
    messages_->ExpectMsgBox(Remplacer_Param1(Lire_Message(569), site + "homepage.htm"), vb::vbYes);
    Sortir(*f, 3);
    EXPECT_TRUE(vb::FileExists(site + "index.htm"));
    EXPECT_TRUE(vb::FileExists(site + "Telvora.css"));
    EXPECT_TRUE(vb::FileExists(site + "homepage.htm"));
  }
  EXPECT_EQ(montres_, (std::vector<std::string>{site + "homepage.htm", site + "homepage.htm"}));
  const std::string index = testing_support::ReadFile(site + "index.htm");
  EXPECT_NE(index.find("ABEL"), std::string::npos);

  // Escape while the list is written: no foot, the frame hidden, no
  // question, and the window closed once the output has returned.
  bool presse = false;
  vb::Jobs().SetEventPump([&] {
    // Waits for the progress display, the sign that the output has begun, and presses the key once
    // only.
    if (presse || !vb::Jobs().Visible()) return;
    presse = true;
    int touche = vb::vbKeyEscape;
    f->Form_KeyPress(touche);
    EXPECT_TRUE(f->Loaded()) << "not closed under the output";
  });
  const std::string page = dossier.File("arret.htm");
  // Only the file dialog is scripted: a stopped output must not offer its page.
  messages_->ExpectSaveFile(page);
  Sortir(*f, 2);
  vb::Jobs().SetEventPump(nullptr);
  EXPECT_TRUE(presse);
  EXPECT_FALSE(vb::Jobs().Visible());
  const std::string html = testing_support::ReadFile(page);
  // The section's heading is written before its list, so it is there, while the foot comes after
  // the last section and is missing.
  EXPECT_NE(html.find("<H2>"), std::string::npos);
  EXPECT_EQ(html.find("</HTML>"), std::string::npos);
  // A stop returns early from the page writer, so the file has to be closed by its caller.
  EXPECT_FALSE(Htm88().IsOpen());
  // The closing asked for under the output is done at the end of the button's handler; f must not
  // be used from here on.
  EXPECT_EQ(vb::FindForm("FrmAnniv"), nullptr);
}

// The earlier edition packs the day's lists with its own numbers: the page
// names the same persons and events in the same order, only the banner
// differs.
TEST_F(SortiesJour, TheEarlierEditionsPackingGivesTheSamePage) {
  Individu("ABEL;Jean;;12/3;", "1850");
  const int32_t b = Individu("BRUN;Anne;;;", "", "F");
  const int32_t c = Individu("CARO;Luc;;;12/3", "");
  Couple(c, b, "12/3", "1875", "Paris");
  Evt(k12Mars1901, "BIRT", "Caen", "Naissance de Paul");
  Evt(k12Mars1901, "DEAT", "Lyon", "Mort de Pierre");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  std::string pages[2];
  const Edition editions[2] = {Edition::Telvora2001, Edition::Telvora99};
  for (int i = 0; i < 2; ++i) {
    // The edition is switched with the window open and its table built, so the two pages come from
    // the same data.
    Choisir_Edition(editions[i]);
    const std::string page = dossier.File(i == 0 ? "a.htm" : "b.htm");
    messages_->ExpectSaveFile(page).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), page), vb::vbNo);
    Sortir(*f, 2);
    pages[i] = testing_support::ReadFile(page);
  }
  // Put back before the checks, because a failed assertion would leave the test with the other
  // edition in force.
  Choisir_Edition(Edition::Telvora2001);
  ASSERT_TRUE(Croissant(Positions(pages[0], {"ABEL", "CARO", "BRUN"}))) << pages[0];
  // Both events of the day are listed, after the persons.
  const size_t brun = pages[0].find("BRUN");
  // The order of the two events is left open: they share a day, and only their place after the
  // persons is required.
  for (const char* libelle : {"Naissance de Paul", "Mort de Pierre"})
    EXPECT_GT(pages[0].find(libelle), brun) << libelle;
  std::string attendue = pages[0];
  // The new name has 10 characters in place of 12, so the search goes on 10 further, just past it.
  for (size_t p = 0; (p = attendue.find("Telvora 2001", p)) != std::string::npos; p += 10)
    attendue.replace(p, 12, "Telvora 99");
  EXPECT_EQ(pages[1], attendue);
}

// Escape once a sheet is on the page: the job is dropped, never sent half
// printed, and the window closes after the output.
TEST_F(SortiesJour, EscapeDuringAPrintoutDropsTheJob) {
  Individu("ABEL;Jean;;12/3;", "1850");
  Individu("BRUN;Anne;;12/3;", "1851", "F");
  FrmAnniv* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  Choisir(*f, kMars12);
  vb::RecorderSurface papier;
  bool presse = false;
  vb::Jobs().SetEventPump([&] {
    // The key waits until the first person is in the log, so the drop is tested on a page that
    // already has text.
    const std::vector<std::string>& log = papier.Log();
    if (presse || std::none_of(log.begin(), log.end(),
                               [](const std::string& l) { return l.find("ABEL") != std::string::npos; }))
      return;
    presse = true;
    int touche = vb::vbKeyEscape;
    f->Form_KeyPress(touche);
  });
  {
    SurfaceImpressionRemplacee remplacee(papier);
    Sortir(*f, 0);
  }
  vb::Jobs().SetEventPump(nullptr);
  ASSERT_TRUE(presse);
  const std::vector<std::string>& log = papier.Log();
  const auto abandon = std::find(log.begin(), log.end(), "killdoc");
  // Stops here when nothing was dropped; the searches below use this position as the end and the
  // start of their ranges.
  ASSERT_NE(abandon, log.end());
  // A find that reaches the end of its range gives that end, here the drop itself, which means no
  // earlier "enddoc".
  EXPECT_EQ(std::find(log.begin(), abandon, "enddoc"), abandon) << "nothing was sent before the drop";
  // No text may follow the drop either: it would start a new job with the rest of the sheets.
  EXPECT_EQ(std::find_if(abandon, log.end(), [](const std::string& l) { return l.rfind("text", 0) == 0; }),
            log.end());
  EXPECT_EQ(vb::FindForm("FrmAnniv"), nullptr);
}

}  // namespace
