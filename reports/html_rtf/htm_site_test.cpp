/*
 * Runs HTM_Site on small bases built by the fixture's helpers, then reads back the files, the
 * globals and the job state it leaves. The tests cover bases with and without indexed keywords,
 * the choice of the main page, escaping, stops in both phases and long value pages. One test
 * rebuilds the value pages through the search list and compares the text; the last asks a browser
 * for the colours. The base, the options and the job object are global, so SetUp and TearDown have
 * to put them in a known state around each test.
 */
#include "reports/html_rtf/htm_site.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "common/html_entities.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/html_test_support.h"
#include "testing/html_checks.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

class SiteHtml : public html_test::HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    // The opposite of what the job sets, so finding 1 afterwards proves that HTM_Site did it.
    for (int16_t* item : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                          &ImprEvenements, &ImprFratrie})
      *item = 0;
    DemandeArret = false;
    // A marker no test base uses: finding it again after a run shows that the job restored it.
    MarqueDonnee = "?";
  }
  void TearDown() override {
    // The pump and the clock refer to the fixture or to locals of the test body, so they are
    // removed before anything else can yield.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    DemandeArret = false;
    FichesConjoints = 0;
    MarqueDonnee.clear();
    HtmlTest::TearDown();
  }

  // A person in the person order: identity "SURNAME;First;;birth;death",
  // its sex, birth year and text.
  static int32_t Personne(const std::string& identite, const std::string& texte, const std::string& naissance = "",
                          const std::string& sexe = "H") {
    const int32_t n = Personne_Essai(identite, sexe, naissance);
    Ecrire_TextePersonne(n, texte);
    // Pages reads persons through the sort order up to NbPersonnesTriees; a person not placed
    // there would get no page.
    Placer_TriPersonnes(NbPersonnesTriees, n);
    return n;
  }
  // Definition 1 (the surname) not indexed: the base has no indexed keyword.
  static void Sans_MotCleIndexe() {
    // Writes the definition back with position 0, the value HTM_Site skips. The marker is cut off
    // first because it is passed separately.
    std::string code = Lire_Indice(1).substr(1);
    Ecrire_Indice(1, "|", code, 0);
  }
  static void Titre(int32_t d) {
    Document_Complet(d, "Ma famille", "moi@exemple.fr", "Base");
    DocumentTitre = d;
    // DocumentTitre only makes the links; the place in the document order is what gets d<N>.htm
    // written.
    Placer_TriDocuments(NombreDocuments, d);
  }
  static bool Existe(const std::string& chemin) { return vb::FileExists(chemin); }
  std::vector<std::string> Fichiers() const { return testing_support::FilesUnder(Dossier_Site()); }
  // The lines of a page, without their CR LF.
  std::vector<std::string> Lignes(const std::string& nom) const {
    std::vector<std::string> l;
    const std::string texte = Lire(Site(nom));
    for (size_t debut = 0; debut < texte.size();) {
      const size_t fin = texte.find("\r\n", debut);
      // For a last line without CR LF, fin is npos and the count runs past the end, which substr
      // cuts to the rest of the text. A text that ends with CR LF gives no extra empty line.
      l.push_back(texte.substr(debut, fin - debut));
      if (fin == std::string::npos) break;
      debut = fin + 2;
    }
    return l;
  }
  static bool Contient(const std::vector<std::string>& lignes, const std::string& ligne) {
    return std::find(lignes.begin(), lignes.end(), ligne) != lignes.end();
  }
  // The cancel button pressed by `quand`, checked at every yield.
  template <typename F>
  void Arreter_Quand(F quand) {
    // Time moves on by 100 at each reading (100, 200, 300), so the moment of the stop does not
    // depend on the speed of the machine.
    vb::Jobs().SetClock([this] { return horloge_ += 100; });
    // The condition is copied into the pump, but what it captured by reference must outlive the
    // run. It can only raise the request, never withdraw it.
    vb::Jobs().SetEventPump([quand] {
      if (quand()) DemandeArret = true;
    });
  }

 private:
  int64_t horloge_ = 0;
};

TEST_F(SiteHtml, ABaseWithoutIndexedKeywordsGetsItsRecordPagesAndAFrameSetWithoutKeywordFrames) {
  const int32_t p = Personne("MARTIN;Jean;;;", "|MARTIN");
  Evenement(1, 20000, "BIRT", "Naissance de Jean");
  Placer_TriEvenements(1, 1);
  Sans_MotCleIndexe();
  // The order of the two passes matters: Titre changes the base and is not undone, so the pass
  // without a title document has to come first.
  for (const bool titre : {false, true}) {
    SCOPED_TRACE(titre);
    if (titre) Titre(2);
    ASSERT_EQ(HTM_Site("Telvora 2001 - Essai"), FinSite::Ecrit);
    EXPECT_FALSE(Existe(Site("k1.htm")));
    EXPECT_FALSE(Existe(Site("k1_1.htm")));
    EXPECT_TRUE(Existe(Site("i" + std::to_string(p) + ".htm")));
    EXPECT_TRUE(Existe(Site("e1.htm")));
    EXPECT_EQ(CheminSortie, Site("homepage.htm"));
    const std::vector<std::string> accueil = Lignes("homepage.htm");
    EXPECT_TRUE(Contient(accueil, "<FRAME src=\"index.htm\" name=\"K\">"));
    EXPECT_TRUE(Contient(accueil, "<FRAME name=\"R\">"));
    EXPECT_TRUE(Contient(accueil, "<FRAME name=\"I\">"));
    EXPECT_TRUE(Contient(accueil, titre ? "<FRAME src=\"d2.htm\" name=\"M\">" : "<FRAME name=\"M\">"));
    EXPECT_TRUE(Contient(accueil, "<TITLE>Telvora 2001 - Essai</TITLE>"));
    // index.htm lists the title document only.
    const std::string index = Lire(Site("index.htm"));
    // Without keywords the title document is the sole source of entries, so an entry must be
    // present exactly when titre is true.
    EXPECT_EQ(index.find("<LI>") == std::string::npos, !titre);
    if (titre) {
      EXPECT_TRUE(Existe(Site("d2.htm")));
      EXPECT_NE(index.find("<H2>Index</H2><UL>\r\n<LI><A HREF=\"d2.htm\" TARGET=\"M\">Ma famille</A></LI>\r\n</UL>"),
                std::string::npos)
          << index;
    }
    // A frame given a source although its page was not written would show up here as a broken
    // link.
    EXPECT_EQ(testing_support::Liens_Casses(Fichiers(), Fichiers()), std::vector<std::string>{});
  }
}

TEST_F(SiteHtml, AValueShowsItsNumberOfPersonsAndItsPageListsThemWithTheirBirthAndDeath) {
  const int32_t a = Personne("MARTIN;Jean;;12/03;", "|MARTIN $Paris ~Lyon", "1850");
  const int32_t b = Personne("DURAND;Anne;;;", "|DURAND", "", "F");
  const int32_t c = Personne("MARTIN;Paul;;;", "|MARTIN", "1852");
  const int32_t d = Personne("MARTIN;Luc;;;", "|MARTIN $Nantes");
  Indexer("|");
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);

  const std::string libelle = Lire_LibelleIndice(1).substr(1);
  const std::vector<std::string> valeurs = Lignes("k1.htm");
  EXPECT_TRUE(Contient(valeurs, "<H2>" + Cnvt_HtmlPage(libelle) + "</H2>"));
  EXPECT_TRUE(Contient(valeurs, "<TR><TH><A HREF=\"k1_1.htm\" TARGET=\"I\">DURAND</A></TH>"));
  EXPECT_TRUE(Contient(valeurs, "<TR><TH><A HREF=\"k1_2.htm\" TARGET=\"I\">MARTIN</A></TH>"));
  const auto ligne = std::find(valeurs.begin(), valeurs.end(), "<TR><TH><A HREF=\"k1_2.htm\" TARGET=\"I\">MARTIN</A></TH>");
  ASSERT_NE(ligne, valeurs.end());
  // Pages_MotCle prints each row as two lines, link then count, so the count is on the line after
  // the link.
  EXPECT_EQ(*(ligne + 1), "<TD>3</TD></TR>");

  // The surname's persons with their birth and death lines, each linked to
  // its page; no person page is written by the value page.
  const std::string martin = Lire(Site("k1_2.htm"));
  EXPECT_NE(martin.find("<H2>MARTIN</H2>"), std::string::npos);
  for (const int32_t p : {a, c, d})
    EXPECT_NE(martin.find("<A HREF=\"i" + std::to_string(p) + ".htm\" TARGET=\"M\">"), std::string::npos) << p;
  EXPECT_EQ(martin.find("\"i" + std::to_string(b) + ".htm\""), std::string::npos);
  const std::string naissance = "<DD><SMALL>" + Cnvt_HtmlPage(Lire_Message(754)) + " :";
  const std::string deces = "<DD><SMALL>" + Cnvt_HtmlPage(Lire_Message(755)) + " :";
  // The searches below start at the person's own link, so text printed before the entry cannot
  // satisfy them. If the link is missing the offset is npos and they fail.
  const size_t entreeA = martin.find("\"i" + std::to_string(a) + ".htm\"");
  const size_t entreeD = martin.find("\"i" + std::to_string(d) + ".htm\"");
  EXPECT_NE(martin.find(naissance, entreeA), std::string::npos);
  // Joins two sources: the year 1850 from the person record and Paris from the $ word of the text.
  EXPECT_NE(martin.find("1850 Paris", entreeA), std::string::npos) << martin;
  EXPECT_NE(martin.find(deces, entreeA), std::string::npos);
  EXPECT_NE(martin.find("Lyon", entreeA), std::string::npos);
  EXPECT_NE(martin.find("Nantes", entreeD), std::string::npos);

  // After the job.
  EXPECT_EQ(ModeSite, 3);
  for (int16_t item : {ImprParents, ImprEnfants, ImprConjoints, ImprTexte, ImprLiens, ImprDocuments, ImprEvenements,
                       ImprFratrie})
    EXPECT_EQ(item, 1);
  EXPECT_EQ(MarqueDonnee, "?");
  EXPECT_FALSE(vb::Jobs().Visible());
  for (FichierHtml* f : {&Htm86(), &Htm87(), &Htm88(), &Htm89()}) EXPECT_FALSE(f->IsOpen());
  const std::vector<std::string> accueil = Lignes("homepage.htm");
  EXPECT_TRUE(Contient(accueil, "<FRAME src=\"k1.htm\" name=\"R\">"));
  EXPECT_TRUE(Contient(accueil, "<FRAME src=\"k1_1.htm\" name=\"I\">"));
  // Anne, not Jean: DURAND is the first value of the only indexed keyword, and she is its first
  // person.
  EXPECT_TRUE(Contient(accueil, "<FRAME src=\"i" + std::to_string(b) + ".htm\" name=\"M\">"));
  EXPECT_TRUE(Contient(Lignes("index.htm"), "<LI><A HREF=\"k1.htm\" TARGET=\"R\">" + Cnvt_HtmlPage(libelle) + "</A></LI>"));
  for (const std::string& f : Fichiers())
    EXPECT_EQ(testing_support::Fautes_Tidy(f), std::vector<std::string>{}) << f;
  EXPECT_EQ(testing_support::Liens_Casses(Fichiers(), Fichiers()), std::vector<std::string>{});
}

// Keyword 1 first gives DURAND's Anne, keyword 5 has no value and changes nothing, then keyword 9
// replaces her with Jean through LYON.
TEST_F(SiteHtml, TheMainPageIsTheFirstPersonOfTheFirstValueOfTheLastKeywordWithValues) {
  const int32_t a = Personne("MARTIN;Jean;;;", "|MARTIN %LYON");
  const int32_t b = Personne("DURAND;Anne;;;", "|DURAND %PARIS", "", "F");
  Indexer("|");
  Indexer("%");  // RESI, definition 9
  Indexer("~");  // no value
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);
  // LYON (Jean) is the first value of RESI.
  EXPECT_TRUE(Contient(Lignes("homepage.htm"), "<FRAME src=\"i" + std::to_string(a) + ".htm\" name=\"M\">"));
  const std::vector<std::string> index = Lignes("index.htm");
  std::vector<std::string> entrees;
  // Cut before TARGET, so the comparison covers the links and their order but not the labels.
  for (const std::string& l : index)
    if (l.starts_with("<LI>")) entrees.push_back(l.substr(0, l.find("TARGET")));
  EXPECT_EQ(entrees, (std::vector<std::string>{"<LI><A HREF=\"k1.htm\" ", "<LI><A HREF=\"k5.htm\" ",
                                               "<LI><A HREF=\"k9.htm\" "}));
  EXPECT_TRUE(Existe(Site("k9_2.htm")));
  // A keyword without values still has its k5.htm, linked from the index, but no value page.
  EXPECT_FALSE(Existe(Site("k5_1.htm")));

  // RESI's first value without persons (a damaged entry) sets no main page:
  // the surname's first value (DURAND, Anne) gives it.
  const int32_t k = Lire_Numero(Lire_ListeIndice(9), 1);
  // Keeps the first four bytes and zeroes the others, so the value stays listed with a count of 0.
  // Keyword 9 then leaves the main page alone, and Anne's page, set by keyword 1, remains.
  Placer_EntreeIndex(k, Lire_EntreeIndex(k).substr(0, 4) + std::string(8, '\0'));
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);
  EXPECT_TRUE(Contient(Lignes("homepage.htm"), "<FRAME src=\"i" + std::to_string(b) + ".htm\" name=\"M\">"));
  EXPECT_NE(Lire(Site("k9.htm")).find("<TD>0</TD></TR>"), std::string::npos);

  // The title document comes first everywhere.
  Titre(3);
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);
  EXPECT_TRUE(Contient(Lignes("homepage.htm"), "<FRAME src=\"d3.htm\" name=\"M\">"));
  size_t premiere = 0;
  const std::vector<std::string> avecTitre = Lignes("index.htm");
  while (premiere < avecTitre.size() && !avecTitre[premiere].starts_with("<LI>")) ++premiere;
  // Guards the indexing below when the index has no entry at all.
  ASSERT_LT(premiere, avecTitre.size());
  EXPECT_EQ(avecTitre[premiere], "<LI><A HREF=\"d3.htm\" TARGET=\"M\">Ma famille</A></LI>");
}

TEST_F(SiteHtml, TheAuthorIsEscapedInTheKeywordsOfTheIndexAndHomePage) {
  Personne("MARTIN;Jean;;;", "|MARTIN");
  Indexer("|");
  // Holds both characters that matter in an attribute: a raw quote would end CONTENT early, and a
  // raw ampersand would start an entity.
  Auteur = "Lucie \"Lulu\" & Cie";
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);
  // Both pages get these lines from the same function but through different output channels, #88
  // and #86.
  for (const char* page : {"index.htm", "homepage.htm"}) {
    const std::vector<std::string> l = Lignes(page);
    EXPECT_TRUE(Contient(l, "<META NAME=\"KEYWORDS\" CONTENT=\"genealogie telvora Lucie &quot;Lulu&quot; &amp; Cie\">"))
        << page;
    EXPECT_TRUE(Contient(l, "<META NAME=\"AUTHOR\" CONTENT=\"Lucie &quot;Lulu&quot; &amp; Cie\">")) << page;
    EXPECT_EQ(testing_support::Fautes_Tidy(Site(page)), std::vector<std::string>{}) << page;
  }
  EXPECT_EQ(Lignes("index.htm")[0], "<HTML><HEAD>");
  EXPECT_TRUE(Contient(Lignes("index.htm"), "<TITLE>Essai</TITLE>"));
  Auteur.clear();
}

TEST_F(SiteHtml, AStopDuringTheKeywordPagesLeavesNoIndexStyleSheetOrHomePage) {
  for (int32_t n = 0; n < 3; ++n) Personne("NOM" + std::to_string(n) + ";Jean;;;", "|NOM" + std::to_string(n));
  Indexer("|");
  // The file exists as soon as it is opened, so the request falls during the second of three
  // values or just after it. Either way the stop is seen before k1_3.htm is opened.
  Arreter_Quand([this] { return Existe(Site("k1_2.htm")); });
  EXPECT_EQ(HTM_Site("Essai"), FinSite::Arrete);
  EXPECT_TRUE(Existe(Site("k1.htm")));
  // i1.htm stands for the record pages, which come after the whole keyword pass.
  for (const char* nom : {"index.htm", "Telvora.css", "homepage.htm", "k1_3.htm", "i1.htm"})
    EXPECT_FALSE(Existe(Site(nom))) << nom;
  // The value page being written is ended with its foot.
  EXPECT_NE(Lire(Site("k1_2.htm")).find("</HTML>"), std::string::npos);
  for (FichierHtml* f : {&Htm86(), &Htm87(), &Htm88(), &Htm89()}) EXPECT_FALSE(f->IsOpen());
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(MarqueDonnee, "?");
}

TEST_F(SiteHtml, AStopDuringTheRecordPagesKeepsThePagesWritten) {
  std::vector<int32_t> p;
  for (int32_t n = 0; n < 4; ++n) p.push_back(Personne("NOM;Jean" + std::to_string(n) + ";;;", "|NOM"));
  Indexer("|");
  // The second person's page triggers the stop. Pages tests after each write, so that page is
  // finished first and the fourth person is never reached.
  Arreter_Quand([&] { return Existe(Site("i" + std::to_string(p[1]) + ".htm")); });
  EXPECT_EQ(HTM_Site("Essai"), FinSite::Arrete);
  // Shows that the stop came in the record phase; a stop among the keyword pages would have left
  // 2.
  EXPECT_EQ(ModeSite, 3);
  EXPECT_TRUE(Existe(Site("k1_1.htm")));
  EXPECT_TRUE(Existe(Site("i" + std::to_string(p[0]) + ".htm")));
  EXPECT_NE(Lire(Site("i" + std::to_string(p[1]) + ".htm")).find("</HTML>"), std::string::npos);
  for (const char* nom : {"index.htm", "Telvora.css", "homepage.htm"}) EXPECT_FALSE(Existe(Site(nom))) << nom;
  EXPECT_FALSE(Existe(Site("i" + std::to_string(p[3]) + ".htm")));
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(SiteHtml, AValuePagePastFiftyThousandBytesGoesOnInPartsOfItsOwnLinkedBothWays) {
  // Persons with long birth places: each entry is about 250 bytes.
  const std::string lieu(180, 'x');
  // One surname for all makes a single value: 450 entries of about 250 bytes give some 112,500
  // bytes, more than two parts of 50,000, hence k1_1.htm and two continuations.
  for (int32_t n = 0; n < 450; ++n) Personne("MARTIN;Jean" + std::to_string(n) + ";;;", "|MARTIN $" + lieu);
  Personne("ZOLA;Emile;;;", "|ZOLA");
  Indexer("|");
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);
  ASSERT_TRUE(Existe(Site("k1_1_1.htm")));
  ASSERT_TRUE(Existe(Site("k1_1_2.htm")));
  // ZOLA's page is short and must not be split. Its name k1_2.htm also differs from k1_1_2.htm,
  // the second continuation of the first value.
  EXPECT_FALSE(Existe(Site("k1_2_1.htm")));
  const std::string premiere = Lire(Site("k1_1.htm"));
  EXPECT_NE(premiere.find("<A HREF=\"k1_1_1.htm\" TARGET=\"I\">"), std::string::npos);
  EXPECT_NE(Lire(Site("k1_1_1.htm")).find("<A HREF=\"k1_1.htm\" TARGET=\"I\">"), std::string::npos);
  EXPECT_NE(Lire(Site("k1_1_2.htm")).find("<A HREF=\"k1_1_1.htm\" TARGET=\"I\">"), std::string::npos);
  // The last part links back to the part before it, not to the first page, and its heading carries
  // its own number.
  EXPECT_NE(Lire(Site("k1_1_2.htm")).find("<H2>Index 2</H2>"), std::string::npos);
  // The other value's page is not touched.
  EXPECT_NE(Lire(Site("k1_2.htm")).find("ZOLA"), std::string::npos);
  for (const char* nom : {"k1_1.htm", "k1_1_1.htm", "k1_1_2.htm"})
    EXPECT_EQ(testing_support::Fautes_Tidy(Site(nom)), std::vector<std::string>{}) << nom;
  EXPECT_EQ(testing_support::Liens_Casses(Fichiers(), Fichiers()), std::vector<std::string>{});
}

TEST_F(SiteHtml, TheValuePagesAreThoseOfTheSearchListSizedForEachValue) {
  // Spouses, events and documents marked by each value's persons.
  FichesConjoints = 1;
  FichesEvenements = 1;
  FichesDocuments = 1;
  const int32_t a = Personne("MARTIN;Jean;;12/03;", "|MARTIN $Paris", "1850");
  const int32_t b = Personne("DURAND;Anne;;;", "|DURAND ~Lyon", "", "F");
  const int32_t c = Personne("MARTIN;Paul;;;", "|MARTIN");
  Union_Essai(a, b, "1875");
  Union_Essai(c, b, "1880");
  Evenement(1, 20000, "BIRT", "Naissance");
  Placer_TriEvenements(1, 1);
  Indexer("|");
  Indexer("~");
  ASSERT_EQ(HTM_Site("Essai"), FinSite::Ecrit);
  // The two keywords indexed above: 1 for the surname marker, 5 for the ~ marker.
  for (const int16_t i : {1, 5}) {
    const std::string liste = Lire_ListeIndice(i);
    const std::string libelleComplet = Lire_LibelleIndice(i);
    for (int32_t j = 1; j <= Nombre_Numeros(liste); ++j) {
      const int32_t k = Lire_Numero(liste, j);
      const std::string nom = "k" + std::to_string(i) + "_" + std::to_string(j);
      // The expected page has a file name of its own, but HTM_Entete receives the same page name
      // as in the site, so the headers can match.
      const std::string attendu = dossier.File(nom + ".attendu");
      // HTM_Site ended with mode 3 and restored the marker; both must be set again to the values
      // Pages_MotCle works with, or the rebuilt page would be made under other conditions.
      ModeSite = 2;
      MarqueDonnee = libelleComplet.substr(0, 1);
      Htm88().Open(attendu);
      HTM_Entete(Lire_CleIndex(k), nom);
      Htm88().Print("<TABLE WIDTH=\"100%\" class=\"defaut\">");
      HTM_ListeRecherche(Lire_ListeIndex(k), libelleComplet.substr(1), Lire_CleIndex(k));
      Htm88().Print("</TABLE>");
      Htm88().Print("<NOTE>");
      HTM_FinNote(Htm88());
      Htm88().Close();
      // Compares the whole text, so the opening and closing prints above have to stay identical to
      // those of Pages_MotCle and Fin_PageMotCle.
      EXPECT_EQ(Lire(Site(nom + ".htm")), Lire(attendu)) << nom;
    }
  }
  vb::Jobs().End();
}

}  // namespace

namespace {

// One person of each sex code, H, F and I, each expected to get a different background. The
// computed style is what the browser ends up with once the style rules are applied.
TEST_F(SiteHtml, ABrowserColoursThePageOfEachSexWithItsStyleSheet) {
  const int32_t h = Personne("MARTIN;Jean;;;", "|MARTIN", "", "H");
  const int32_t f = Personne("MARTIN;Odette;;;", "|MARTIN", "", "F");
  const int32_t i = Personne("MARTIN;Camille;;;", "|MARTIN", "", "I");
  Sans_MotCleIndexe();
  ASSERT_EQ(HTM_Site("Telvora 2001 - Essai"), FinSite::Ecrit);
  const std::string fond = "getComputedStyle(document.body).backgroundColor";
  const std::string premier = testing_support::Calcul_Chromium(Site("i" + std::to_string(h) + ".htm"), fond);
  // The first call also tells whether the browser runs: an empty answer skips the test, while an
  // empty answer from the later calls fails it.
  if (premier.empty()) GTEST_SKIP() << "chromium cannot be run";
  EXPECT_EQ(premier, "rgb(0, 255, 255)");
  EXPECT_EQ(testing_support::Calcul_Chromium(Site("i" + std::to_string(f) + ".htm"), fond), "rgb(255, 255, 0)");
  EXPECT_EQ(testing_support::Calcul_Chromium(Site("i" + std::to_string(i) + ".htm"), fond), "rgb(192, 192, 192)");
}

}  // namespace
