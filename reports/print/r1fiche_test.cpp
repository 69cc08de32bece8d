// The page header, the page layout and the printed person sheet, drawn on a
// recorder (a character is 10 twips wide per point, a line 20 twips high per
// point) in place of the printer, and once on a PDF stand-in printer.
#include "reports/print/r1fiche.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "base/display_names.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/reference_numbering.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/packed.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "reports/print/marques_impression.h"
#include "testing/scripted_messages.h"

namespace {

// A text drawn on the recorder: one piece between tabs.
struct Texte {
  // Where the piece begins, in twips: text that follows tabs is logged at the tab stop it reaches,
  // so x shows the effect of the tabs and the text itself holds none of them.
  double x = 0, y = 0;
  std::string texte;
  // Font size in points, read from the end of the log entry. Tests use it to tell title lines (10)
  // from block lines (8).
  double taille = 0;
};

// A line drawn on the recorder.
struct Trait {
  // Start and end of the line in twips. The frames come as left, right, top, bottom, so in a group
  // of four, index 0 gives the top y, index 1 the right edge and index 3 the bottom y.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Expected texts are read from the same catalogue as the printed ones, so a comparison through M
// holds whichever catalogue is loaded. Tests that spell out French words load the French catalogue
// first.
std::string M(int n) { return Lire_Message(n); }

// Redirects the print surface to a recorder and puts the print options in a known state before
// each test. A test draws, then reads the recorder's log back as texts, lines and page turns. The
// options are globals that tests change freely: SetUp sets them again, so they are not restored at
// the end. AffichageNom is the exception, saved here and put back in TearDown.
class FicheImprimee : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // Saved before the name format is changed, because the value belongs to the whole process and
    // would otherwise reach tests of other fixtures.
    ancienAffichage_ = AffichageNom;
    // The eleven slots are emptied first so that no part left by another setting shows up in a
    // name. With the two parts below, "MARTIN;Jean;;;" prints as "Jean MARTIN", the form the tests
    // look for.
    AffichageNom = {};
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    // From here until remplacee_ is reset, printed output goes to page_ and not to the printer.
    // The font is set on page_ itself just after.
    remplacee_.emplace(page_);
    page_.SetFontName("Arial");
    ListeRapide = 0;
    // The content options are all switched on, so a test that checks a missing section switches
    // off the one it needs.
    for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                            &ImprEvenements, &ImprFratrie})
      *option = 1;
    // Off by default: a person sheet then marks no events or documents, and tests about marks turn
    // the options on themselves.
    FichesEvenements = FichesDocuments = 0;
    TitrePage.clear();
    PositionLigne = 0;
    // A fixed day, 5 March 2001, makes the date in the page header predictable: it prints as
    // 05/03/2001.
    vb::FixToday(vb::DayNumber(2001, 3, 5));
    // Called after the two Fiches options are set, because it depends on them: the marks of an
    // option that is off are left as they were. A test that turns an option on later needs the
    // marks prepared again before it prints.
    Impression_InitMarques();
  }
  void TearDown() override {
    vb::FreeToday();
    // Reference numbering is global, and a leftover entry would add a number line to the sheets of
    // later tests. AscendantsDeCujus2 is not in this list; the test that fills it clears it at its
    // own end.
    NumerosDeCujus1.clear();
    NumerosDeCujus2.clear();
    AscendantsDeCujus1.clear();
    DescendantsDeCujus2.clear();
    // Gives the real surface back while page_ still exists. After Texte_Pdf the optional is
    // already empty, and resetting it again does nothing.
    remplacee_.reset();
    AffichageNom = ancienAffichage_;
    BaseTest::TearDown();
  }


  // Event e with its place, label and type.
  static void EvenementLieu(int32_t e, int32_t jour, const std::string& type, const std::string& libelle,
                            const std::string& lieu) {
    Evenement(e, jour, type, libelle);
    // Replaces the event's text record by place, label and type separated by NUL bytes, for
    // example Lyon, NUL, au village, NUL, BIRT. The separators are built with std::string(1, '\0')
    // because a NUL inside a plain literal would end the string there.
    Ecrire_TexteEvenement(e, lieu + std::string(1, '\0') + libelle + std::string(1, '\0') + type);
  }
  // Person p takes part in event e; with `role` empty p's own list lacks e.
  static void Participer(int32_t e, int32_t p, const std::string& role = "PRIN") {
    // The link is stored on both sides: the event's list of persons here, and the person's list of
    // events, with the role, on the next line. Leaving out the second gives a participant whose
    // role is printed as an empty text.
    Maj_LiensEvenement(e, p, "A");
    if (!role.empty()) Maj_EvenementsPersonne(p, e, role, "A");
  }
  // Document d with a file or address and a comment.
  static void DocumentComplet(int32_t d, const std::string& titre, const std::string& type,
                              const std::string& fichier, const std::string& commentaire) {
    Document(d, titre, type);
    // Position 0 stands for a document without a comment.
    int32_t position = 0;
    if (!commentaire.empty()) {
      // The comment goes just after the current end of the base, so its position has to be taken
      // from FinBase before the text is written and moves that end.
      position = FinBase + 1;
      Ecrire_TexteBase(position, commentaire);
    }
    // Rewrites the whole record that Document created, because the comment position and the file
    // name have to go in together with the title and the type.
    Ecrire_Document(d, Construire_FicheDocument(position, titre, fichier, type));
  }

  // The lines of a block, without the LF between them.
  static std::vector<std::string> Lignes(const std::string& bloc) {
    std::vector<std::string> l;
    size_t debut = 0;
    for (size_t lf = bloc.find('\n'); lf != std::string::npos; lf = bloc.find('\n', debut)) {
      l.push_back(bloc.substr(debut, lf - debut));
      debut = lf + 1;
    }
    l.push_back(bloc.substr(debut));
    return l;
  }
  static bool Contient(const std::vector<std::string>& lignes, const std::string& ligne) {
    return std::find(lignes.begin(), lignes.end(), ligne) != lignes.end();
  }

  // Rebuilds the drawn texts from the log, in drawing order. An entry has the form: text 720,528
  // "words" font=Arial/8. Entries of other kinds are skipped by their prefix.
  std::vector<Texte> Textes() const {
    std::vector<Texte> t;
    for (const std::string& l : page_.Log()) {
      if (l.rfind("text ", 0) != 0) continue;
      Texte x;
      // The first blank followed by a quote opens the text, so the text itself starts two
      // characters further on.
      const size_t guillemet = l.find(" \"");
      std::sscanf(l.c_str() + 5, "%lf,%lf", &x.x, &x.y);
      // Searched from the end, so a quote inside the printed text is not taken for the closing
      // one.
      const size_t police = l.rfind("\" font=");
      x.texte = l.substr(guillemet + 2, police - guillemet - 2);
      // The size follows the slash after the font name. The search starts at the font mark because
      // the text may hold slashes too, as in 05/03/2001.
      x.taille = std::stod(l.substr(l.find('/', police) + 1));
      t.push_back(x);
    }
    return t;
  }
  // Log entries that are not lines fail the sscanf pattern and give fewer than four numbers, so
  // the count of 4 is both the filter and the check.
  std::vector<Trait> Traits() const {
    std::vector<Trait> t;
    for (const std::string& l : page_.Log()) {
      Trait x;
      if (std::sscanf(l.c_str(), "line %lf,%lf-%lf,%lf", &x.x1, &x.y1, &x.x2, &x.y2) == 4) t.push_back(x);
    }
    return t;
  }
  // Returns the first piece, in drawing order, whose whole text is equal; a part of a piece does
  // not match. To find something on a later page or sheet, a test clears the log first.
  std::optional<Texte> Trouver(const std::string& texte) const {
    for (const Texte& t : Textes())
      if (t.texte == texte) return t;
    return std::nullopt;
  }
  // Prints through `imprimer` on a PDF stand-in printer and reads the text
  // back with pdftotext.
  std::string Texte_Pdf(const std::function<void()>& imprimer) {
    remplacee_.reset();
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
    const std::string pdf = dossier.File("fiche.pdf");
    vb::Printer().SetOutputFile(pdf);
    vb::Printer().SetFontName("Arial");
    imprimer();
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    QProcess pdftotext;
    // Needs the pdftotext program on the machine. The dash sends the text to standard output, so
    // no second file is needed.
    pdftotext.start(QStringLiteral("pdftotext"), {Q(pdf), QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    // The tool's output is read as UTF-8 and converted to cp1252, so that accented words compare
    // equal to the strings used in the tests.
    return cp1252::FromUtf8(pdftotext.readAllStandardOutput().toStdString());
  }
  // Counts the page turns in the present log, plus the page being drawn. ClearLog brings the count
  // back to 1, whatever page the job has really reached.
  int Pages() const { return 1 + static_cast<int>(std::count(page_.Log().begin(), page_.Log().end(), "newpage")); }
  // The recorder's page: 12240 x 15840 twips, all printable.
  static GeometrieImpression G() { return Geometrie_Impression(); }

  // Declared before remplacee_, which refers to it: members are destroyed in reverse order, so the
  // redirection goes first even if TearDown did not run to its end.
  vb::RecorderSurface page_;
  std::optional<SurfaceImpressionRemplacee> remplacee_;

 private:
  std::array<std::string, 11> ancienAffichage_;
};

// ---- page header -------------------------------------------------------------------

TEST_F(FicheImprimee, TheFirstHeaderWithAnEmptyTitleCollapsesItsBoxToALineAtTheMiddle) {
  Impression_EntetePage("");
  const double yHaut = 15840.0 / 30, centre = 12240.0 / 2;
  // Two header lines measured at 12 points, then an empty title 240 high.
  const double y = yHaut + 2 * 240;
  const std::vector<Trait> traits = Traits();
  ASSERT_EQ(traits.size(), 4u);
  for (const Trait& t : traits) {
    EXPECT_EQ(t.x1, centre);
    EXPECT_EQ(t.x2, centre);
  }
  EXPECT_EQ(traits[0].y1, y);
  EXPECT_EQ(traits[0].y2, y + 240);
  EXPECT_EQ(PositionLigne, y + 2 * 240);
  EXPECT_EQ(page_.FontSize(), 8);
  EXPECT_EQ(page_.DrawWidth(), 3);
  // An empty title is not remembered, so it could not replace a title given earlier in the run.
  EXPECT_TRUE(TitrePage.empty());
}

TEST_F(FicheImprimee, TheHeaderPrintsTheBannerTheDateThePageLabelAndTheTitleCentredInItsBox) {
  OrdreDate = "mm/dd/yyyy";  // the print date keeps its day first
  Impression_EntetePage("Famille");
  const double yHaut = 528;
  const auto banniere = Trouver(Banniere_Programme());
  ASSERT_TRUE(banniere);
  EXPECT_EQ(banniere->x, 720);  // after a tab
  EXPECT_EQ(banniere->y, yHaut);
  EXPECT_EQ(banniere->taille, 8);
  const auto date = Trouver(M(570) + "05/03/2001");
  ASSERT_TRUE(date);
  // The two header lines are printed at 8 points, so the date is 8 x 20 = 160 below the banner,
  // although the room kept for them is measured at 12 points.
  EXPECT_EQ(date->y, yHaut + 160);
  const std::string label = M(744) + " 1";
  const auto page = Trouver(label);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->taille, 10);
  // The label is aligned on its right end: at 10 points a character is 100 wide, and the end falls
  // on xD, 12240 - 408 = 11832. A longer page number therefore moves the start to the left.
  EXPECT_EQ(page->x + static_cast<double>(label.size()) * 100, 12240 - 12240.0 / 30);
  EXPECT_EQ(page->y, yHaut);
  EXPECT_EQ(vb::Jobs().Line2(), label);
  // "Famille" at 12 points: 840 wide, 240 high; the box is w/1.5 each side.
  const auto titre = Trouver("Famille");
  ASSERT_TRUE(titre);
  EXPECT_EQ(titre->taille, 12);
  // 7 characters x 120 = 840, half of it on each side of 6120. The box reaches 840 / 1.5 = 560 on
  // each side, which leaves 140 between the text and the frame.
  EXPECT_EQ(titre->x, 6120 - 420);
  const std::vector<Trait> traits = Traits();
  ASSERT_EQ(traits.size(), 4u);
  EXPECT_EQ(traits[0].x1, 6120 - 560);
  EXPECT_EQ(traits[1].x1, 6120 + 560);
  EXPECT_EQ(PositionLigne, titre->y + 480);
  EXPECT_EQ(TitrePage, "Famille");
}

// The repeated title comes from TitrePage, which pages turned inside a block read through an empty
// title, and which outlives the end of the job.
TEST_F(FicheImprimee, ATitleGivenOnceIsOnEveryPageOfTheJobAndOfTheNextJobWithoutTitle) {
  TitreImpression = "Ascendants";
  Impression_EntetePage(TitreImpression);
  // A block of 300 lines at 8 points runs over four pages.
  std::string bloc = "ligne 1";
  for (int k = 2; k <= 300; ++k) bloc += "\nligne " + std::to_string(k);
  // Imprimer_BlocCadre prints in the font size in force, so the size has to be set before the
  // call. At 8 points a line takes 160, and the room from 1488 to 15312 holds 86 lines: 86 + 86 +
  // 86 + 42 makes the four pages.
  page_.SetFontSize(8);
  Imprimer_BlocCadre(bloc, 5);
  ASSERT_EQ(Pages(), 4);
  std::vector<std::string> titres, labels;
  for (const Texte& t : Textes()) {
    if (t.texte == "Ascendants") titres.push_back(t.texte);
    if (t.texte.rfind(M(744) + " ", 0) == 0) labels.push_back(t.texte);
  }
  EXPECT_EQ(titres.size(), 4u);
  EXPECT_EQ(labels, (std::vector<std::string>{M(744) + " 1", M(744) + " 2", M(744) + " 3", M(744) + " 4"}));
  EXPECT_EQ(vb::Jobs().Line2(), M(744) + " 4");
  page_.EndDoc();

  // Only the header drawn below must be in the log, otherwise the title of the finished job would
  // be found.
  page_.ClearLog();
  Impression_EntetePage("");
  EXPECT_TRUE(Trouver("Ascendants"));
}

// ---- page layout -----------------------------------------------------------------------

TEST_F(FicheImprimee, ABlockTallerThanAFreshPageComesOutInFramedPartsAboveTheBottomLimit) {
  Impression_EntetePage("Notes");
  // With the recorder's page, haut is 1488 and yMax is 15840 - 528 = 15312. A fresh page offers
  // 13824 twips, or 86 whole lines at 8 points, so 200 lines are printed as 86, 86 and the rest.
  const double haut = PositionLigne, yMax = G().yMax();
  std::string bloc;
  for (int k = 1; k <= 200; ++k) bloc += "ligne " + std::to_string(k) + "\n";
  page_.SetFontSize(8);
  Imprimer_BlocCadre(bloc, 5);
  EXPECT_EQ(Pages(), 3);
  std::vector<int> vues;
  for (const Texte& t : Textes()) {
    if (t.texte.rfind("ligne ", 0) == 0) {
      vues.push_back(std::stoi(t.texte.substr(6)));
      // y is the top of a line, so its 160 twips of height are added before it is compared with
      // the limit.
      EXPECT_LE(t.y + 160, yMax) << t.texte;
      EXPECT_GE(t.y, haut) << t.texte;
    }
  }
  ASSERT_EQ(vues.size(), 200u);
  // Checks order as well as presence: a line lost, repeated or moved at a page turn would shift
  // the numbers after it.
  for (int k = 0; k < 200; ++k) EXPECT_EQ(vues[static_cast<size_t>(k)], k + 1);
  // Three parts, each framed by four lines after the title box's four.
  const std::vector<Trait> traits = Traits();
  EXPECT_EQ(traits.size(), 3u * 4 + 3u * 4);
  for (const Trait& t : traits) EXPECT_LE(std::max(t.y1, t.y2), yMax);
  // The headers of the new pages leave other font sizes in force, so the block has to return to
  // its own size after each turn, or the following lines would be printed and measured wrongly.
  EXPECT_EQ(page_.FontSize(), 8);
}

TEST_F(FicheImprimee, FreeTextIsWrappedAtBlanksAndAnOverlongWordStandsAlone) {
  page_.SetFontSize(8);  // 80 twips a character
  // W - TW(retrait) - W/10 = 12240 - 1440 - 1224 = 9576: 119 characters.
  const std::string retrait = "\t\t";
  const std::string mot(60, 'a');
  struct Cas {
    std::string texte;
    std::vector<std::string> lignes;
  };
  // Two words of 60 with their blank make 121 characters, over 119, so the cut falls after the
  // blank, which stays on the first line. The 200-letter words exceed the width and still come out
  // uncut. An empty paragraph keeps a line of its own, and the last case loses the text that no CR
  // LF closes.
  const Cas cas[] = {
      {"court\r\n", {"\t\tcourt\r", ""}},
      {mot + " " + mot + " fin\r\n", {"\t\t" + mot + " ", "\t\t" + mot + " fin\r", ""}},
      {std::string(200, 'b') + " fin\r\n", {"\t\t" + std::string(200, 'b') + " ", "\t\tfin\r", ""}},
      {std::string(200, 'c') + "\r\n", {"\t\t" + std::string(200, 'c') + "\r", ""}},
      {"un\r\n\r\ndeux\r\nreste sans fin", {"\t\tun\r", "\t\t\r", "\t\tdeux\r", ""}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Lignes(Decouper_TexteLibre(c.texte, retrait)), c.lignes) << c.texte;
}

// ---- the data block -----------------------------------------------------------------------

TEST_F(FicheImprimee, APersonWithoutBirthDataStillHasItsBirthLine) {
  // The identity holds five fields separated by semicolons; here only the surname and the first
  // name are filled. The sex "X" is neither "H" nor "F" and gets its own message, 664.
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "X");
  const auto l = Lignes(Bloc_DonneesPersonne(p));
  EXPECT_EQ(l[0], " \t\t" + M(664));
  // The label and its separator are printed even with no date and no place to put after them,
  // hence the two blanks at the end.
  EXPECT_EQ(l[1], " \t\t" + M(754) + " :  ");
  EXPECT_EQ(l[2], " \t\t" + M(818) + " : MARTIN");
  EXPECT_EQ(l[3], " \t\t" + M(1046) + " : Jean");
  EXPECT_EQ(l.back(), "");
}

TEST_F(FicheImprimee, BirthAndDeathWithWeekdayAndPlaceThenTheNames) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  // The last three identity fields are the other first names, the day and month of birth and those
  // of death. The years are stored apart, so 5/3 becomes a full date with its weekday only
  // together with the year 2001.
  const int32_t p = Personne_Essai("MARTIN;Émile;Louis Marie;5/3;12/1", "H", "2001");
  Ecrire_AnneeDeces(p, "2002");
  // In the person's text, $ introduces the place of birth and ~ the place of death; the data block
  // prints the places without these markers.
  Ecrire_TextePersonne(p, "|MARTIN $Besançon ~Mâcon");
  const auto l = Lignes(Bloc_DonneesPersonne(p));
  EXPECT_EQ(l[0], " \t\tHomme");
  EXPECT_EQ(l[1], " \t\tNaissance : lundi 5 mars 2001 Besançon");
  EXPECT_EQ(l[2], " \t\tDécès : samedi 12 janvier 2002 Mâcon");
  EXPECT_EQ(l[3], " \t\tNom : MARTIN");
  EXPECT_EQ(l[5], " \t\tAutres prénoms : Louis Marie");
}

TEST_F(FicheImprimee, OneUnionIsOnItsHeadingLineAndSeveralAreLetteredWithTheirYears) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H", "1820");
  const int32_t a = Personne_Essai("DUBOIS;Anne;;;", "F");
  const int32_t b = Personne_Essai("ROUX;Berthe;;;", "F");
  // The arguments after the spouses are the start year, the end year and the union's text. With an
  // end year alone, the year is printed after message 606 in place of a range.
  Union_Essai(p, a, "", "1849");
  const auto seule = Lignes(Bloc_DonneesPersonne(p));
  // One spouse: the singular heading, the spouse beside it.
  EXPECT_TRUE(Contient(seule, " \t\t" + M(748) + " \tAnne DUBOIS" + M(606) + "1849")) << Bloc_DonneesPersonne(p);

  // A second union changes the whole section: an empty line, the plural heading, then a letter
  // before each spouse. In the union's text, ABT qualifies the start date, @ introduces the place,
  // and the dot in Saint.Malo prints as a blank.
  Union_Essai(p, b, "1850", "1870", "ABT @Saint.Malo");
  const auto deux = Lignes(Bloc_DonneesPersonne(p));
  const auto titre = std::find(deux.begin(), deux.end(), " \t\t" + M(579) + " : ");
  // The lines around the heading are read through this iterator, so the test has to stop here when
  // the heading is missing.
  ASSERT_NE(titre, deux.end());
  EXPECT_EQ(*(titre - 1), "");
  EXPECT_EQ(*(titre + 1), " \t\ta\tAnne DUBOIS" + M(606) + "1849");
  EXPECT_EQ(*(titre + 2), " \t\tb\tBerthe ROUX - " + Convertir_CodeLibelle("ABT") + " 1850-1870");
  EXPECT_EQ(*(titre + 3), " \t\t\t" + M(642) + " : " + Lire_JourMariage(2) + " 1850 Saint Malo");
}

TEST_F(FicheImprimee, TheUnionLineShowsTheWeekdayOfACompleteDateOrTheYearOfAYearAlone) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  // Day and month come from the union's text and the year from its start year. Together they make
  // a complete date, 5 March 2001, which is what lets the weekday be printed.
  Union_Essai(p, Personne_Essai("DUBOIS;Anne;;;", "F"), "2001", "", "5/3");
  EXPECT_TRUE(Contient(Lignes(Bloc_DonneesPersonne(p)), " \t\t\tMariage : lundi 5 mars 2001"))
      << Bloc_DonneesPersonne(p);
  // Known by its year and its place: both on the line.
  const int32_t q = Personne_Essai("MARTIN;Paul;;;", "H");
  Union_Essai(q, Personne_Essai("ROUX;Rose;;;", "F"), "1895", "", "@Lyon");
  EXPECT_TRUE(Contient(Lignes(Bloc_DonneesPersonne(q)), " \t\t\tMariage : 1895 Lyon")) << Bloc_DonneesPersonne(q);
}

// The mark before a child tells which union it comes from. It is needed once there are several
// unions; with a single one its place stays empty.
TEST_F(FicheImprimee, ChildrenAreMarkedByTheirUnionOrByTheirParentsBeingKnown) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  const int32_t a = Personne_Essai("DUBOIS;Anne;;;", "F");
  Union_Essai(p, a);
  // The last two arguments are the father and the mother, and the child then appears on the
  // father's sheet without any further call.
  Personne_Essai("MARTIN;Paul;;;", "H", "1850", p, a);
  auto l = Lignes(Bloc_DonneesPersonne(p));
  EXPECT_TRUE(Contient(l, " \t\t" + M(750)));
  EXPECT_TRUE(Contient(l, " \t\t\tPaul MARTIN (o1850)")) << Bloc_DonneesPersonne(p);  // a single union: no mark

  const int32_t b = Personne_Essai("ROUX;Berthe;;;", "F");
  const int32_t c = Personne_Essai("ROUX;Claire;;;", "F");
  Union_Essai(p, b);
  Personne_Essai("MARTIN;Pierre;;;", "H", "1852", p, b);
  Personne_Essai("MARTIN;Luc;;;", "H", "1854", p, c);  // his mother is no spouse
  Personne_Essai("MARTIN;Zoé;;;", "F", "1856", p);      // no mother
  l = Lignes(Bloc_DonneesPersonne(p));
  // From two children on, the heading is message 666; a single child has message 750.
  EXPECT_TRUE(Contient(l, " \t\t" + M(666)));
  // Letters a and b are the unions in their order on the sheet. The yen sign marks a child whose
  // mother is known but shares no union with this person, and the question mark a child with no
  // recorded mother.
  for (const char* ligne : {" \t\ta\tPaul MARTIN (o1850)", " \t\tb\tPierre MARTIN (o1852)",
                            " \t\t¥\tLuc MARTIN (o1854)", " \t\t?\tZoé MARTIN (o1856)"})
    EXPECT_TRUE(Contient(l, ligne)) << ligne << "\n" << Bloc_DonneesPersonne(p);
}

TEST_F(FicheImprimee, SiblingsComeInTheFathersOrderWithTheMothersOtherChildrenByBirthYear) {
  const int32_t pere = Personne_Essai("MARTIN;Jean;;;", "H");
  const int32_t mere = Personne_Essai("DUBOIS;Anne;;;", "F");
  const int32_t seul = Personne_Essai("MARTIN;Seul;;;", "H", "1840", pere, mere);
  // The sections for spouses and children are switched off so that the block is reduced to what
  // this test compares.
  ImprConjoints = ImprEnfants = 0;
  EXPECT_EQ(Bloc_DonneesPersonne(seul).find(M(926)), std::string::npos);  // an only child

  // These persons are created without parents, so that the two lists of children can be written by
  // hand below, in a chosen order.
  const int32_t p = Nouvelle_Personne(), aine = Nouvelle_Personne(), cadet = Nouvelle_Personne(),
                demi = Nouvelle_Personne();
  const struct {
    int32_t n;
    const char* identite;
    const char* annee;
  } enfants[] = {{p, "MARTIN;Paul;;;", "1855"},
                 {aine, "MARTIN;Aîné;;;", "1850"},
                 {cadet, "MARTIN;Cadet;;;", "1862"},
                 {demi, "LEROY;Demi;;;", "1858"}};
  for (const auto& e : enfants) {
    Ecrire_Identite(e.n, e.identite);
    Ecrire_AnneeNaissance(e.n, e.annee);
  }
  Ecrire_Pere(p, pere);
  Ecrire_Mere(p, mere);
  // The stored lists, in the order the sheet takes them.
  Ecrire_EnfantsPersonne(pere, Coder_Long(seul) + Coder_Long(aine) + Coder_Long(p) + Coder_Long(cadet));
  Ecrire_EnfantsPersonne(mere, Coder_Long(seul) + Coder_Long(aine) + Coder_Long(p) + Coder_Long(demi));
  const auto l = Lignes(Bloc_DonneesPersonne(p));
  const auto titre = std::find(l.begin(), l.end(), "\t \t" + M(926));
  ASSERT_NE(titre, l.end()) << Bloc_DonneesPersonne(p);
  EXPECT_EQ(*(titre - 1), "");
  // p is left out of its own siblings. Demi, born in 1858, is inserted between 1850 and 1862,
  // although the mother's list comes second.
  const std::vector<std::string> fratrie(titre + 1, titre + 5);
  EXPECT_EQ(fratrie, (std::vector<std::string>{" \t\t \tSeul MARTIN (o1840)", " \t\t \tAîné MARTIN (o1850)",
                                               " \t\tM\tDemi LEROY (o1858)", " \t\tP\tCadet MARTIN (o1862)"}));
}

// The section stops at 200 children without an error or a notice on the sheet.
TEST_F(FicheImprimee, TheTwoHundredAndFirstChildIsNotPrinted) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  std::string liste;
  for (int k = 1; k <= 201; ++k) {
    const int32_t c = Nouvelle_Personne();
    Ecrire_Identite(c, "E" + std::to_string(k) + ";;;;");
    liste += Coder_Long(c);
  }
  Ecrire_EnfantsPersonne(p, liste);
  const std::string d = Bloc_DonneesPersonne(p);
  // The tab and the LF enclose the name, so only a complete line for child 200 is accepted.
  EXPECT_NE(d.find("\tE200\n"), std::string::npos);
  EXPECT_EQ(d.find("E201"), std::string::npos);
}

TEST_F(FicheImprimee, TheReferenceNumbersComeInBracketsThenInBraces) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  const int32_t q = Personne_Essai("MARTIN;Paul;;;", "H");
  // Indexed by person number, with p as 1 and q as 2. The value points into another table: 1
  // selects AscendantsDeCujus1[1], printed as [12]; a negative value selects a descendant, so -1
  // gives DescendantsDeCujus2[1], printed as {1.2a}. Zero, or a person past the end, gives no
  // number, and q has no line at all.
  NumerosDeCujus1 = {0, 1, 0};
  AscendantsDeCujus1 = {0, 12};
  NumerosDeCujus2 = {0, -1};  // q is past its end
  DescendantsDeCujus2 = {"", "1.2a"};
  const std::string ligne = " \t\t" + Convertir_CodeLibelle("NUMB") + " : [12] {1.2a} ";
  EXPECT_TRUE(Contient(Lignes(Bloc_DonneesPersonne(p)), ligne)) << Bloc_DonneesPersonne(p);
  EXPECT_EQ(Bloc_DonneesPersonne(q).find(Convertir_CodeLibelle("NUMB")), std::string::npos);
}

TEST_F(FicheImprimee, EventsShowWeekdayAndDateUnlessUndatedAndDocumentsTheirType) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  Evenement(1, vb::DayNumber(1901, 1, 1), "BIRT", "au village");
  // The text record is rewritten to add the place, which the helper above does not take.
  Ecrire_TexteEvenement(1, "Lyon" + std::string(1, '\0') + "au village" + std::string(1, '\0') + "BIRT");
  Evenement(2, kJourSansDate, "CENS", "recensement");
  Evenement(3, kJourSansDate, "MARR", "MARTIN/ROUX");
  // An undated event can still be known by its year, kept on the last line of the comment after a
  // CR LF. The sheet then starts the event's line with 1865.
  Ecrire_CommentaireEvenement(3, "\r\n1865");
  // An event without a label of its own: its type alone, then its role.
  Evenement(4, vb::DayNumber(1902, 1, 1), "DEAT", "");
  Maj_EvenementsPersonne(p, 1, "PRIN", "A");
  Maj_EvenementsPersonne(p, 2, "PRIN", "A");
  Maj_EvenementsPersonne(p, 3, "PRIN", "A");
  Maj_EvenementsPersonne(p, 4, "PRIN", "A");
  Document(1, "Acte de naissance", "Acte");
  Document(2, "Photographie", "");
  Maj_DocumentsPersonne(p, 1, "A");
  Maj_DocumentsPersonne(p, 2, "A");
  const auto l = Lignes(Bloc_DonneesPersonne(p));
  // One text serves for the four events because they were added with the same role.
  const std::string role = " (" + Libelle_RoleEvenement(p, 1) + ")";
  EXPECT_TRUE(Contient(l, " \t\t" + M(643)));
  EXPECT_TRUE(Contient(l, " \t\t\tmardi 1er janvier 1901 Lyon : " + Libelle_TypeEvenement(1) + " au village" + role))
      << Bloc_DonneesPersonne(p);
  // Without a day, a year or a place, the line starts directly with the separator before the type.
  EXPECT_TRUE(Contient(l, " \t\t\t : " + Libelle_TypeEvenement(2) + " recensement" + role));
  EXPECT_TRUE(Contient(l, " \t\t\t1865 : " + Libelle_TypeEvenement(3) + " MARTIN/ROUX" + role)) << Bloc_DonneesPersonne(p);
  EXPECT_TRUE(Contient(l, " \t\t\tmercredi 1er janvier 1902 : " + Libelle_TypeEvenement(4) + role)) << Bloc_DonneesPersonne(p);
  EXPECT_TRUE(Contient(l, " \t\t\tActe de naissance (Acte)"));
  EXPECT_TRUE(Contient(l, " \t\t\tPhotographie"));
}

// A keyword line: its date and year when it has them, then its value, one
// blank between the parts whichever are missing.
TEST_F(FicheImprimee, AKeywordLineJoinsItsDateAndValueByOneBlank) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  // Slot 1 of three global tables is borrowed for this test, so its contents are kept and put back
  // at the end. The checks in between are EXPECTs, which do not leave the test early.
  const std::string code = CodesDonneesIndividu[1], libelle = LibellesDonneesIndividu[1],
                    affichage = AffichageDonneesIndividu[1];
  CodesDonneesIndividu[1] = "\\";
  LibellesDonneesIndividu[1] = "OCCU";
  const std::string metier = Convertir_CodeLibelle("OCCU") + " : ";
  struct Cas {
    const char* dates;  // shown or not
    const char* ligne;
    std::string attendu;
  };
  for (const Cas& c : {Cas{"1", "OCCU 12/3 1880 \\Tisserand", metier + "vendredi 12 mars 1880 Tisserand"},
                       Cas{"1", "OCCU \\Tisserand", metier + "Tisserand"},
                       Cas{"0", "OCCU 12/3 1880 \\Tisserand", metier + "Tisserand"},
                       Cas{"1", "OCCU 1880", metier + "1880"}}) {
    // "1" shows the date of the keyword and "0" hides it, leaving the value alone. For 12/3 1880
    // the full line starts with vendredi 12 mars 1880.
    AffichageDonneesIndividu[1] = c.dates;
    const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
    Ecrire_TextePersonne(p, "|MARTIN\r\n" + std::string(c.ligne) + "\r\n");
    EXPECT_TRUE(Contient(Lignes(Bloc_DonneesPersonne(p)), " \t\t" + c.attendu)) << c.ligne << Bloc_DonneesPersonne(p);
  }
  CodesDonneesIndividu[1] = code;
  LibellesDonneesIndividu[1] = libelle;
  AffichageDonneesIndividu[1] = affichage;
}

TEST_F(FicheImprimee, KeywordMarkersAreTakenOutOfTheNotes) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  Ecrire_TextePersonne(p, "|MARTIN\r\nNé à $Saint.Malo, mort à ~Brest.");
  // The notes are cleaned with the table of keyword markers, so the test makes sure that it is
  // filled before reading the block.
  Impression_InitMarques();
  ASSERT_GT(MarqueursMotsClesImpr.size(), 5u);
  const std::string b = Bloc_NotesPersonne(p);
  EXPECT_EQ(b.find('$'), std::string::npos);
  EXPECT_EQ(b.find('~'), std::string::npos);
  // The markers go, but the dot of Saint.Malo stays: notes are free text, and a dot is turned into
  // a blank only where the place itself is printed.
  EXPECT_NE(b.find("Né à Saint.Malo, mort à Brest."), std::string::npos) << b;
  ImprTexte = 0;
  EXPECT_EQ(Bloc_NotesPersonne(p), "");
}

// ---- the printed sheet ----------------------------------------------------------------------

TEST_F(FicheImprimee, TheSheetPrintsTheNameWithItsCaptionsThenTheFramedBlocks) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  Ecrire_TextePersonne(p, "|MARTIN\r\nQuelques notes.");
  Impression_EntetePage("Titre");
  // Removes the header's texts and its title box, so that the first four lines in the log are the
  // first frame of the sheet.
  page_.ClearLog();
  const double y0 = PositionLigne;
  std::string lignes = "Sosa 2#Père#";
  Impression_Personne(p, lignes);
  const auto nom = Trouver("Jean MARTIN");
  ASSERT_TRUE(nom);
  EXPECT_EQ(nom->x, G().xG());
  EXPECT_EQ(nom->y, y0);
  EXPECT_EQ(nom->taille, 10);
  const auto legende = Trouver("Père");
  ASSERT_TRUE(legende);
  // The name and the captions are lines of 200 at 10 points: the name at y0, "Sosa 2" at y0 + 200,
  // "Père" at y0 + 400. The data block therefore starts at y0 + 600.
  EXPECT_EQ(legende->y, y0 + 400);
  // The data block from x 5, indented by its blank and tabs.
  const auto sexe = Trouver(M(661));
  ASSERT_TRUE(sexe);
  // Blocks are printed from x = 5, while their frame stands at xG. The two tabs add 1440 counted
  // from that start.
  EXPECT_EQ(sexe->x, 5 + 1440);
  EXPECT_EQ(sexe->y, y0 + 600);
  EXPECT_EQ(sexe->taille, 8);
  const std::vector<Trait> traits = Traits();
  ASSERT_EQ(traits.size(), 8u);  // two frames
  EXPECT_EQ(traits[0].y1, y0 + 600);
  EXPECT_EQ(traits[3].y1, traits[4].y1);  // the notes frame starts where the data frame ends
  EXPECT_EQ(traits[7].y1, PositionLigne);
  EXPECT_TRUE(Trouver("Quelques notes."));
  EXPECT_EQ(page_.FontSize(), 8);
}

TEST_F(FicheImprimee, ASheetThatDoesNotFitStartsANewPageRepeatingTheTitle) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  Impression_EntetePage("Descendants");
  // Leaves 500 twips. The name and the one empty caption line take 400, and the remaining 100
  // cannot hold a single block line of 160, so the whole sheet has to move.
  PositionLigne = G().yMax() - 500;
  std::string lignes = "#";
  Impression_Personne(p, lignes);
  EXPECT_EQ(Pages(), 2);
  const auto log = page_.Log();
  const auto nouvelle = std::find(log.begin(), log.end(), "newpage");
  ASSERT_NE(nouvelle, log.end());
  std::vector<std::string> apres;
  for (auto it = nouvelle; it != log.end(); ++it) apres.push_back(*it);
  EXPECT_NE(std::find_if(apres.begin(), apres.end(),
                         [](const std::string& l) { return l.find("\"Descendants\"") != std::string::npos; }),
            apres.end());
  // Under the new header the name stands near the top; a value close to yMax would mean that it
  // had stayed on the first page.
  EXPECT_LT(Trouver("Jean MARTIN")->y, 3000);
}

TEST_F(FicheImprimee, NotesThreePagesLongAllComeOut) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  std::string notes;
  // 200 lines of 160 make 32000 twips, more than the 27648 of two fresh pages, so at least three
  // pages are needed.
  for (int k = 1; k <= 200; ++k) notes += "Paragraphe " + std::to_string(k) + "\r\n";
  Ecrire_TextePersonne(p, "|MARTIN\r\n" + notes);
  Impression_EntetePage("Fiche");
  std::string lignes;
  Impression_Personne(p, lignes);
  EXPECT_GE(Pages(), 3);
  // Taller than any page, the sheet starts under the first header: no blank page.
  const auto log = page_.Log();
  const auto nom = std::find_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("\"Jean MARTIN\"") != std::string::npos; });
  // A sheet that fits on no page must not turn the page under a header with nothing below it. The
  // name is therefore expected in the log before the first page turn.
  EXPECT_LT(nom - log.begin(), std::find(log.begin(), log.end(), "newpage") - log.begin());
  int vus = 0;
  for (const Texte& t : Textes())
    if (t.texte == "Paragraphe " + std::to_string(vus + 1)) {
      ++vus;
      EXPECT_LE(t.y + 160, G().yMax());
    }
  EXPECT_EQ(vus, 200);
  for (const Trait& t : Traits()) EXPECT_LE(std::max(t.y1, t.y2), G().yMax());
}

TEST_F(FicheImprimee, AQuickListLineWithTwoCaptionLinesIsOneFramedBox) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H", "1850");
  ListeRapide = 1;
  Impression_EntetePage("Liste");
  page_.ClearLog();
  const double y0 = PositionLigne;
  std::string lignes = "A#B#";
  Impression_Personne(p, lignes);
  const auto a = Trouver("A"), b = Trouver("B");
  ASSERT_TRUE(a && b);
  // Tabs from xG up to the middle of the page (6120), at stops every 720.
  EXPECT_EQ(a->x, G().xG() + 6480);
  EXPECT_EQ(b->x, a->x);
  EXPECT_EQ(a->y, y0);
  EXPECT_EQ(b->y, y0 + 200);
  EXPECT_EQ(a->taille, 10);
  const std::vector<Trait> traits = Traits();
  ASSERT_EQ(traits.size(), 4u);
  // Both lines share one frame of 2 x 200, with no line drawn between them.
  EXPECT_EQ(traits[0].y1, y0);
  EXPECT_EQ(traits[0].y2, y0 + 400);
  EXPECT_EQ(PositionLigne, y0 + 400);

  // An empty caption becomes "#" for the caller too; a name past the middle
  // takes no tab; a caption without "#" is its one caption line.
  std::string vide;
  // The argument is changed in place, which matters to a caller that passes the same string for
  // several persons.
  Impression_Personne(p, vide);
  EXPECT_EQ(vide, "#");
  // With its blank and the surname the name takes 7800 twips at 10 points, beyond the middle at
  // 6120. With no tab between them, the caption is drawn in the same piece as the name.
  const int32_t long_ = Personne_Essai("MARTIN;" + std::string(70, 'x') + ";;;", "H");
  std::string sans = "Sosa 3";
  page_.ClearLog();
  Impression_Personne(long_, sans);
  const std::vector<Texte> t = Textes();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].texte, " " + std::string(70, 'x') + " MARTIN Sosa 3");
}

TEST_F(FicheImprimee, TheEventsAndDocumentsOfAPrintedPersonAreMarked) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  for (int32_t e = 1; e <= 9; ++e) Evenement(e, 0, "CENS");
  // The number of events is lower than the highest event number still in use. The marks must be
  // sized by the highest number, or event 9 would fall outside the string.
  NombreEvenements = 3;  // the others were deleted
  Maj_EvenementsPersonne(p, 9, "PRIN", "A");
  Document(4, "Acte", "");
  Maj_DocumentsPersonne(p, 4, "A");
  FichesEvenements = FichesDocuments = 1;
  Preparer_Impression("Titre");
  EXPECT_EQ(TitreImpression, "Titre");
  // One character for each number from 0 to 9, so that the event number is the index.
  ASSERT_EQ(MarquesEvenementsImpr.size(), 10u);
  Impression_EntetePage(TitreImpression);
  std::string lignes;
  Impression_Personne(p, lignes);
  EXPECT_EQ(MarquesEvenementsImpr[9], '1');
  // The first mark found is the one at 9, which shows that none of the lower numbers was marked by
  // mistake.
  EXPECT_EQ(MarquesEvenementsImpr.find('1'), 9u);
  EXPECT_EQ(MarquesDocumentsImpr[4], '1');

  // With the option off the marks are kept as they were.
  FichesEvenements = 0;
  Impression_InitMarques();
  EXPECT_EQ(MarquesEvenementsImpr[9], '1');
  FichesEvenements = 1;
  Impression_InitMarques();
  EXPECT_EQ(MarquesEvenementsImpr.find('1'), std::string::npos);
}

// ---- on a PDF printer -------------------------------------------------------------------------

TEST_F(FicheImprimee, APrintedSheetReadsBackFromThePdfWithItsAccents) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t pere = Personne_Essai("MARTIN;Jean-Baptiste;;;", "H", "1838");
  const int32_t mere = Personne_Essai("LEFEBVRE;Marie;;;", "F", "1842");
  Union_Essai(pere, mere, "1865");
  const int32_t p = Personne_Essai("MARTIN;Émile;;5/3;", "H", "1871", pere, mere);
  Ecrire_TextePersonne(p, "|MARTIN $Saint-Étienne\r\nMobilisé en août 1914.");

  // The job runs on the PDF printer, so the text has gone through its real fonts and encoding; the
  // recorder could not show a lost accent.
  const std::string texte = Texte_Pdf([&] {
    Impression_EntetePage("Fiche de famille");
    std::string lignes = "#";
    Impression_Personne(p, lignes);
  });
  for (const char* attendu : {"Émile MARTIN", "Naissance : dimanche 5 mars 1871 Saint-Étienne",
                              "Père : Jean-Baptiste MARTIN", "Mobilisé en août 1914.", "05/03/2001",
                              "Fiche de famille", "Telvora 2001"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
}

// ---- the printed event sheet ----------------------------------------------------------------

TEST_F(FicheImprimee, TheDateLineOfAnEventAndItsQuickListLineFollowTheDateAndThePlace) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t jour = vb::DayNumber(2001, 3, 5);
  struct Cas {
    int32_t jour;
    std::string lieu, bloc, finLigneRapide, commentaire;
  };
  // The cases cross a known or unknown day with a place or none. The year is taken from the
  // comment when it ends a last line that follows a CR LF: "Acte perdu", CR LF, "vers 1865" gives
  // 1865, while "Acte de 1865" on a single line gives nothing.
  const Cas cas[] = {
      {jour, "Lyon", "\t\tlundi 5 mars 2001 Lyon\n", "5/3/2001 Lyon", ""},
      {jour, "", "\t\tlundi 5 mars 2001\n", "5/3/2001 ", ""},
      {kJourSansDate, "Lyon", "\t\tLyon\n", "Lyon", ""},
      {kJourSansDate, "", "\t\t\n", "", ""},
      // Known by its year only, as the GEDCOM import keeps it.
      {kJourSansDate, "Lyon", "\t\t1865 Lyon\n", "1865 Lyon", "\r\n1865"},
      {kJourSansDate, "", "\t\t1865\n", "1865 ", "Acte perdu\r\nvers 1865"},
      {kJourSansDate, "Lyon", "\t\tLyon\n", "Lyon", "Acte de 1865"},
  };
  for (const Cas& c : cas) {
    // The same event is rewritten for each case, its comment included, so that nothing of the case
    // before remains.
    EvenementLieu(1, c.jour, "BIRT", "au village", c.lieu);
    Ecrire_CommentaireEvenement(1, c.commentaire);
    EXPECT_EQ(Bloc_DetailEvenement(1), c.bloc) << c.lieu;

    // The quick-list form is on only for this one printing; it goes back to 0 just after, before
    // the checks can leave the test.
    ListeRapide = 1;
    Impression_EntetePage("Événements");
    page_.ClearLog();
    const double y0 = PositionLigne;
    Impression_Evenement(1);
    ListeRapide = 0;
    const std::vector<Texte> t = Textes();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].texte, Libelle_TypeEvenement(1) + " au village");
    EXPECT_EQ(t[0].x, G().xG() + 720);
    EXPECT_EQ(t[0].taille, 10);
    // With neither date nor place there is nothing after the tabs, so the recorder logs no second
    // text.
    if (c.finLigneRapide.empty()) {
      EXPECT_EQ(t.size(), 1u);
    } else {
      ASSERT_EQ(t.size(), 2u);
      EXPECT_EQ(t[1].texte, c.finLigneRapide);
      // From the first tab stop past the middle of the page.
      EXPECT_EQ(t[1].x, G().xG() + 6480);
    }
    const std::vector<Trait> traits = Traits();
    ASSERT_EQ(traits.size(), 4u);
    EXPECT_EQ(traits[0].y1, y0);
    // Whatever it holds, the quick entry is one line of 10 points, 200 twips, with its own frame.
    EXPECT_EQ(PositionLigne, y0 + 200);
  }
}

TEST_F(FicheImprimee, AnEventWithoutParticipantsOrDocumentsIsItsTitleAndAOneLineFramedBlock) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  EvenementLieu(1, vb::DayNumber(2001, 3, 5), "BIRT", "au village", "Lyon");
  Impression_EntetePage("Événements");
  page_.ClearLog();
  const double y0 = PositionLigne;
  Impression_Evenement(1);
  const std::vector<Texte> t = Textes();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].texte, Libelle_TypeEvenement(1) + " au village");
  EXPECT_EQ(t[0].x, G().xG());
  EXPECT_EQ(t[0].y, y0);
  EXPECT_EQ(t[0].taille, 10);
  EXPECT_EQ(t[1].texte, "lundi 5 mars 2001 Lyon");
  EXPECT_EQ(t[1].x, 5 + 1440);
  // The block follows the title line directly, 200 lower, and is printed at 8 points. Its frame
  // covers two lines of 160, because the LF that ends the block counts as a line.
  EXPECT_EQ(t[1].y, y0 + 200);
  EXPECT_EQ(t[1].taille, 8);
  // One frame, none for the empty comment.
  const std::vector<Trait> traits = Traits();
  ASSERT_EQ(traits.size(), 4u);
  EXPECT_EQ(traits[0].y1, y0 + 200);
  EXPECT_EQ(traits[0].x1, G().xG());
  EXPECT_EQ(traits[1].x1, G().xD());
  EXPECT_EQ(traits[3].y1, PositionLigne);
  EXPECT_EQ(page_.FontSize(), 8);
}

TEST_F(FicheImprimee, ParticipantsComeWithTheirRolesAndDocumentsWithTheirTypes) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t jean = Personne_Essai("MARTIN;Jean;;;", "H", "1850");
  const int32_t paul = Personne_Essai("MARTIN;Paul;;;", "H", "1852");
  EvenementLieu(1, vb::DayNumber(2001, 3, 5), "BIRT", "au village", "");
  Evenement(2, 0, "CENS");
  // Puts event 2 first in Jean's list, so event 1 is his second. The role has to be found by the
  // place of the event in his list and not taken from the first entry.
  Maj_EvenementsPersonne(jean, 2, "WITN", "A");  // another event first in his list
  Participer(1, jean);
  Participer(1, paul, "");  // his own list lacks the event
  Document(1, "Acte de naissance", "Acte");
  Document(2, "Photographie", "");
  Maj_DocumentsEvenement(1, 1, "A");
  Maj_DocumentsEvenement(1, 2, "A");
  const std::vector<std::string> attendu = {"\t\tlundi 5 mars 2001",
                                            "",
                                            "\t\t" + M(849),
                                            "\t\t\t" + Libelle_RoleEvenement(jean, 2) + " : " + Nom_DatesVie(jean),
                                            "\t\t\t : " + Nom_DatesVie(paul),
                                            "",
                                            "\t\t" + M(645),
                                            "\t\t\tActe de naissance (Acte)",
                                            "\t\t\tPhotographie",
                                            ""};
  EXPECT_EQ(Lignes(Bloc_DetailEvenement(1)), attendu);
  // Guards the comparison above: if both roles had the same label, a wrong index would go
  // unnoticed.
  EXPECT_NE(Libelle_RoleEvenement(jean, 2), Libelle_RoleEvenement(jean, 1));
}

TEST_F(FicheImprimee, TheTwoHundredAndFirstParticipantAndDocumentAreNotPrintedAndTheRestRunsOverPages) {
  Evenement(1, 0, "CENS", "recensement");
  std::string liens, documents;
  for (int k = 1; k <= 201; ++k) {
    const int32_t p = Nouvelle_Personne();
    Ecrire_Identite(p, "P" + std::to_string(k) + ";;;;");
    liens += Coder_Long(p);
    Document(k, "D" + std::to_string(k), "");
    documents += Coder_Long(k);
  }
  // The lists are written whole, already packed. The persons' own lists are not filled, so no role
  // is found and each participant's text starts with the separator.
  Ecrire_LiensEvenement(1, liens);
  Ecrire_DocumentsEvenement(1, documents);
  Impression_EntetePage("Recensements");
  Impression_Evenement(1);
  std::vector<std::string> vus;
  for (const Texte& t : Textes()) {
    // Participants are recognised by the separator and the letter P, documents by the D of their
    // title; headings and page labels are passed over.
    if (t.texte.rfind(" : P", 0) == 0 || t.texte[0] == 'D') vus.push_back(t.texte);
    EXPECT_LE(t.y + 160, G().yMax()) << t.texte;
  }
  ASSERT_EQ(vus.size(), 400u);
  // On a fresh base the persons are numbered from 1, so person 200 is the last one within the
  // limit, and the documents follow at once.
  EXPECT_EQ(vus[199], " : " + Nom_DatesVie(200));
  EXPECT_EQ(vus[200], "D1");
  EXPECT_EQ(vus[399], "D200");
  // The block comes out in framed parts over the pages, none past yMax.
  EXPECT_GE(Pages(), 3);
  for (const Trait& t : Traits()) EXPECT_LE(std::max(t.y1, t.y2), G().yMax());
}

TEST_F(FicheImprimee, TheCommentIsPlainTextWrappedTwoTabsInAndFramedUnderTheBlock) {
  // The wrapping measures text in the font in force, so the size must be set before the block is
  // asked for.
  page_.SetFontSize(8);  // 119 characters fit: W - TW("\t\t") - W/10 = 9576
  const std::string mot(50, 'm');
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Baptis\\'e9 \\b le\\b0  jour m\\'eame.\\par}";
  struct Cas {
    std::string commentaire;
    std::vector<std::string> lignes;
  };
  // A plain comment has a blank and a CR added to its last line. Two words of 50 with their blank
  // make 101 characters and fit in 119; a third would make 152, so it goes to the next line. In
  // the RTF case the codes for accents and bold disappear and the final \par leaves a last
  // paragraph holding one blank.
  const Cas cas[] = {
      {"", {""}},
      {"court", {"\t\tcourt \r", ""}},
      {"un\r\n" + mot + " " + mot + " " + mot + "\r\ndeux",
       {"\t\tun\r", "\t\t" + mot + " " + mot + " ", "\t\t" + mot + "\r", "\t\tdeux \r", ""}},
      // The closing \par ends a paragraph of its own.
      {rtf, {"\t\tBaptisé le jour même.\r", "\t\t \r", ""}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Lignes(Bloc_Commentaire(c.commentaire)), c.lignes) << c.commentaire;
  EXPECT_EQ(Bloc_Commentaire(""), "");

  Evenement(1, 0, "CENS", "recensement");
  Ecrire_CommentaireEvenement(1, "Recensé avec ses deux fils.");
  Impression_EntetePage("Recensements");
  page_.ClearLog();
  Impression_Evenement(1);
  // The text is looked up with the blank that the conversion adds at its end, because Trouver
  // compares the whole piece.
  const auto commentaire = Trouver("Recensé avec ses deux fils. ");
  ASSERT_TRUE(commentaire);
  EXPECT_EQ(commentaire->x, 5 + 1440);
  EXPECT_EQ(commentaire->taille, 8);
  const std::vector<Trait> traits = Traits();
  ASSERT_EQ(traits.size(), 8u);
  EXPECT_EQ(traits[3].y1, traits[4].y1);  // the comment's frame starts where the block's ends
  EXPECT_EQ(traits[4].y1, commentaire->y);
  EXPECT_EQ(traits[7].y1, PositionLigne);
}

TEST_F(FicheImprimee, ADamagedCommentIsReportedAndTheSheetPrintedWithoutIt) {
  Evenement(12, 0, "CENS", "recensement");
  // Read before the header is replaced, so that the new header still points at the event's own
  // place, label and type, and only the comment is damaged.
  const int32_t texte = Lire_PositionTexteEvenement(12);
  // A run of 33000 letters with nothing after it to end it. Both the event and the document below
  // are made to point at it as their comment.
  const int32_t sansFin = Ajouter_Base(std::string(33000, 'x'));
  Ecrire_EnteteEvenement(12, Construire_EnteteEvenement(0, sansFin, 0, 0, texte));
  Document(7, "Acte", "");
  Ecrire_Document(7, Construire_FicheDocument(sansFin, "Acte", "acte.jpg", ""));
  Impression_EntetePage("Fiches");
  page_.ClearLog();
  testing_support::ScriptedMessages messages;
  // The expected message is registered before the call that shows it. The number in it is that of
  // the record being printed.
  messages.ExpectMsgBox("Incident sur l'événement  12 - Réorganisez votre base");
  Impression_Evenement(12);
  // Four lines are the frame of the detail block alone: printing goes on after the message and
  // leaves the comment's frame out.
  EXPECT_EQ(Traits().size(), 4u);
  page_.ClearLog();
  messages.ExpectMsgBox("Incident sur le document  7 - Réorganisez votre base");
  Impression_Document(7);
  EXPECT_EQ(Traits().size(), 4u);
  for (const Texte& t : Textes()) EXPECT_EQ(t.texte.find("xxx"), std::string::npos);
}

TEST_F(FicheImprimee, AnEventSheetThatDoesNotFitStartsANewPageRepeatingTheTitle) {
  Evenement(1, 0, "CENS", "recensement");
  Ecrire_CommentaireEvenement(1, "Une ligne.\r\nUne autre.");
  // The title, a two-line block and a three-line comment: 200 + 320 + 480.
  for (const double place : {999.0, 1000.0}) {
    page_.ClearLog();
    Impression_EntetePage("Recensements");
    PositionLigne = G().yMax() - place;
    // Taken before the sheet is printed, so that the difference counts only the page turns the
    // sheet causes.
    const int avant = Pages();
    Impression_Evenement(1);
    EXPECT_EQ(Pages() - avant, place < 1000 ? 1 : 0) << place;
  }
  page_.ClearLog();
  Impression_EntetePage("Recensements");
  PositionLigne = G().yMax() - 999;
  Impression_Evenement(1);
  const auto log = page_.Log();
  const auto nouvelle = std::find(log.begin(), log.end(), "newpage");
  ASSERT_NE(nouvelle, log.end());
  const auto titre = std::find_if(
      nouvelle, log.end(), [](const std::string& l) { return l.find("\"Recensements\"") != std::string::npos; });
  const auto fiche = std::find_if(
      nouvelle, log.end(), [](const std::string& l) { return l.find(" recensement\"") != std::string::npos; });
  EXPECT_NE(fiche, log.end());
  // Both are searched for after the page turn: the new page must carry the repeated title before
  // the sheet begins.
  EXPECT_LT(titre, fiche);
}

TEST_F(FicheImprimee, ACommentLongerThanAPageComesOutWholeInFramedParts) {
  Evenement(1, 0, "CENS", "recensement");
  std::string commentaire;
  for (int k = 1; k <= 150; ++k) commentaire += "Paragraphe " + std::to_string(k) + "\r\n";
  Ecrire_CommentaireEvenement(1, commentaire);
  Impression_EntetePage("Recensements");
  Impression_Evenement(1);
  int vus = 0;
  for (const Texte& t : Textes())
    if (t.texte == "Paragraphe " + std::to_string(vus + 1) + (vus + 1 == 150 ? " " : "")) {
      ++vus;
      EXPECT_LE(t.y + 160, G().yMax());
    }
  EXPECT_EQ(vus, 150);
  // The title and the detail block end at 2008, which leaves room for 83 lines on the first page
  // and the rest on the second. A page more would mean room wasted between the parts.
  EXPECT_EQ(Pages(), 2);
  for (const Trait& t : Traits()) EXPECT_LE(std::max(t.y1, t.y2), G().yMax());
}

// ---- the printed document sheet -------------------------------------------------------------

TEST_F(FicheImprimee, ADocumentSheetFramesOnlyTheBlocksItHas) {
  struct Cas {
    std::string type, fichier, commentaire, titre;
    size_t traits;
  };
  // The last column counts frame lines, four for each block printed. The separator stays in the
  // title when the type is empty, and neither a missing file nor a missing comment leaves an empty
  // frame.
  const Cas cas[] = {
      {"Acte", "", "", "Acte de mariage - Acte", 0},
      {"", "acte.jpg", "", "Acte de mariage - ", 4},
      {"Acte", "", "Signé des deux témoins.", "Acte de mariage - Acte", 4},
      {"Acte", "https://exemple.fr/acte", "Signé des deux témoins.", "Acte de mariage - Acte", 8},
  };
  for (const Cas& c : cas) {
    DocumentComplet(1, "Acte de mariage", c.type, c.fichier, c.commentaire);
    Impression_EntetePage("Documents");
    page_.ClearLog();
    const double y0 = PositionLigne;
    Impression_Document(1);
    const std::vector<Texte> t = Textes();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].texte, c.titre);
    EXPECT_EQ(t[0].x, G().xG());
    EXPECT_EQ(t[0].y, y0);
    EXPECT_EQ(t[0].taille, 10);
    EXPECT_EQ(Traits().size(), c.traits) << c.fichier << c.commentaire;
    if (!c.fichier.empty()) {
      ASSERT_GE(t.size(), 2u);
      EXPECT_EQ(t[1].texte, c.fichier);
      EXPECT_EQ(t[1].x, 5 + 1440);
      EXPECT_EQ(t[1].taille, 8);
    }
    if (!c.commentaire.empty()) {
      EXPECT_EQ(t.back().texte, c.commentaire + " ");
    }
    // Each block is one line and its LF: 320 twips at 8 points.
    EXPECT_EQ(PositionLigne, y0 + 200 + 320 * static_cast<double>(c.traits / 4));
  }
}

TEST_F(FicheImprimee, AQuickListDocumentLineFillsToTheMiddleUnlessItsTitleIsWider) {
  const std::string long_(70, 'T');
  struct Cas {
    std::string titre, type;
    std::vector<std::string> textes;
  };
  // 70 letters and " - Acte" take 7700 twips, past the middle at 6120, so no tab separates them
  // and the file name is joined to the type in one piece. The comment given below appears in none
  // of the cases.
  const Cas cas[] = {
      {"Acte", "Acte", {"Acte - Acte", "acte.jpg"}},
      {"Photographie", "", {"Photographie - ", "acte.jpg"}},
      {long_, "Acte", {long_ + " - Acteacte.jpg"}},
  };
  ListeRapide = 1;
  for (const Cas& c : cas) {
    DocumentComplet(1, c.titre, c.type, "acte.jpg", "Commentaire.");
    Impression_EntetePage("Documents");
    page_.ClearLog();
    Impression_Document(1);
    std::vector<std::string> textes;
    for (const Texte& t : Textes()) textes.push_back(t.texte);
    EXPECT_EQ(textes, c.textes);
    if (c.textes.size() == 2) {
      EXPECT_EQ(Trouver("acte.jpg")->x, G().xG() + 6480);
    }
    EXPECT_EQ(Traits().size(), 4u);
  }
}

// ---- the marked records at the end of a job -------------------------------------------------

TEST_F(FicheImprimee, AMarkedEventComesOutOnceAtItsPlaceInDateOrderWhateverTheMarkingOrder) {
  // Events 1 to 4 by date: 2 (1850), 1 (1900), 3 (1950), 4 (2000).
  const std::pair<int32_t, int> dates[] = {{1, 1900}, {2, 1850}, {3, 1950}, {4, 2000}};
  for (const auto& [e, annee] : dates) Evenement(e, vb::DayNumber(annee, 1, 1), "CENS", "e" + std::to_string(e));
  const int32_t ordre[] = {2, 1, 3, 4};
  // Position i of the date order holds the event ordre[i - 1]. The order is written by hand here
  // and has to agree with the dates above.
  for (int32_t i = 1; i <= 4; ++i) Placer_TriEvenements(i, ordre[i - 1]);
  FichesEvenements = 1;
  // Called once the option is on and the four events exist, so that the marks start blank and
  // cover their numbers.
  Impression_InitMarques();
  // The persons are printed in an order that marks 3 first and 1 three
  // times; 4 is not marked.
  const int32_t d = Personne_Essai("DURAND;Luc;;;", "H");
  Participer(3, d);
  Participer(2, d);
  for (const char* identite : {"MARTIN;Jean;;;", "MARTIN;Paul;;;", "MARTIN;Pierre;;;"})
    Participer(1, Personne_Essai(identite));
  Impression_EntetePage("Famille");
  for (int32_t p = 1; p <= 4; ++p) {
    std::string lignes = "#";
    Impression_Personne(p, lignes);
  }
  page_.ClearLog();
  Imprimer_EvenementsMarques();
  std::vector<std::string> titres;
  // Title lines are the 10-point texts and the blocks are at 8, so the size is enough to keep the
  // titles.
  for (const Texte& t : Textes())
    if (t.taille == 10) titres.push_back(t.texte);
  const std::string type = Libelle_TypeEvenement(1);
  EXPECT_EQ(titres, (std::vector<std::string>{type + " e2", type + " e1", type + " e3"}));
  EXPECT_TRUE(MarquesEvenementsImpr.empty());
}

TEST_F(FicheImprimee, MarkedDocumentsComeOutInTitleOrderAndAfterTheEvents) {
  const char* titres[] = {"Zouave", "Acte", "Moulin"};
  for (int32_t d = 1; d <= 3; ++d) Document(d, titres[d - 1], "");
  // Document 2 (Acte), then 3 (Moulin), then 1 (Zouave). The marks are set in another order below,
  // with document 1 marked twice, to show that neither order nor repetition counts.
  const int32_t ordre[] = {2, 3, 1};
  for (int32_t i = 1; i <= 3; ++i) Placer_TriDocuments(i, ordre[i - 1]);
  Evenement(1, kJourSansDate, "CENS", "recensement");
  Placer_TriEvenements(1, 1);
  FichesEvenements = FichesDocuments = 1;
  ListeRapide = 1;
  Impression_InitMarques();
  for (int32_t d : {1, 3, 2, 1}) Marquer_Impression(MarquesDocumentsImpr, d);
  Marquer_Impression(MarquesEvenementsImpr, 1);
  Impression_EntetePage("Famille");
  page_.ClearLog();
  Imprimer_FichesMarquees();
  std::vector<std::string> vus;
  for (const Texte& t : Textes()) vus.push_back(t.texte);
  // In quick-list form a document gives two pieces, its title and its file name. The undated event
  // without a place gives one.
  EXPECT_EQ(vus, (std::vector<std::string>{Libelle_TypeEvenement(1) + " recensement", "Acte - ", "fichier.txt",
                                           "Moulin - ", "fichier.txt", "Zouave - ", "fichier.txt"}));
  EXPECT_TRUE(MarquesEvenementsImpr.empty());
  EXPECT_TRUE(MarquesDocumentsImpr.empty());
}

TEST_F(FicheImprimee, WithNothingMarkedNothingIsPrintedAndTheMarksAreReleased) {
  Evenement(1, 0, "CENS", "recensement");
  Placer_TriEvenements(1, 1);
  Document(1, "Acte", "");
  Placer_TriDocuments(1, 1);
  struct Cas {
    int16_t evenements, documents;
  };
  for (const Cas c : {Cas{1, 1}, Cas{1, 0}, Cas{0, 1}}) {
    FichesEvenements = c.evenements;
    FichesDocuments = c.documents;
    Impression_InitMarques();
    page_.ClearLog();
    Imprimer_FichesMarquees();
    // No page is turned and no heading printed when there is nothing to list, so the log stays
    // completely empty.
    EXPECT_TRUE(page_.Log().empty());
    if (c.evenements == 1) {
      EXPECT_TRUE(MarquesEvenementsImpr.empty());
    }
    if (c.documents == 1) {
      EXPECT_TRUE(MarquesDocumentsImpr.empty());
    }
  }
  // An option that is off leaves its marks to the job that set them.
  FichesEvenements = 1;
  Impression_InitMarques();
  Marquer_Impression(MarquesEvenementsImpr, 1);
  FichesEvenements = 0;
  Imprimer_FichesMarquees();
  // Index 0 is a blank and event 1 is still marked: the string was neither printed from nor
  // released.
  EXPECT_EQ(MarquesEvenementsImpr, " 1");
}

TEST_F(FicheImprimee, AnEventWithAnRtfCommentReadsBackFromThePdfAsPlainText) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  EvenementLieu(1, vb::DayNumber(1871, 3, 5), "BIRT", "de Émile", "Saint-Étienne");
  Ecrire_CommentaireEvenement(
      1, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Baptisé à l'\\'e9glise Notre-Dame le même jour.\\par}");
  const std::string texte = Texte_Pdf([] {
    Impression_EntetePage("Événements");
    Impression_Evenement(1);
  });
  for (const std::string attendu :
       {"dimanche 5 mars 1871 Saint-Étienne", "Baptisé à l'église Notre-Dame le même jour.", "Événements"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  // Looks for a trace of the markup: if the comment had been printed as stored, the PDF would hold
  // its opening code.
  EXPECT_EQ(texte.find("rtf"), std::string::npos) << texte;
}

// ---- the printed event list -----------------------------------------------------------------

class ListeEvenementsImprimee : public FicheImprimee {
 protected:
  void SetUp() override {
    FicheImprimee::SetUp();
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
    // Events 1 and 2, Paul (linked to both) and Anne (to 2), a document on each.
    Evenement(1, vb::DayNumber(1901, 1, 1), "CENS", "e1");
    Evenement(2, vb::DayNumber(1906, 1, 1), "CENS", "e2");
    paul_ = Personne_Essai("MARTIN;Paul;;;", "H");
    anne_ = Personne_Essai("DUBOIS;Anne;;;", "F");
    Participer(1, paul_);
    Participer(2, anne_);
    Participer(2, paul_);
    // The person order: Anne before Paul.
    Placer_TriPersonnes(1, anne_);
    Placer_TriPersonnes(2, paul_);
    Document(1, "Recensement 1901", "");
    Document(2, "Recensement 1906", "");
    Placer_TriDocuments(1, 1);
    Placer_TriDocuments(2, 2);
    Maj_DocumentsEvenement(1, 1, "A");
    Maj_DocumentsEvenement(2, 2, "A");
    // Set after the base fixture has turned both options off. With them on, a list goes on to the
    // linked persons and then to the documents.
    FichesEvenements = FichesDocuments = 1;
    DemandeArret = false;
  }
  void TearDown() override {
    // The pump and the clock are lambdas that refer to local variables of a test. They have to be
    // removed here, since those variables are gone once the test body ends.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    DemandeArret = false;
    FicheImprimee::TearDown();
  }
  static std::string Liste(std::initializer_list<int32_t> evenements) {
    std::string l;
    for (int32_t e : evenements) l += Coder_Long(e);
    return l;
  }
  // What was printed after the first page header, in order: the event
  // titles, the names and the document titles.
  std::vector<std::string> Imprime() const {
    std::vector<std::string> vus;
    const std::string type = Libelle_TypeEvenement(1);
    for (const Texte& t : Textes()) {
      for (const std::string& attendu :
           {type + " e1", type + " e2", std::string("Paul MARTIN"), std::string("Anne DUBOIS"),
            std::string("Recensement 1901 - "), std::string("Recensement 1906 - ")})
        if (t.texte == attendu || t.texte == " " + Nom_DatesVie(paul_) || t.texte == " " + Nom_DatesVie(anne_)) {
          vus.push_back(t.texte);
          // Stops at the first match, otherwise a quick-list name, which fits whatever the
          // expected text is, would be added several times.
          break;
        }
    }
    return vus;
  }
  // Exactly one end of document is required, so a job ended twice fails as well as one never
  // ended.
  bool Termine() const { return std::count(page_.Log().begin(), page_.Log().end(), "enddoc") == 1; }

  int32_t paul_ = 0, anne_ = 0;
};

TEST_F(ListeEvenementsImprimee, EventsComeInListOrderThenEachLinkedPersonOnceInPersonOrderThenTheDocuments) {
  // Event 2 is given twice and is printed twice, since the list is followed as it stands. Its
  // participants and its document are only marked, so they come out once.
  Impression_ListeEvenements(Liste({2, 1, 2}), "Arial");
  const std::string type = Libelle_TypeEvenement(1);
  EXPECT_EQ(Imprime(), (std::vector<std::string>{type + " e2", type + " e1", type + " e2", "Anne DUBOIS", "Paul MARTIN",
                                                 "Recensement 1901 - ", "Recensement 1906 - "}));
  // The job's header, its font, and the job ended here.
  const auto titre = Trouver(M(643));
  ASSERT_TRUE(titre);
  EXPECT_EQ(titre->taille, 12);
  EXPECT_EQ(PoliceImpression, "Arial");
  // Person 0 does not exist and stays blank; Paul is 1 and Anne 2. The marks remain readable after
  // the job.
  EXPECT_EQ(MarquesPersonnes, " 11");
  EXPECT_TRUE(Termine());
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(ListeEvenementsImprimee, InQuickListModeThePersonsAndDocumentsAreQuickListLinesToo) {
  ListeRapide = 1;
  Impression_ListeEvenements(Liste({1}), "Arial");
  const std::vector<std::string> vus = Imprime();
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_EQ(vus[1], " " + Nom_DatesVie(paul_));
  // The document's line starts one tab in, at 10 points.
  const auto document = Trouver("Recensement 1901 - ");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->x, G().xG() + 720);
  EXPECT_EQ(document->taille, 10);
}

TEST_F(ListeEvenementsImprimee, WithoutTheParticipantsOnlyTheDocumentsFollowAndTheCallerEndsTheJob) {
  FichesEvenements = 0;
  Impression_ListeEvenements(Liste({1}), "Arial");
  EXPECT_EQ(Imprime(), (std::vector<std::string>{Libelle_TypeEvenement(1) + " e1", "Recensement 1901 - "}));
  // The document is left open for the caller, who may still add to it, while the execution frame
  // is already closed.
  EXPECT_FALSE(Termine());
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(ListeEvenementsImprimee, AStopDuringTheListEndsTheJobWithNothingOfThePersonsOrDocuments) {
  int64_t horloge = 0;
  // Each reading is 100 later than the one before, so time passes for the job without any real
  // waiting.
  vb::Jobs().SetClock([&] { return horloge += 100; });
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The request comes at the second turn of the pump, after event 2 has been printed. The sheet
    // in progress is completed, and the third entry of the list is not started.
    if (++tours == 2) DemandeArret = true;
  });
  Impression_ListeEvenements(Liste({1, 2, 1}), "Arial");
  const std::string type = Libelle_TypeEvenement(1);
  EXPECT_EQ(Imprime(), (std::vector<std::string>{type + " e1", type + " e2"}));
  EXPECT_TRUE(Termine());
  EXPECT_FALSE(vb::Jobs().Visible());

  // A stop among the persons' sheets: no document follows.
  page_.ClearLog();
  tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The third turn falls after Anne's sheet, the first of the persons. The test does not clear
    // DemandeArret between the two runs, so the result also shows that the stop of one job does
    // not carry over to the next.
    if (++tours == 3) DemandeArret = true;
  });
  Impression_ListeEvenements(Liste({2, 1}), "Arial");
  EXPECT_EQ(Imprime(), (std::vector<std::string>{type + " e2", type + " e1", "Anne DUBOIS"}));
  EXPECT_TRUE(Termine());
}

TEST_F(ListeEvenementsImprimee, AnEmptyListPrintsAPageWithItsHeaderOnly) {
  // Even with nothing to print the header is drawn, and who ends the job still depends on the
  // option alone.
  for (const int16_t participants : {1, 0}) {
    page_.ClearLog();
    FichesEvenements = participants;
    Impression_ListeEvenements("", "Arial");
    EXPECT_TRUE(Imprime().empty());
    EXPECT_TRUE(Trouver(M(643)));
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Termine(), participants == 1);
  }
}

// ---- the couple sheet ------------------------------------------------------------------

class FicheCouple : public FicheImprimee {
 protected:
  void SetUp() override {
    FicheImprimee::SetUp();
    mari_ = Personne_Essai("MARTIN;Jean;;;", "H", "1850");
    femme_ = Personne_Essai("DUBOIS;Anne;;;", "F", "1855");
    m_ = Union_Essai(mari_, femme_, "1875");
  }
  // The lines of the couple block that follow the line `titre`, up to the
  // next empty line or heading.
  static std::vector<std::string> Section(const std::string& bloc, const std::string& titre) {
    const std::vector<std::string> l = Lignes(bloc);
    std::vector<std::string> s;
    auto it = std::find(l.begin(), l.end(), titre);
    if (it == l.end()) return {"<absent>"};
    for (++it; it != l.end() && !it->empty() && it->rfind(" \t\t", 0) == 0 && it->find(" : ") == std::string::npos;
         ++it)
      s.push_back(*it);
    return s;
  }
  int32_t mari_ = 0, femme_ = 0, m_ = 0;
};

TEST_F(FicheCouple, TheCaptionMakesTitleLinesOnTheSheetAndPartsFromTheMiddleInTheQuickEntry) {
  Impression_EntetePage("Couples");
  struct Cas {
    int16_t rapide;
    std::string legende;
    std::vector<std::string> textes;  // the 10-point texts after the header, in order
    double hauteur;                   // of the title, or of the quick entry
  };
  const std::string nomMari = " " + Nom_DatesVie(mari_), nomFemme = " " + Nom_DatesVie(femme_);
  // On the sheet a caption line is a blank, two tabs and its text, hence the separate " " pieces,
  // and each line adds 200 to the height. In the quick entry A stands beside the wife and B below
  // her, while C, with no "#" after it, is dropped.
  for (const Cas& c : {
           // The default caption: one line holding a blank and two tabs.
           Cas{0, "#", {"Jean MARTIN - Anne DUBOIS", " "}, 400},
           Cas{0, "Sosa 2", {"Jean MARTIN - Anne DUBOIS", " ", "Sosa 2"}, 400},
           Cas{0, "A#B#", {"Jean MARTIN - Anne DUBOIS", " ", "A", " ", "B"}, 600},
           // Nothing after the tabs; no "#": no caption and one more line.
           Cas{1, "#", {nomMari, nomFemme}, 400},
           Cas{1, "Sosa 2", {nomMari, nomFemme}, 600},
           Cas{1, "A#B#C", {nomMari, nomFemme, "A", "B"}, 600},
       }) {
    page_.ClearLog();
    ListeRapide = c.rapide;
    PositionLigne = 3000;
    // A copy, because the function may change the string it is given and the case is still needed
    // for the messages.
    std::string legende = c.legende;
    Impression_Couple(m_, legende);
    std::vector<std::string> vus;
    for (const Texte& t : Textes())
      if (t.taille == 10) vus.push_back(t.texte);
    EXPECT_EQ(vus, c.textes) << c.legende;
    if (c.rapide == 1) {
      EXPECT_EQ(PositionLigne, 3000 + c.hauteur) << c.legende;
      EXPECT_EQ(Traits().size(), 4u);
    } else {
      // The block starts below the title.
      EXPECT_EQ(Trouver(" ")->y, 3200);
      EXPECT_EQ(Traits()[0].y1, 3000 + c.hauteur) << c.legende;
    }
  }
}

TEST_F(FicheCouple, OtherUnionsAreListedOnlyForASpouseWithMoreThanOne) {
  const int32_t rose = Personne_Essai("LEROY;Rose;;;", "F", "1860");
  const int32_t lise = Personne_Essai("PETIT;Lise;;;", "F");
  // The sheet's own union with Anne must not be repeated among the others. Rose has both years and
  // shows a range; Lise has only an end year, and her empty brackets stand for unknown life years.
  Union_Essai(mari_, rose, "1880", "1890");
  Union_Essai(mari_, lise, "", "1895");
  const std::string d = Bloc_Couple(m_);
  const std::vector<std::string> l = Lignes(d);
  // Two other unions: the plural heading.
  EXPECT_EQ(std::count(l.begin(), l.end(), " \t\t" + M(579) + " : "), 1) << d;
  EXPECT_EQ(Section(d, " \t\t" + M(579) + " : "),
            (std::vector<std::string>{" \t\t\tRose LEROY (1860) - 1880-1890", " \t\t\tLise PETIT ()" + M(606) + "1895"}));
  ImprConjoints = 0;
  EXPECT_EQ(Bloc_Couple(m_).find(M(579)), std::string::npos);
}

TEST_F(FicheCouple, SiblingsAreMarkedByTheirParentsAndAnOnlyChildHasNone) {
  const int32_t pere = Personne_Essai("MARTIN;Louis;;;", "H"), mere = Personne_Essai("ROY;Marie;;;", "F");
  const int32_t autre = Personne_Essai("DURAND;Paul;;;", "H"), autreMere = Personne_Essai("VIAL;Eve;;;", "F");
  Ecrire_Pere(mari_, pere);
  Ecrire_Mere(mari_, mere);
  const int32_t plein = Personne_Essai("MARTIN;Pierre;;;", "H", "1852", pere, mere);
  const int32_t demiP = Personne_Essai("MARTIN;Demi;;;", "H", "1860", pere, autreMere);
  const int32_t demiM = Personne_Essai("DURAND;Sœur;;;", "F", "1845", autre, mere);
  Ecrire_EnfantsPersonne(pere, Coder_Long(mari_) + Coder_Long(plein) + Coder_Long(demiP));
  // The half-sister of 1845 comes first in this list and has to come first on the sheet too, ahead
  // of the father's children, because the three are merged by birth year.
  Ecrire_EnfantsPersonne(mere, Coder_Long(demiM) + Coder_Long(mari_) + Coder_Long(plein));
  // The wife's parents have no other child.
  const int32_t pf = Personne_Essai("DUBOIS;Marc;;;", "H");
  Ecrire_Pere(femme_, pf);
  // The wife becomes her father's only child, which must not produce a second heading.
  Maj_EnfantsPersonne(pf, femme_, "A");
  ImprParents = 0;
  const std::string d = Bloc_Couple(m_);
  const std::vector<std::string> l = Lignes(d);
  EXPECT_EQ(std::count(l.begin(), l.end(), "\t \t" + M(926)), 1) << d;
  EXPECT_EQ(Section(d, "\t \t" + M(926)),
            (std::vector<std::string>{" \t\tM\tSœur DURAND (1845)", " \t\t \tPierre MARTIN (1852)",
                                      " \t\tP\tDemi MARTIN (1860)"}));
}

TEST_F(FicheCouple, ChildrenOfTheCoupleThenTheHusbandsAndTheWifesByBirthYear) {
  const int32_t autre = Personne_Essai("VIAL;Eve;;;", "F");
  const int32_t commun = Personne_Essai("MARTIN;Luc;;;", "H", "1876", mari_, femme_);
  const int32_t duMari = Personne_Essai("MARTIN;Léon;;;", "H", "1880", mari_, autre);
  const int32_t deLaFemme = Personne_Essai("DUBOIS;Inès;;;", "F", "1874", 0, femme_);
  const std::string titre = " \t\t" + M(666);
  // A blank marks a child of both, P one of the husband alone and M one of the wife alone. Inès
  // has no recorded father, so she differs from the couple, whose husband is known.
  EXPECT_EQ(Section(Bloc_Couple(m_), titre),
            (std::vector<std::string>{" \t\tM\tInès DUBOIS (1874)", " \t\t \tLuc MARTIN (1876)",
                                      " \t\tP\tLéon MARTIN (1880)"}));
  // Without a husband, the wife's child of no recorded father is the
  // couple's; her child by Jean is "M".
  const int32_t seule = Union_Essai(0, femme_);
  EXPECT_EQ(Section(Bloc_Couple(seule), titre),
            (std::vector<std::string>{" \t\t \tInès DUBOIS (1874)", " \t\tM\tLuc MARTIN (1876)"}));
  (void)commun;
  (void)duMari;
  (void)deLaFemme;
  // Without the item, no section.
  ImprEnfants = 0;
  EXPECT_EQ(Bloc_Couple(m_).find(M(666)), std::string::npos);
}

TEST_F(FicheCouple, NumbersFromBothReferencesAndAUnionWithOnlyAStartYear) {
  // The table ends at the husband's number, so the wife is past its end and has no number line,
  // which the count of 1 below confirms.
  NumerosDeCujus1.assign(static_cast<size_t>(mari_) + 1, 0);
  NumerosDeCujus1[static_cast<size_t>(mari_)] = 1;
  AscendantsDeCujus1 = {0, 12};
  // Both references use a positive value here, so both numbers come from the ancestors: 12 in
  // brackets for the first and 3 in braces for the second.
  NumerosDeCujus2 = NumerosDeCujus1;
  AscendantsDeCujus2 = {0, 3};
  const std::vector<std::string> l = Lignes(Bloc_Couple(m_));
  EXPECT_TRUE(Contient(l, " \t\t" + Convertir_CodeLibelle("NUMB") + " : [12] {3} "));
  EXPECT_EQ(std::count_if(l.begin(), l.end(),
                          [](const std::string& x) { return x.find(Convertir_CodeLibelle("NUMB")) != std::string::npos; }),
            1);
  // The union has a start year only: the line shows it.
  EXPECT_TRUE(Contient(l, " \t\t" + M(642) + " : 1875")) << Bloc_Couple(m_);
  // TearDown does not empty this table, so it is done here.
  AscendantsDeCujus2.clear();
}

TEST_F(FicheCouple, TheHusbandsNotesAloneComeUnderOneHeadingWithoutMarkersAndWrapped) {
  std::string long_;
  for (int k = 0; k < 40; ++k) long_ += "mot" + std::to_string(k) + " ";
  Ecrire_TextePersonne(mari_, "|MARTIN\r\nN\xE9 \xE0 $Saint.Malo. " + long_);
  const std::string b = Bloc_NotesCouple(m_);
  const std::vector<std::string> l = Lignes(b);
  ASSERT_GT(l.size(), 3u) << b;
  EXPECT_EQ(l[0], " \t\t" + M(850) + "\r");
  EXPECT_EQ(b.find(M(851)), std::string::npos);
  EXPECT_EQ(b.find(M(918)), std::string::npos);
  EXPECT_EQ(b.find('$'), std::string::npos);
  // The paragraph is cut between words, each line within the notes width.
  const double w = G().W - page_.TextWidth(" \t\t") - G().W / 10;
  for (size_t i = 1; i + 1 < l.size(); ++i) {
    // The three characters of the indent are removed before measuring, since the limit already
    // allows for them.
    EXPECT_LE(page_.TextWidth(l[i].substr(3)), w) << l[i];
    // Lines end with the blank at which they were cut, or with CR at the end of the paragraph. A
    // word broken after "mo" would end its line in o.
    EXPECT_NE(l[i].back(), 'o') << l[i];
  }
  ImprTexte = 0;
  EXPECT_EQ(Bloc_NotesCouple(m_), "");
}

TEST_F(FicheCouple, ASheetThatReachesTheBottomExactlyStaysAndOneTwipMoreTurnsThePage) {
  Impression_EntetePage("Couples");
  page_.SetFontSize(8);
  // The title (names and the caption's empty line) and the block.
  const double h = 400 + page_.TextHeight(Bloc_Couple(m_));
  for (const double plus : {0.0, 1.0}) {
    page_.ClearLog();
    page_.SetFontSize(8);
    // With plus at 0 the sheet ends on yMax and stays; one twip lower it passes the limit and
    // moves to a new page.
    PositionLigne = G().yMax() - h + plus;
    std::string legende = "#";
    Impression_Couple(m_, legende);
    EXPECT_EQ(Pages(), plus == 0 ? 1 : 2) << plus;
  }
}

TEST_F(FicheCouple, TwoHundredChildrenComeOutWholeOverSeveralPages) {
  std::string liste;
  for (int k = 1; k <= 200; ++k) {
    const int32_t c = Personne_Essai("E" + std::to_string(k) + ";;;;", "H", "", mari_, femme_);
    liste += Coder_Long(c);
  }
  // The same list is written for both parents, so the children belong to the couple and their
  // order is fixed. Their number is exactly 200.
  Ecrire_EnfantsPersonne(mari_, liste);
  Ecrire_EnfantsPersonne(femme_, liste);
  Impression_EntetePage("Couples");
  std::string legende = "#";
  Impression_Couple(m_, legende);
  EXPECT_GT(Pages(), 2);
  EXPECT_TRUE(Trouver("E1 ()"));
  EXPECT_TRUE(Trouver("E200 ()"));
  for (const Texte& t : Textes()) EXPECT_LE(t.y, G().yMax()) << t.texte;
}

TEST_F(FicheCouple, BothSpousesEventsAreMarkedAndAMissingSpouseIsAQuestionMark) {
  FichesEvenements = 1;
  Evenement(1, vb::DayNumber(1875, 6, 12), "MARR", "noces");
  Evenement(2, vb::DayNumber(1850, 1, 1), "BIRT", "");
  Participer(2, mari_);
  Participer(1, femme_);
  Impression_InitMarques();
  Impression_EntetePage("Couples");
  std::string legende = "#";
  Impression_Couple(m_, legende);
  // Index 0 is skipped. Event 2 is the husband's and event 1 the wife's, so both marks show that
  // both spouses were gone through.
  EXPECT_EQ(MarquesEvenementsImpr.substr(1, 2), "11");
  page_.ClearLog();
  // A spouse number of 0 means that the husband is missing.
  const int32_t seule = Union_Essai(0, femme_);
  Impression_Couple(seule, legende);
  EXPECT_TRUE(Trouver("? - Anne DUBOIS"));
  // No block for nobody: a single birth line, the wife's.
  const std::string d = Bloc_Couple(seule);
  // The first and the last occurrence of the birth label are the same, so it is there once. An
  // absent spouse treated as a person would add a second one.
  EXPECT_EQ(d.find(M(754)), d.rfind(M(754)));
}

TEST_F(FicheCouple, ACoupleSheetReadsBackFromThePdfWithBothNamesTheUnionLineAndTheAccents) {
  Ecrire_Identite(femme_, "DUBOIS;Hélène;;;");
  // The text gives the day, the month and the place, and the year 1875 comes from the union
  // created in SetUp. The PDF has to show them joined on one line.
  Ecrire_TexteMariage(m_, "12 JUN @Besançon\r\n");
  const std::string texte = Texte_Pdf([&] {
    Impression_EntetePage("Couples");
    std::string legende = "#";
    Impression_Couple(m_, legende);
  });
  EXPECT_NE(texte.find("Jean MARTIN - Hélène DUBOIS"), std::string::npos) << texte;
  EXPECT_NE(texte.find(M(642) + " :"), std::string::npos) << texte;
  EXPECT_NE(texte.find("1875 Besançon"), std::string::npos) << texte;
}

}  // namespace
