/*
 * Builds small families in the base, runs an HTML report driver on them, then reads the written
 * page back as text and compares it with what the family should give. The drivers take much of
 * their input from globals such as PersonneRapport, FichesConjoints, ModeSite and MarqueDonnee, so
 * a test sets these before the call and the fixture puts several of them back afterwards. Sheets
 * are recognised by their anchors, which give the persons in page order, and the subtitle lines
 * are read between an anchor and the next table. Whole reports open and close their own page,
 * while the list drivers are run inside a page the test has opened.
 */
#include "reports/html_rtf/htm_rapports.h"

#include <gtest/gtest.h>

#include <set>

#include "base/display_names.h"
#include "base/index.h"
#include "base/orders.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/strings.h"
#include "reports/html_rtf/html_test_support.h"
#include "testing/html_checks.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

const std::string kNul(1, '\0');

// Fixture that fixes the report globals around each test and offers helpers in two groups: those
// that write linked records into the base, and those that take a finished page apart.
class HtmlRapports : public html_test::HtmlTest {
 protected:
  // FichesConjoints starts at 1, so a test that expects only the listed persons has to set it to 0
  // itself. CheminSortie is the file that Page() reads.
  void SetUp() override {
    HtmlTest::SetUp();
    Implexe = 1;
    FichesConjoints = 1;
    DemandeArret = false;
    CheminSortie = dossier.File("rapport.htm");
  }
  // A test may leave a clock that refers to one of its own local variables, so the pump and the
  // clock are removed before End() touches the jobs. DemandeArret is cleared too, or a stop asked
  // for in one test would carry over into the next.
  void TearDown() override {
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    PersonneRapport = 0;
    FichesConjoints = 0;
    Implexe = 0;
    DemandeArret = false;
    MarqueDonnee.clear();
    HtmlTest::TearDown();
  }

  // A person (identity "SURNAME;First;;;"), its sex and parents; the
  // parents list it as their child.
  static int32_t Personne(const std::string& identite, const std::string& sexe, int32_t pere = 0, int32_t mere = 0) {
    // Kinship is stored on both sides: the child names its parents and each parent lists the
    // child. A parent of 0 means unknown, and no list is updated for it. The parents must exist
    // before the child is created this way.
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, sexe);
    Ecrire_Pere(n, pere);
    Ecrire_Mere(n, mere);
    if (pere != 0) Maj_EnfantsPersonne(pere, n, "A");
    if (mere != 0) Maj_EnfantsPersonne(mere, n, "A");
    return n;
  }
  // Either spouse may be 0; the union is then listed only under the one who is known. Tests use
  // this to check that a missing spouse produces neither a sheet nor a link.
  static int32_t Union(int32_t epoux, int32_t epouse) {
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    if (epoux != 0) Maj_UnionsPersonne(epoux, m, "A");
    if (epouse != 0) Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // Packs the numbers one after another with no separator. The kinship test also uses it for
  // levels, entry positions and group sizes, not just for record numbers.
  static std::string Liste(std::initializer_list<int32_t> numeros) {
    std::string l;
    for (int32_t n : numeros) l += Coder_Long(n);
    return l;
  }
  // Expected text goes through the page's own conversion, so accented letters in messages compare
  // equal to what the driver wrote.
  static std::string H(const std::string& texte) { return Cnvt_HtmlPage(texte); }
  static std::string Sous_Titre(const std::string& ligne) { return "<H4 ALIGN=CENTER>" + ligne + "</H4>"; }
  // The report page; the persons with a sheet in it, in page order.
  std::string Page() const { return Lire(CheminSortie); }
  static std::vector<int32_t> Fiches(const std::string& page) {
    // The searched text is 10 characters long, so p + 10 is the first digit, and stoi stops at the
    // closing quote: an anchor named i12 gives 12. Repeated anchors are kept, which lets tests
    // detect a person who has two sheets.
    std::vector<int32_t> fiches;
    for (size_t p = page.find("<A NAME=\"i"); p != std::string::npos; p = page.find("<A NAME=\"i", p + 1))
      fiches.push_back(std::stoi(page.substr(p + 10, 12)));
    return fiches;
  }
  // The subtitle lines of person n's sheet (those between its anchor and
  // the next table; n 0: of a site page). A single-NUL subtitle gives one
  // empty line.
  static std::vector<std::string> Lignes_SousTitre(const std::string& page, int32_t n, int occurrence = 1) {
    // Starting from npos makes p + 1 wrap round to 0, so the first search begins at the top of the
    // page. With n 0 the loop is skipped and the reading starts at the top of the file.
    size_t p = n == 0 ? 0 : std::string::npos;
    for (int k = 0; n != 0 && k < occurrence; ++k) p = page.find("<A NAME=\"i" + std::to_string(n) + "\">", p + 1);
    // A person without an anchor gives an empty list, which differs from a sheet whose subtitle is
    // one empty line.
    std::vector<std::string> lignes;
    if (p == std::string::npos) return lignes;
    // If no table follows, fin is npos and fin - p is still larger than the text left, so substr
    // takes everything to the end.
    const size_t fin = page.find("<TABLE", p);
    for (const std::string& l : vb::Split(page.substr(p, fin - p), "\r\n"))
      if (l.starts_with("<H4 ALIGN=CENTER>")) lignes.push_back(l);
    return lignes;
  }
};

// ---- ancestors and descendants ----

TEST_F(HtmlRapports, AnAncestorRootWithoutParentsGivesOneSheetWithGenerationAndSosa) {
  // The root is generation 1 and has Sosa number 1, and both appear in the one subtitle line.
  PersonneRapport = Personne("SEUL;Jean;;;", "H");
  HTM_Ascendants(0, 10);
  const std::string page = Page();
  EXPECT_EQ(Fiches(page), std::vector<int32_t>{PersonneRapport});
  EXPECT_EQ(Lignes_SousTitre(page, PersonneRapport),
            std::vector<std::string>{Sous_Titre(H(Lire_Message(760) + " 1 - " + Lire_Message(759) + " 1"))});
  EXPECT_NE(page.find("<TITLE>" + H(Remplacer_Param1(Lire_Message(575), "Jean SEUL"))), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("</HTML>\r\n"));
  EXPECT_FALSE(Htm88().IsOpen());
  EXPECT_FALSE(vb::Jobs().Visible());
  // No report person: nothing written.
  vb::Kill(CheminSortie);
  // The first page has just been deleted, so a file found after this call could only come from
  // this call.
  PersonneRapport = 0;
  HTM_Ascendants(0, 10);
  EXPECT_FALSE(vb::FileExists(CheminSortie));
}

// Jean (the root), his father Louis, Louis's wife Anne (Jean's mother) and
// his second wife Berthe.
class Ascendance : public HtmlRapports {
 protected:
  // The parents come first because creating Jean updates their lists of children. Louis has two
  // unions, but only Anne is Jean's mother, which is the difference the tests rely on.
  void SetUp() override {
    HtmlRapports::SetUp();
    louis = Personne("MARTIN;Louis;;;", "H");
    anne = Personne("DURAND;Anne;;;", "F");
    berthe = Personne("BLANC;Berthe;;;", "F");
    Union(louis, anne);
    Union(louis, berthe);
    jean = Personne("MARTIN;Jean;;;", "H", louis, anne);
    PersonneRapport = jean;
  }
  int32_t louis = 0, anne = 0, berthe = 0, jean = 0;
};

// Anne is an ancestor with an entry of her own, so a sheet for her as Louis's spouse would be a
// duplicate. Berthe is reached only through her marriage, so she must follow Louis as his spouse.
// Both output modes are run because they write links differently.
TEST_F(Ascendance, TheChildsMotherGetsNoSpouseSheetASecondWifeOneLinkedBack) {
  for (const int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // The mode has to be set before the output is prepared, and the preparation is repeated for
    // each mode.
    ModeSite = mode;
    ASSERT_EQ(Preparer_SortieHtml(dossier.File("rapport.htm")), PreparationHtml::Prete);
    HTM_Ascendants(1, 5);
    // A site gives each person a separate file, so Berthe's subtitle is read from her own file and
    // without looking for an anchor. Links likewise name a file there, instead of an anchor in the
    // same page.
    const std::string page = Lire(mode == 0 ? dossier.File("rapport.htm") : Site("i" + std::to_string(berthe) + ".htm"));
    const std::string lien = mode == 0 ? "<A HREF=\"#i" + std::to_string(louis) + "\">"
                                       : "<A HREF=\"i" + std::to_string(louis) + ".htm\" TARGET=\"M\">";
    EXPECT_EQ(Lignes_SousTitre(page, mode == 0 ? berthe : 0),
              std::vector<std::string>{Sous_Titre("&eacute;pouse de " + lien + "Louis MARTIN</A>")});
    if (mode == 0) {
      // Jean, Louis and Berthe after him, then Anne once, for her own entry.
      EXPECT_EQ(Fiches(page), (std::vector<int32_t>{jean, louis, berthe, anne}));
    } else {
      const std::vector<std::string> fichiers = testing_support::FilesUnder(Dossier_Site());
      for (int32_t p : {jean, louis, anne, berthe}) {
        EXPECT_TRUE(vb::FileExists(Site("i" + std::to_string(p) + ".htm"))) << p;
      }
      EXPECT_EQ(testing_support::Liens_Casses(fichiers, fichiers), std::vector<std::string>{});
      for (const std::string& f : fichiers) {
        if (f.ends_with(".htm")) {
          EXPECT_EQ(testing_support::Fautes_Tidy(f), std::vector<std::string>{}) << f;
        }
      }
    }
  }
}

TEST_F(HtmlRapports, ABigReportSiteSplitsItsIndexAndEveryLinkNamesAWrittenFile) {
  // Nine generations of ancestors, each couple married: over 500 index
  // entries, several index parts.
  std::vector<int32_t> generation = {Personne("RACINE;Jean;;;", "H")};
  PersonneRapport = generation[0];
  // Each pass doubles the generation: 1 root, then 2, 4 and so on up to 256 in the ninth, which
  // makes 511 persons in all.
  for (int g = 2; g <= 9; ++g) {
    std::vector<int32_t> parents;
    for (int32_t enfant : generation) {
      const int32_t pere = Personne("PERE" + std::to_string(g) + ";Louis;;;", "H");
      const int32_t mere = Personne("MERE" + std::to_string(g) + ";Anne;;;", "F");
      // The children exist before their parents here, so the links are written by hand, on both
      // sides as Personne does.
      Ecrire_Pere(enfant, pere);
      Ecrire_Mere(enfant, mere);
      Maj_EnfantsPersonne(pere, enfant, "A");
      Maj_EnfantsPersonne(mere, enfant, "A");
      Union(pere, mere);
      parents.insert(parents.end(), {pere, mere});
    }
    generation = parents;
  }
  ModeSite = 1;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  HTM_Ascendants(1, 9);
  // This is what proves the index was split; without a second part the later checks would say
  // nothing about the links between parts.
  ASSERT_TRUE(vb::FileExists(Site("index_1.htm")));
  const std::vector<std::string> fichiers = testing_support::FilesUnder(Dossier_Site());
  EXPECT_EQ(testing_support::Liens_Casses(fichiers, fichiers), std::vector<std::string>{});
  // Each index part leads to the next; the home page shows the first part
  // and the root's page.
  for (const char* nom : {"index.htm", "index_1.htm", "homepage.htm"})
    EXPECT_EQ(testing_support::Fautes_Tidy(Site(nom)), std::vector<std::string>{}) << nom;
  EXPECT_NE(Lire(Site("index.htm")).find("index_1.htm"), std::string::npos);
  const std::string accueil = Lire(Site("homepage.htm"));
  EXPECT_NE(accueil.find("index.htm"), std::string::npos);
  EXPECT_NE(accueil.find("i" + std::to_string(PersonneRapport) + ".htm"), std::string::npos);
}

TEST_F(HtmlRapports, ASearchStoppedAtItsLimitStillGivesTheWifeOfEachFatherHerSheet) {
  // Fifteen generations of married ancestors: 32,767 persons, more than the
  // search lists, which can stop between a father and the mother of the
  // child he was reached through.
  PersonneRapport = Personne("RACINE;Jean;;;", "H");
  const auto couples = Ascendance_Mariee(PersonneRapport, 15);
  testing_support::ScriptedMessages messages;
  // The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
  // follows, and the next letter, e, is one. Joined together they would form a single escape too
  // large for a char.
  messages.ExpectMsgBox("Recherche limit\xE9" "e - Plus de 32.000 Ascendants");
  HTM_Ascendants(1, 15);
  const std::string page = Page();
  const std::vector<int32_t> fiches = Fiches(page);
  const std::set<int32_t> avecFiche(fiches.begin(), fiches.end());
  // Nobody has two sheets; a father's wife has hers at her own entry or,
  // when the search stopped before her, as his spouse.
  EXPECT_EQ(avecFiche.size(), fiches.size());
  std::vector<int32_t> sansFiche;
  // Only fathers who have a sheet count: a couple that lies wholly beyond the limit is rightly
  // absent.
  for (const auto& [pere, mere] : couples)
    if (avecFiche.contains(pere) && !avecFiche.contains(mere)) sansFiche.push_back(mere);
  EXPECT_EQ(sansFiche, std::vector<int32_t>{});
  // Every link of the page leads to a sheet of it.
  std::vector<int32_t> liensCasses;
  // Here the searched text is 11 characters long, one more than for an anchor because of the #, so
  // the number starts at p + 11.
  for (size_t p = page.find("<A HREF=\"#i"); p != std::string::npos; p = page.find("<A HREF=\"#i", p + 1)) {
    const int32_t n = std::stoi(page.substr(p + 11, 12));
    if (!avecFiche.contains(n)) liensCasses.push_back(n);
  }
  EXPECT_EQ(liensCasses, std::vector<int32_t>{});
}

// Anne does get a spouse sheet here, since she is not a descendant of Louis and has no other
// entry. The root's subtitle carries a generation but no Sosa number, and Jean's leads back to his
// father.
TEST_F(Ascendance, TheDescendantReportSkipsNoSpouse) {
  PersonneRapport = louis;
  HTM_Descendants(0, 5);
  const std::string page = Page();
  EXPECT_EQ(Fiches(page), (std::vector<int32_t>{louis, anne, berthe, jean}));
  EXPECT_EQ(Lignes_SousTitre(page, louis), std::vector<std::string>{Sous_Titre(H(Lire_Message(760) + " 1"))});
  const std::vector<std::string> fils = Lignes_SousTitre(page, jean);
  ASSERT_EQ(fils.size(), 1u);
  EXPECT_NE(fils[0].find("<A HREF=\"#i" + std::to_string(louis) + "\">"), std::string::npos) << fils[0];
}

TEST_F(Ascendance, AStopWhileWritingLeavesThePageWithoutFootAndEveryFileClosed) {
  for (const int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ModeSite = mode;
    ASSERT_EQ(Preparer_SortieHtml(dossier.File("rapport.htm")), PreparationHtml::Prete);
    // Each reading moves this clock on by 100, so the job sees time pass without any real waiting.
    int64_t horloge = 0;
    vb::Jobs().SetClock([&] { return horloge += 100; });
    // The cancel button pressed once the page is open.
    vb::Jobs().SetEventPump([] {
      // Waiting for the page to be open makes the stop fall during the writing. Jean is then
      // already on the page while Louis is not yet, neither as a sheet nor as a link.
      if (Htm88().IsOpen()) DemandeArret = true;
    });
    HTM_Ascendants(1, 5);
    const std::string page = Lire(mode == 0 ? dossier.File("rapport.htm") : Site("index.htm"));
    EXPECT_EQ(page.find("</HTML>"), std::string::npos);
    EXPECT_NE(page.find(std::to_string(jean)), std::string::npos);
    EXPECT_EQ(page.find("i" + std::to_string(louis)), std::string::npos);
    // A stop must release the files of the site as well as the page itself.
    for (FichierHtml* f : {&Htm86(), &Htm87(), &Htm88(), &Htm89()}) EXPECT_FALSE(f->IsOpen());
    EXPECT_FALSE(vb::Jobs().Visible());
    if (mode == 1) {
      EXPECT_FALSE(vb::FileExists(Site("homepage.htm")));
    }
  }
}

TEST_F(Ascendance, AnUnwritablePageEndsTheReportWithItsName) {
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("« " + CheminSortie + " »");
  // A folder bearing the page's name makes it impossible to open that name as a file.
  vb::MkDir(CheminSortie);
  HTM_Ascendants(0, 5);
  EXPECT_FALSE(Htm88().IsOpen());
  EXPECT_FALSE(vb::Jobs().Visible());
}

// ---- family and individual sheets ----

TEST_F(HtmlRapports, AFamilySheetOfALonePersonHasOneSheetAndNoSubtitleLine) {
  // The one empty subtitle line expected below is a heading without text, not a missing heading.
  const int32_t p = Personne("SEUL;Jean;;;", "H");
  HTM_Famille(p);
  const std::string page = Page();
  EXPECT_EQ(Fiches(page), std::vector<int32_t>{p});
  EXPECT_EQ(Lignes_SousTitre(page, p), std::vector<std::string>{Sous_Titre("")});
  EXPECT_NE(page.find("<TITLE>Famille de Jean SEUL"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</HTML>\r\n"));
}

// Checks the order of the sheets and the caption of each relation. Children are numbered in order
// and their spouses follow directly, captioned by the child they married. Camille's sex is neither
// H nor F, so the caption stops at the number.
TEST_F(HtmlRapports, AFamilySheetInItsOrderWithItsSubtitles) {
  const int32_t pere = Personne("MARTIN;Louis;;;", "H");
  const int32_t mere = Personne("DURAND;Anne;;;", "F");
  const int32_t autre = Personne("BLANC;Berthe;;;", "F");  // the father's second wife
  Union(pere, mere);
  Union(pere, autre);
  const int32_t p = Personne("MARTIN;Marie;;;", "F", pere, mere);
  const int32_t mari = Personne("ROUX;Paul;;;", "H");
  Union(mari, p);
  Union(0, p);  // a union without husband
  const int32_t fils = Personne("ROUX;Luc;;;", "H", mari, p);
  const int32_t fille = Personne("ROUX;Lise;;;", "F", mari, p);
  const int32_t enfant = Personne("ROUX;Camille;;;", "I", mari, p);
  const int32_t bru = Personne("NOIR;Eve;;;", "F");
  const int32_t gendre = Personne("VERT;Marc;;;", "H");
  Union(fils, bru);
  Union(gendre, fille);
  // HtmlRapports::TearDown does not reset ImprConjoints, so it is put back right after the report.
  ImprConjoints = 1;
  HTM_Famille(p);
  ImprConjoints = 0;
  const std::string page = Page();
  EXPECT_EQ(Fiches(page), (std::vector<int32_t>{p, pere, mere, mari, fils, bru, fille, gendre, enfant}));
  const std::vector<std::pair<int32_t, std::string>> cas = {
      {pere, "P&egrave;re"},
      {mere, "M&egrave;re"},
      {mari, "Conjoint"},
      {fils, "Enfant 1 - Fils"},
      {bru, "&eacute;pouse de Luc ROUX"},
      {fille, "Enfant 2 - Fille"},
      {gendre, "&eacute;poux de Lise ROUX"},
      {enfant, "Enfant 3"},
  };
  for (const auto& [n, ligne] : cas)
    EXPECT_EQ(Lignes_SousTitre(page, n), std::vector<std::string>{Sous_Titre(ligne)}) << n;
  // The father's other wife is marked (linked from his sheet) but has none.
  EXPECT_NE(page.find("<A HREF=\"#i" + std::to_string(autre) + "\">"), std::string::npos);
  // The union without husband must leave no anchor or link to person 0.
  EXPECT_EQ(page.find("i0"), std::string::npos);
}

// The second union has no wife and must add no sheet. Each pass writes the same file again, so the
// page read belongs to the current value of FichesConjoints.
TEST_F(HtmlRapports, AnIndividualSheetThenItsSpousesWhenAsked) {
  const int32_t p = Personne("MARTIN;Louis;;;", "H");
  const int32_t a = Personne("DURAND;Anne;;;", "F");
  Union(p, a);
  Union(p, 0);
  for (const int16_t conjoints : {0, 1}) {
    FichesConjoints = conjoints;
    HTM_FicheIndividuelle(p);
    const std::string page = Page();
    const std::vector<int32_t> fiches = conjoints ? std::vector<int32_t>{p, a} : std::vector<int32_t>{p};
    EXPECT_EQ(Fiches(page), fiches);
    EXPECT_NE(page.find("<TITLE>Fiche individuelle de Louis MARTIN"), std::string::npos);
    if (conjoints) {
      EXPECT_EQ(Lignes_SousTitre(page, a), std::vector<std::string>{Sous_Titre("Conjointe")});
    }
  }
}

// ---- kinship ----

TEST_F(HtmlRapports, AKinshipBoxLinkedToTwoBoxesNamesBoth) {
  // With two groups, the first must hold level 2 and the second level 1. The order 1, 2, 4, 3 in
  // groups of 2 puts entries 1 and 2 in the first, where both fit, and entries 4 and 3 in the
  // second, where entry 4 is dropped for its level 2. The links of entry 3 are the positions 1 and
  // 2 in the list, not record numbers.
  const int32_t pere = Personne("MARTIN;Louis;;;", "H");
  const int32_t mere = Personne("DURAND;Anne;;;", "F");
  const int32_t fils = Personne("MARTIN;Jean;;;", "H", pere, mere);
  const int32_t autre = Personne("BLANC;Paul;;;", "H");
  Union(pere, mere);
  // Entries 1 and 2 at level 2, entry 3 at level 1 linked to both, entry 4
  // at level 2 in the second group: off its row, not written.
  HTM_Parente(Liste({pere, mere, fils, autre}), Liste({0, 0, 1, 0}), Liste({0, 0, 2, 0}), Liste({2, 2, 1, 2}),
              Liste({1, 2, 4, 3}), Liste({2, 2}));
  const std::string page = Page();
  // Each parent appears twice, once for the entry and once as the spouse of the other, because
  // FichesConjoints is 1. So the mother's first sheet is the one that follows Louis, and the
  // father's second is the one that follows Anne.
  EXPECT_EQ(Fiches(page), (std::vector<int32_t>{pere, mere, mere, pere, fils}));
  EXPECT_EQ(Lignes_SousTitre(page, fils), std::vector<std::string>{Sous_Titre("fils de Louis MARTIN et d'Anne DURAND")});
  // Each parent's own sheet has no subtitle line; the other's spouse sheet
  // follows it.
  EXPECT_EQ(Lignes_SousTitre(page, pere), std::vector<std::string>{Sous_Titre("")});
  EXPECT_EQ(Lignes_SousTitre(page, mere), std::vector<std::string>{Sous_Titre("&eacute;pouse de Louis MARTIN")});
  EXPECT_EQ(Lignes_SousTitre(page, pere, 2), std::vector<std::string>{Sous_Titre("&eacute;poux d'Anne DURAND")});
  EXPECT_NE(page.find("<TITLE>Liens de parent&eacute;"), std::string::npos);
}

// ---- lists into a caller's page ----

class ListeHtml : public HtmlRapports {
 protected:
  // The lines `ecrire` writes into an open page, without head or foot.
  template <typename F>
  std::string Ecrit(F ecrire) {
    // Plays the part of the caller, who owns the page: it opens the file before the driver runs
    // and closes it before the text is read back.
    Htm88().Open(CheminSortie);
    ecrire();
    Htm88().Close();
    return Page();
  }
};

// Only neighbours are merged, so a person who returns after someone else gets a second sheet. An
// empty list writes no sheet.
TEST_F(ListeHtml, EqualNeighboursGiveOneSheetAndApartTwo) {
  FichesConjoints = 0;
  const int32_t a = Personne("MARTIN;Jean;;;", "H");
  const int32_t b = Personne("DURAND;Anne;;;", "F");
  const std::vector<std::pair<std::string, std::vector<int32_t>>> cas = {
      {Liste({a, a, b}), {a, b}},
      {Liste({a, b, a}), {a, b, a}},
      {Liste({}), {}},
  };
  for (const auto& [liste, fiches] : cas) {
    // A stage of the output's job, whose frame it leaves up.
    const vb::Job sortie{std::string()};
    const std::string page = Ecrit([&] { HTM_ListeRecherche(liste, "Nom", "MARTIN"); });
    EXPECT_EQ(Fiches(page), fiches);
    EXPECT_EQ(TitreRapport, "Nom MARTIN");
    // The frame still shows because the job opened above is alive until the end of the pass.
    EXPECT_TRUE(vb::Jobs().Visible());
  }
}

TEST_F(ListeHtml, TheSubtitleShowsTheMatchingData) {
  FichesConjoints = 0;
  const int32_t p = Personne("MARTIN;Jean;;;", "H");
  // Three lines contain %PARIS and the expected subtitle is taken from the last. The mark is gone,
  // the full stop has become a space, and & and < are written as entities.
  Ecrire_TextePersonne(p, "|Martin\r\nRESI %PARIS rue.Haute\r\nautre\r\nRESI %PARIS.quai\r\nRESI %PARIS.port & <gare>");
  // HOTEL has to match a word written with a circumflex, as an RTF escape and in mixed case. The
  // subtitle then shows the note's own spelling, without its formatting codes.
  const int32_t q = Personne("MARTIN;Paul;;;", "H");
  // A rich-text note: found by its folded plain text.
  Ecrire_TextePersonne(q, "|Martin\r\n{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Vu \\b %H\\'f4tel\\b0  de ville\\par }");
  struct Cas {
    int32_t personne;
    std::string marque, valeur;
    std::vector<std::string> lignes;
  };
  for (const Cas& c : std::vector<Cas>{
           {p, "%", "PARIS", {Sous_Titre("PARIS port &amp; &lt;gare&gt;")}},
           {q, "%", "HOTEL", {Sous_Titre("Vu H&ocirc;tel de ville")}},
           {p, "", "", {Sous_Titre("")}},
       }) {
    // The driver reads the mark from this global, so it must be set before each call.
    MarqueDonnee = c.marque;
    const std::string page = Ecrit([&] { HTM_ListeRecherche(Liste({c.personne}), "RESI", c.valeur); });
    EXPECT_EQ(Lignes_SousTitre(page, c.personne), c.lignes) << c.valeur;
  }
}

// The spouse's sheet comes right after the listed person's, and the union with 0 adds nothing.
TEST_F(ListeHtml, SpousesFollowWithTheirSubtitle) {
  const int32_t a = Personne("MARTIN;Jean;;;", "H");
  const int32_t b = Personne("DURAND;Anne;;;", "F");
  Union(a, b);
  Union(a, 0);
  const std::string page = Ecrit([&] { HTM_ListeRecherche(Liste({a}), "Nom", "MARTIN"); });
  EXPECT_EQ(Fiches(page), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(Lignes_SousTitre(page, b), std::vector<std::string>{Sous_Titre("&eacute;pouse de Jean MARTIN")});
}

TEST_F(ListeHtml, AnEventListThenItsPersonsInPersonOrderOnce) {
  FichesEvenements = 1;
  const int32_t b = Personne("DURAND;Anne;;;", "F");
  const int32_t a = Personne("ADAM;Jean;;;", "H");
  // Links between events and persons are stored on both sides, as kinship is: the event lists the
  // person, and the person lists the event with a role.
  for (int32_t e : {1, 2}) {
    Evenement(e, 0, "BIRT", "naissance " + std::to_string(e));
    Maj_LiensEvenement(e, e == 1 ? b : a, "A");
    Maj_EvenementsPersonne(e == 1 ? b : a, e, "CHIL", "A");
  }
  // Anne is now named by both events, as child in one and witness in the other, yet must have only
  // one sheet.
  Maj_LiensEvenement(2, b, "A");
  Maj_EvenementsPersonne(b, 2, "WITN", "A");
  // Jean is ranked first although his record was created after Anne's, so sheets written in record
  // order would fail the test.
  Placer_TriPersonnes(1, a);
  Placer_TriPersonnes(2, b);
  // The list is given as 2, 1 so that writing the events in record order would be noticed.
  const std::string page = Ecrit([&] { HTM_ListeEvenements(Liste({2, 1})); });
  // The events once each, in list order, then Jean ADAM before Anne DURAND.
  const size_t e2 = page.find("<A NAME=\"e2\">"), e1 = page.find("<A NAME=\"e1\">");
  ASSERT_NE(e2, std::string::npos);
  EXPECT_LT(e2, e1);
  EXPECT_EQ(page.find("<A NAME=\"e1\">", e1 + 1), std::string::npos);
  EXPECT_EQ(page.find("<A NAME=\"e2\">", e2 + 1), std::string::npos);
  EXPECT_EQ(Fiches(page), (std::vector<int32_t>{a, b}));
  EXPECT_LT(e1, page.find("<A NAME=\"i"));
  EXPECT_EQ(page.find("<HTML>"), std::string::npos);
  // No outer job is open here, so the frame must be gone once the driver returns.
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
