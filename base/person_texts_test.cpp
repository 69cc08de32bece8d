/*
 * Writes texts into a test base and checks what comes back: the five identity parts, the places,
 * the keyword rows, the notes, and the single RTF document built from the notes of a person and of
 * their unions. Most cases create a person, store a text, then read it through the public readers;
 * where the stored bytes themselves matter, the caches are emptied or the base is reopened between
 * the two steps. Damaged texts are made by pointing a record's position field at raw appended
 * bytes, with the message box scripted before the read that raises it. The RTF builder is also
 * compared with a slower model that performs the same edits one at a time in an rtf::Editor.
 */
#include "base/person_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/keywords.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/persons_test_support.h"
#include "common/message.h"
#include "platform/rtf.h"
#include "testing/scripted_messages.h"

using persons_test::BaseTest;

namespace {

class TextesTest : public BaseTest {};

// ---- identity ----------------------------------------------------------------

struct CasIdentite {
  std::string texte;
  // Expected parts in stored order: surname, first name, other first names, birth day, death day.
  // A part the text lacks is expected empty.
  std::array<std::string, 5> parties;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is named by its quoted
// text instead of a dump of the object's bytes.
void PrintTo(const CasIdentite& c, std::ostream* os) { *os << ::testing::PrintToString(c.texte); }

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one the fixture already has.
class Identite : public TextesTest, public ::testing::WithParamInterface<CasIdentite> {};

TEST_P(Identite, SplitsIntoFiveParts) {
  int32_t n = Nouvelle_Personne();
  Ecrire_Identite(n, GetParam().texte);
  // Reopening makes the readers split the stored text, not something the write may have left in
  // the identity cache.
  Rouvrir();
  std::array<std::string, 5> lues = {Lire_Nom(n), Lire_Prenom(n), Lire_AutresPrenoms(n), Lire_JourNaissanceCode(n),
                                     Lire_JourDecesCode(n)};
  EXPECT_EQ(lues, GetParam().parties);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, Identite,
    ::testing::Values(CasIdentite{"Martin", {"Martin", "", "", "", ""}},
                      CasIdentite{"Martin;Jean", {"Martin", "Jean", "", "", ""}},
                      CasIdentite{"Martin;Jean;Paul Marie;12/3;ABT 5 JUN", {"Martin", "Jean", "Paul Marie", "12/3", "ABT 5 JUN"}},
                      // The death part keeps every ";" after the fourth.
                      CasIdentite{"Martin;Jean;;1/2;3/4;x;y", {"Martin", "Jean", "", "1/2", "3/4;x;y"}},
                      CasIdentite{";;;;", {"", "", "", "", ""}},
                      CasIdentite{"", {"", "", "", "", ""}}));

TEST_F(TextesTest, LongIdentityTexts) {
  // 1199 is kLongueurIdentiteMax, the longest text that must come back whole; 1100 lies just under
  // it.
  for (size_t longueur : {1100u, 1199u}) {
    int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, std::string(longueur, 'a'));
    Personne::Vider_CachesTextes();
    EXPECT_EQ(Lire_Nom(n).size(), longueur);
  }
  // Beyond that a stored text counts as damaged: it reads as empty and says so.
  int32_t n = Nouvelle_Personne();
  Ecrire_Identite(n, "Martin");
  // Field 21 holds the position of the identity text. Setting it to raw appended bytes goes round
  // Identite_Stockable, which would have cut the 1250 characters to 1199 and left nothing damaged
  // to read.
  Personne::Ecrire_Champ(n, 21, Ajouter_Base(std::string(1250, 'a') + "#"));
  Personne::Vider_CachesTextes();
  // The wording of the incident comes from the message catalogue, so the catalogue is opened and
  // the box announced before Lire_Nom triggers the read.
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Incident sur la personne " + std::to_string(n) + " - ");
  EXPECT_EQ(Lire_Nom(n), "");
}

// The writer keeps to what the reader reads: the longest parts are cut at
// their end, every part in its place.
TEST_F(TextesTest, AnIdentityTooLongForTheReaderIsCutPartByPart) {
  struct Cas {
    std::string texte;
    std::vector<size_t> longueurs;  // of the five parts read back
  };
  // The separators count towards the 1199 characters. In the second case four ";" and the short
  // parts "Jean" and "12/3" take 12, leaving 1187 for the surname. In the third, 4 separators and
  // 10 short characters leave 1185, shared by two equal parts as 592 each, the odd character being
  // dropped. In the last, 1196 + 4 is one too many, so the surname loses one character.
  const Cas cas[] = {
      {std::string(1250, 'a'), {1199, 0, 0, 0, 0}},
      {std::string(1300, 'n') + ";Jean;;12/3;", {1187, 4, 0, 4, 0}},
      {std::string(800, 'n') + ";" + std::string(800, 'p') + ";Paul;1/2;3/4", {592, 592, 4, 3, 3}},
      {std::string(1196, 'n') + ";;;;", {1195, 0, 0, 0, 0}},
  };
  for (const Cas& c : cas) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, c.texte);
    Personne::Vider_CachesTextes();
    const std::string parties[] = {Lire_Nom(n), Lire_Prenom(n), Lire_AutresPrenoms(n), Lire_JourNaissanceCode(n),
                                   Lire_JourDecesCode(n)};
    // Start of part i in the uncut text; each part read back must be the beginning of the part
    // found there.
    size_t debut = 0;
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(parties[i].size(), c.longueurs[i]) << c.texte.size() << " " << i;
      // The fifth part has no closing separator: it runs to the end of the text, whatever ";" it
      // contains.
      const size_t fin = i < 4 ? c.texte.find(';', debut) : std::string::npos;
      // With fin at npos, fin - debut is still a huge unsigned number, so the expected length
      // decides how much is compared.
      EXPECT_EQ(parties[i], c.texte.substr(debut, std::min(fin - debut, c.longueurs[i]))) << i;
      // Once the separators run out, debut stays at the size of the text, where substr still gives
      // "" instead of throwing.
      debut = fin == std::string::npos ? c.texte.size() : fin + 1;
    }
    EXPECT_LE(Personne::Identite_Stockable(c.texte).size(), Personne::kLongueurIdentiteMax);
  }
  EXPECT_EQ(Personne::Identite_Stockable("Du#pont;Jean"), "Du*pont;Jean");
}

TEST_F(TextesTest, TextWithoutEndStopsAtTheEndOfTheBase) {
  int32_t n = Nouvelle_Personne();
  Ecrire_TextePersonne(n, "|Martin");
  // Field 25 holds the position of the person text. These bytes are the last of the base, so the
  // search for "#" runs into FinBase.
  Personne::Ecrire_Champ(n, 25, Ajouter_Base(std::string(2500, 'z')));  // no "#" up to FinBase
  Personne::Vider_CachesTextes();
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Incident sur la personne " + std::to_string(n) + " - ");
  EXPECT_EQ(Lire_TextePersonne(n), "");
}

TEST_F(TextesTest, TextsAreStoredAfterTheLastByteAndEndWithHash) {
  int32_t n = Nouvelle_Personne();
  // FinBase is the position of the last byte in use, so the next text starts at fin + 1.
  int32_t fin = FinBase;
  Ecrire_TextePersonne(n, "|Durand #1");
  EXPECT_EQ(Personne::Lire_Champ(n, 25), fin + 1);
  // Ten characters and the closing "#" make 11 bytes. The inner "#" has to become "*", or the text
  // would end after "|Durand ".
  EXPECT_EQ(Lire_Base(fin + 1, 11), "|Durand *1#");
  EXPECT_EQ(FinBase, fin + 11);
  // An empty text is stored as position 0 and appends nothing. The 11 bytes of the former text
  // stay in the file, which is why FinBase does not move.
  Ecrire_TextePersonne(n, "");
  EXPECT_EQ(Personne::Lire_Champ(n, 25), 0);
  EXPECT_EQ(Lire_TextePersonne(n), "");
  EXPECT_EQ(FinBase, fin + 11);
}

// ---- person text -------------------------------------------------------------

TEST_F(TextesTest, Places) {
  int32_t n = Nouvelle_Personne(), m = Nouvelle_Personne();
  Ecrire_TextePersonne(n, "|Martin ¶Jean $Saint.Malo ~Paris\r\nNotes");
  EXPECT_EQ(Lire_LieuNaissance(n), "Saint Malo");
  EXPECT_EQ(Lire_LieuDeces(n), "Paris");
  // Without a birth place on line 1 the first "$" of the notes is taken.
  Ecrire_TextePersonne(m, "|Martin\r\nVenu de $Nantes en 1850");
  EXPECT_EQ(Lire_LieuNaissance(m), "Nantes");
  EXPECT_EQ(Lire_LieuDeces(m), "");
}

// Only the first marker counts, even when its value is empty: "$\r\n$Nantes" gives "", not
// "Nantes". A CR ends the value as a blank does, so "$Lyon\rx y" stops before the x.
TEST(ValeurMarquee, TheValueRunsFromTheFirstMarkerToTheFirstBlankOrCarriageReturn) {
  const struct {
    std::string texte, valeur;
  } cas[] = {
      {"$Lyon", "Lyon"},
      {"|Martin $Lyon\r\nNotes", "Lyon"},
      {"$Saint.Malo suite", "Saint Malo"},
      {"$Lyon\rx y", "Lyon"},
      {"$Ly on\r\n", "Ly"},
      {"$\r\n$Nantes", ""},
      {"a $ b", ""},
      {"sans marque", ""},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(TextesFiches::Valeur_Marquee(c.texte, '$'), c.valeur) << c.texte;
}

// Person data keywords of the tests: OCCU (marker "\", dated), CHR ("°",
// dated), TITL ("§", not dated).
class MotsClesTest : public TextesTest {
 protected:
  void SetUp() override {
    TextesTest::SetUp();
    // The three arrays run in parallel, one index per keyword. Slot 4, with a blank marker and no
    // name, stands after the last keyword in use.
    const char* codes[] = {"", "\\", "°", "§", " "};
    const char* libelles[] = {"", "OCCU", "CHR", "TITL", ""};
    const char* dates[] = {"", "1", "1", " ", " "};
    for (int j = 0; j <= 4; ++j) {
      CodesDonneesIndividu[j] = codes[j];
      LibellesDonneesIndividu[j] = libelles[j];
      AffichageDonneesIndividu[j] = dates[j];
    }
  }
};

struct CasMotsCles {
  std::string texte;                                       // the person text
  std::vector<std::array<std::string, 3>> lignes;          // rows 1 to 3 of keywords 1 to 3
  std::string notes;
};
void PrintTo(const CasMotsCles& c, std::ostream* os) { *os << ::testing::PrintToString(c.texte); }

class LignesMotsCles : public MotsClesTest, public ::testing::WithParamInterface<CasMotsCles> {};

TEST_P(LignesMotsCles, KeywordLinesAreReadBackIntoRows) {
  int32_t n = Nouvelle_Personne();
  Ecrire_TextePersonne(n, GetParam().texte);
  TableMotsCles table;
  Lire_MotsClesPersonne(n, table);
  // Column 0 is unused, so three keywords make four columns.
  ASSERT_EQ(table.size(), 4u);
  for (size_t j = 1; j <= 3; ++j) {
    std::array<std::string, 3> ligne = {table[j][1], table[j][2], table[j][3]};
    EXPECT_EQ(ligne, GetParam().lignes[j - 1]) << "keyword " << j;
  }
  EXPECT_EQ(Lire_NotesPersonne(n), GetParam().notes);
  // A table that held another person's data reads the same.
  TableMotsCles usagee(11, {"x", "x", "x", "x"});
  Lire_MotsClesPersonne(n, usagee);
  EXPECT_EQ(usagee, table);
}

// In "CHR 12/3/1850 °Saint.Malo" the date splits into "12/3" and "1850", and the value loses its
// marker and its dot. Columns follow the keyword, not the order of the lines, so CHR may precede
// OCCU. Blank lines around the notes are dropped, and non-empty notes gain a final CR LF. The
// literal after \xA7 is split because the C of "Comte" is a hexadecimal digit and would be read as
// part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Textes, LignesMotsCles,
    ::testing::Values(
        CasMotsCles{"|Martin\r\nOCCU 1850 \\Cultivateur\r\nBon travailleur",
                    {{{"", "1850", "Cultivateur"}, {"", "", ""}, {"", "", ""}}},
                    "Bon travailleur\r\n"},
        CasMotsCles{"|Martin\r\nCHR 12/3/1850 °Saint.Malo\r\nOCCU \\Marin\r\nTITL \xA7" "Comte",
                    {{{"", "", "Marin"}, {"12/3", "1850", "Saint Malo"}, {"", "", "Comte"}}},
                    ""},
        CasMotsCles{"|Martin\r\nOCCU ABT 12 MAR 1850\r\n\r\n\r\nSuite",
                    {{{"ABT 12 MAR", "1850", ""}, {"", "", ""}, {"", "", ""}}},
                    "Suite\r\n"},
        // A keyword without date flag and without its marker keeps the rest
        // of the line, leading blank included.
        CasMotsCles{"|Martin\r\nTITL Baron d'Empire\r\nNotes",
                    {{{"", "", ""}, {"", "", ""}, {"", "", " Baron d'Empire"}}},
                    "Notes\r\n"},
        // Words of the notes are never keyword data, even at a line start.
        CasMotsCles{"|Martin\r\nOCCU \\Marin\r\nIl fut marin.\r\nCHR 1850 à Brest\r\nLe TITL de comte",
                    {{{"", "", "Marin"}, {"", "", ""}, {"", "", ""}}},
                    "Il fut marin.\r\nCHR 1850 à Brest\r\nLe TITL de comte\r\n"},
        CasMotsCles{"|Martin\r\nUne seule ligne de notes OCCU \\Marin",
                    {{{"", "", ""}, {"", "", ""}, {"", "", ""}}},
                    "Une seule ligne de notes OCCU \\Marin\r\n"},
        CasMotsCles{"|Martin\r\nMot", {{{"", "", ""}, {"", "", ""}, {"", "", ""}}}, "Mot\r\n"}));

TEST_F(MotsClesTest, TextOfOneLineHasNoNotesAndAnEmptyTable) {
  int32_t n = Nouvelle_Personne();
  for (std::string texte : {"|Martin ¶Jean", "|Martin\r\n"}) {
    Ecrire_TextePersonne(n, texte);
    TableMotsCles table(12, {"x", "x", "x", "x"});
    Lire_MotsClesPersonne(n, table);
    EXPECT_EQ(table, TableMotsCles(11));
    EXPECT_EQ(Lire_NotesPersonne(n), "");
  }
}

// ---- notes as one RTF document -----------------------------------------------

class NotesRtfTest : public TextesTest {
 protected:
  // Builds one paragraph per pair, each a single run; the flag makes the run bold.
  static std::string Rtf(const std::vector<std::pair<std::string, bool>>& paragraphes) {
    rtf::Document d;
    d.paragraphs.clear();
    for (const auto& [texte, gras] : paragraphes) {
      rtf::Paragraph p;
      p.runs.push_back({texte, {gras, false, false}});
      d.paragraphs.push_back(p);
    }
    return rtf::Write(d);
  }
  static int32_t Union(int32_t personne, const std::string& texte) {
    int32_t m = Nouveau_Mariage();
    Maj_UnionsPersonne(personne, m, "A");
    Ecrire_TexteMariage(m, texte);
    return m;
  }
};

TEST_F(NotesRtfTest, OnlyTheSecondUnionHasNotes) {
  int32_t n = Nouvelle_Personne();
  Ecrire_TextePersonne(n, "|Martin");
  Union(n, "1/2");
  Union(n, "3/4 @Brest\r\n" + Rtf({{"Mariés à $Brest", false}}));
  std::string notes = Construire_NotesRtf(n);
  EXPECT_EQ(notes.find("{\\rtf1"), 0u);
  // A second RTF header would mean that a whole document had been embedded instead of its body.
  EXPECT_EQ(notes.find("{\\rtf1", 1), std::string::npos);
  rtf::Document d = rtf::Normalized(rtf::Read(notes));
  ASSERT_GE(d.paragraphs.size(), 2u);
  ASSERT_EQ(d.paragraphs[0].runs.size(), 1u);
  // The heading carries the union's rank among all unions, so it says 2 although the first has no
  // notes.
  EXPECT_EQ(d.paragraphs[0].runs[0].text, Lire_Message(918) + " 2");
  EXPECT_TRUE(d.paragraphs[0].runs[0].format.bold);
  // The value markers are gone from the notes.
  EXPECT_EQ(d.paragraphs[1].runs[0].text, "Mariés à Brest");
  EXPECT_FALSE(d.paragraphs[1].runs[0].format.bold);
}

TEST_F(NotesRtfTest, PersonAndSingleUnionMakeOneDocument) {
  int32_t n = Nouvelle_Personne();
  Ecrire_TextePersonne(n, "|Martin\r\n" + Rtf({{"Né à ~Rennes", false}, {"Marin", true}}));
  Union(n, "1850\r\nNotes simples");
  std::string notes = Construire_NotesRtf(n);
  EXPECT_EQ(notes.find("{\\rtf1", 1), std::string::npos);
  // A single union is headed without a number. Of the two closing line ends, one comes from
  // reading the notes and the other from building the document.
  EXPECT_EQ(rtf::PlainText(rtf::Read(notes)),
            "Né à Rennes\r\nMarin\r\n" + Lire_Message(918) + "\r\nNotes simples\r\n\r\n");
  rtf::Document d = rtf::Normalized(rtf::Read(notes));
  EXPECT_TRUE(d.paragraphs[1].runs[0].format.bold);
  EXPECT_TRUE(d.paragraphs[2].runs[0].format.bold);
  // The bold of the heading must not spread to the notes beneath it.
  EXPECT_FALSE(d.paragraphs[3].runs[0].format.bold);
}

TEST_F(NotesRtfTest, NoNotesGiveTheEmptyText) {
  int32_t n = Nouvelle_Personne();
  Ecrire_TextePersonne(n, "|Martin");
  Union(n, "1/2 @Brest");
  EXPECT_EQ(Construire_NotesRtf(n), "");
}

// The notes as the scratch editor makes them step by step: the document
// loaded, a union's headed by its bold title on a line of its own, every
// marker of the definitions deleted one character at a time, a CR LF added
// at the end. For a person whose notes make one document.
std::string Notes_ParEditeur(int32_t n) {
  rtf::Editor e;
  auto retirer = [&e] {
    for (int16_t i = 1; i <= NombreMotsCles; ++i) {
      const std::string libelle = Lire_LibelleIndice(i);
      // A definition without a label has no first character to search for.
      if (libelle.empty()) continue;
      // Each deletion shifts the text, so the search starts again from the beginning; it ends
      // because the text shortens by one marker each time.
      for (size_t p; (p = e.Text().find(libelle[0])) != std::string::npos;) {
        e.SetSelStart(static_cast<long>(p));
        e.SetSelLength(1);
        e.SetSelText("");
      }
    }
    // The final line end is added after the deletions; added before them, it would be lost when
    // one of the markers is a CR.
    e.SetSelStart(static_cast<long>(e.Text().size()));
    e.SetSelText("\r\n");
  };
  std::vector<std::string> documents;
  if (const std::string notes = Lire_NotesPersonne(n); !notes.empty()) {
    e.SetTextRTF(notes);
    retirer();
    documents.push_back(e.TextRTF());
  }
  const bool seule = Union_Personne(n, 2) == 0;
  for (int32_t k = 1; Union_Personne(n, k) != 0; ++k) {
    const std::string notes = Mariage::Lire_NotesMariage(Union_Personne(n, k));
    if (notes.empty()) continue;
    e.SetTextRTF(notes);
    // The line end goes in first and the title before it, so the title stands alone on its line
    // and the bold selection covers nothing else.
    e.SetSelStart(0);
    e.SetSelText("\r\n");
    std::string titre = Lire_Message(918);
    if (!(seule && k == 1)) titre += " " + std::to_string(k);
    e.SetSelStart(0);
    e.SetSelText(titre);
    e.SetSelStart(0);
    e.SetSelLength(static_cast<long>(titre.size()));
    e.SetSelBold(true);
    retirer();
    documents.push_back(e.TextRTF());
  }
  // Joining documents is not modelled here. With several sources of notes, or none, the returned
  // words match no built document and the comparison fails.
  return documents.size() == 1 ? documents[0] : "several documents";
}

TEST_F(NotesRtfTest, NotesAreWhatTheScratchEditorMakesOfThem) {
  using A = rtf::Alignment;
  // The lambda shares its name with the namespace. rtf:: still works because the lookup of a name
  // before :: ignores variables.
  auto rtf = [](std::vector<rtf::Paragraph> paragraphes) {
    rtf::Document d;
    d.paragraphs = std::move(paragraphes);
    return rtf::Write(d);
  };
  // Only italique has a font of its own, so the cases beginning with it show which format a
  // heading inserted in front of them receives.
  const rtf::Format italique(false, true, false, "Courier New", 28), gras(true), souligne(false, false, true);
  struct Cas {
    const char* nom;
    std::string personne;
    std::vector<std::string> unions;
  } cas[] = {
      {"plain notes with markers", "|Martin\r\nNé à $Rennes ¶le 3\r\n\r\nMarin ~Brest", {"1850"}},
      {"aligned, formatted, markers inside runs",
       "|Martin\r\n" + rtf({{{{"Ti|tre", gras}}, A::Center},
                            {{{"ita$lique ", italique}, {"souli~gné", souligne}}, A::Right},
                            {{}, A::Justify}}),
       {}},
      {"the second union's notes, first characters in their own font",
       "|Martin",
       {"1850", "1860\r\n" + rtf({{{{"Acte ", italique}, {"à $Brest", gras}}, A::Right}, {{{"fin", {}}}, A::Center}})}},
      {"a union's notes beginning with empty paragraphs",
       "|Martin",
       {"1850\r\n" + rtf({{{}, A::Center}, {{}, A::Right}, {{{"troisième", italique}}, A::Left}})}},
      {"a union's notes without text", "|Martin", {"1850\r\n" + rtf({{{}, A::Right}, {{}, A::Center}})}},
      {"a single union", "|Martin", {"1850\r\n" + rtf({{{{"une ", souligne}, {"se|ule", gras}}, A::Justify}})}},
  };
  for (const Cas& c : cas) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_TextePersonne(n, c.personne);
    for (const std::string& u : c.unions) Union(n, u);
    // The whole RTF text is compared, so fonts, alignments and run boundaries must agree as well
    // as the words.
    EXPECT_EQ(Construire_NotesRtf(n), Notes_ParEditeur(n)) << c.nom;
  }
}

// A definition whose marker is a CR takes the paragraph breaks with it.
TEST_F(NotesRtfTest, AMarkerThatIsACarriageReturnJoinsTheParagraphs) {
  using A = rtf::Alignment;
  std::string texte = "NOTE";
  // The count is raised with the new definition because the loops over the markers stop at
  // NombreMotsCles.
  Ecrire_Indice(++NombreMotsCles, "\r", texte, 0);
  rtf::Document d;
  d.paragraphs = {{{{"un", rtf::Format(true)}}, A::Center}, {{{"deux", {}}}, A::Right}, {{}, A::Justify}};
  const int32_t n = Nouvelle_Personne();
  Ecrire_TextePersonne(n, "|Martin\r\n" + rtf::Write(d));
  const int32_t u = Nouvelle_Personne();
  Ecrire_TextePersonne(u, "|Martin");
  Union(u, "1850\r\n" + rtf::Write(d));
  // The same notes are tried as the person's own and as those of a union, where the break after
  // the heading is removed too.
  for (const int32_t p : {n, u}) {
    const std::string notes = Construire_NotesRtf(p);
    EXPECT_EQ(notes, Notes_ParEditeur(p));
    // With the CRs removed everything runs into one paragraph; the line end added last opens the
    // second.
    EXPECT_EQ(rtf::Read(notes).paragraphs.size(), 2u);
  }
}

// A note that is read and saved again without change keeps its bytes.
TEST_F(NotesRtfTest, UnchangedNoteIsWrittenBackByteForByte) {
  int32_t n = Nouvelle_Personne();
  // Braces and the backslash need escaping in RTF. A bare "#" in the document would come back as
  // "*", so equality also requires the writer to encode it.
  const std::string note = Rtf({{"Première ligne {avec} \\ et #", false}, {"Gras", true}});
  Ecrire_TextePersonne(n, "|Martin\r\n" + note);
  Rouvrir();
  std::string lue = Lire_NotesPersonne(n);
  ASSERT_EQ(lue.substr(lue.size() - 2), "\r\n");
  rtf::Editor editeur;
  // The last CR LF is added when the notes are read and is not part of the stored document, so it
  // is taken off before the comparison.
  editeur.SetTextRTF(lue.substr(0, lue.size() - 2));
  EXPECT_EQ(editeur.TextRTF(), note);
}

TEST(ExtraireCorpsRtf, BodyOfADocument) {
  // A text that is not an RTF document only loses each "\pard"; the blanks on both sides of the
  // first one remain, hence two in a row.
  EXPECT_EQ(Personne::Extraire_CorpsRtf("texte \\pard simple\\pard"), "texte  simple");
  // The header, the font table and the outer brace go. "\par" stays although "\pard" begins with
  // it.
  EXPECT_EQ(Personne::Extraire_CorpsRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard corps\\par}"), " corps\\par");
  // Unbalanced: the scan stops at the end of the text.
  EXPECT_EQ(Personne::Extraire_CorpsRtf("{\\rtf1{\\fonttbl"), "{\\rtf1{\\fonttbl");
}

}  // namespace
