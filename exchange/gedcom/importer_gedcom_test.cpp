/*
 * Runs whole GEDCOM imports on small texts and checks what they leave: the records of the new
 * base, the messages, the side file, the work files and the shared globals such as BaseOuverte,
 * JeuCaracteres and FichierCompteRendu. Most tests build the lines, hand them to the fixture's
 * Importer and read the base back through the Lire_ calls; one drives gedcom::Import::Convertir
 * directly. An expected message box is queued before the import that shows it. Several tests
 * import more than once onto the same base, so that replacing a base and clearing the traces of
 * the run before are tested too.
 */
#include "exchange/gedcom/importer_gedcom.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "base/documents.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/settings_base.h"
#include "common/packed.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/import_test_support.h"
#include "exchange/gedcom/lignes_gedcom.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "tools/gedcom_generator.h"

namespace {

using testing_support::ImportTest;
using testing_support::ReadFile;

// Names, sexes and birth years of every person of the open base.
std::string Personnes() {
  // Persons are walked by record number from 1, so the string pins their numbering as well as
  // their fields. A missing value leaves its place empty between the separators, which keeps
  // records comparable.
  std::string t;
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n)
    t += Lire_Nom(n) + "," + Lire_Prenom(n) + "," + Lire_Sexe(n) + "," + Lire_AnneeNaissance(n) + "|";
  return t;
}

class ImportRun : public ImportTest {};

// The lines carry no line end, so each test chooses its own. Rose has no BIRT on purpose: her year
// must read back empty.
const char* const kFamille[] = {"0 HEAD", "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME Jean /Martin/", "1 SEX M",
                                "1 BIRT", "2 DATE 1850", "0 @I2@ INDI", "1 NAME Rose /Blanc/", "1 SEX F",
                                "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 TRLR"};

// The end is put after the trailer too, so no variant stops in the middle of a line.
std::string Famille(const std::string& fin) {
  std::string t;
  for (const char* l : kFamille) t += std::string(l) + fin;
  return t;
}

TEST_F(ImportRun, EveryLineEndGivesTheSameRecordsAndTheWorkCopyIsGone) {
  // The CR LF import comes first and is the reference for the other line ends. Its own result is
  // pinned by the literal below, where SEX M reads back as H, so the variants cannot all agree on
  // a wrong answer.
  ASSERT_TRUE(Importer(Famille("\r\n")));
  const std::string attendu = Personnes();
  EXPECT_EQ(attendu, "Martin,Jean,H,1850|Blanc,Rose,F,|");
  EXPECT_EQ(Lire_Epoux(1), 1);
  for (const char* fin : {"\n", "\r", "\n\r"}) {
    ASSERT_TRUE(Importer(Famille(fin)));
    // PrintToString escapes the control characters, so a failure shows which line end it came
    // from.
    EXPECT_EQ(Personnes(), attendu) << testing::PrintToString(fin);
    EXPECT_EQ(Lire_Epouse(1), 2);
    EXPECT_FALSE(vb::FileExists(Fichier("Gedcfamille.tmp")));
  }
  // The last base is left open with its first person on display.
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(PersonneAffichee, 1);
}

// A disk that fills up while the file is copied with CR LF ends (a child
// limited to 64 KB a file): the import fails and leaves no partial copy.
TEST_F(ImportRun, ACopyThatFailsOnTheWayIsNotLeftBehind) {
  // Each record takes 40 bytes plus the digits of k, about 262,900 bytes in all with LF ends. That
  // is four times the 65,536 the child may write to one file, so the limit is reached well before
  // the copy is complete.
  std::string lf;
  for (int k = 1; k <= 6000; ++k)
    lf += "0 @I" + std::to_string(k) + "@ INDI\n1 NAME Jean /Martin/\n1 SEX M\n";
  lf = "0 HEAD\n1 CHAR ANSI\n" + lf + "0 TRLR\n";
  ASSERT_GT(lf.size(), 200000u);
  // The paths are set by hand because the import itself must run in the child. The GEDCOM file is
  // written before the fork, while no size limit applies.
  CheminGedcom = base.dossier.File("famille.ged");
  testing_support::WriteFile(CheminGedcom, lf);
  base.Choisir("famille.tv2");
  NomBase = "famille";
  // A lowered hard limit cannot be raised again by an ordinary process, so it is set in a child
  // and the other tests keep theirs. With SIGXFSZ ignored, a write past the limit returns an error
  // instead of killing the process, which lets the import handle the failure. _exit leaves without
  // running the exit handlers inherited from the test program.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit, in bytes.
    const rlimit limite{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    ::_exit(Importer_Gedcom() ? 1 : 0);
  }
  // If waitpid fails, -1 stays, which WIFEXITED does not take for a normal exit, so the test stops
  // there.
  int statut = -1;
  ::waitpid(pid, &statut, 0);
  ASSERT_TRUE(WIFEXITED(statut));
  // The child's code is inverted: 0 means that Importer_Gedcom returned false, the expected result
  // here.
  EXPECT_EQ(WEXITSTATUS(statut), 0);
  EXPECT_FALSE(vb::FileExists(Fichier("Gedcfamille.tmp")));
  EXPECT_FALSE(vb::FileExists(Fichier("famille.tv2.import")));
}

// A file of another program with LF ends, read from its own bytes, gives the
// base its CR LF copy gives, to the byte; a stray CR in it changes nothing.
TEST_F(ImportRun, LfEndsGiveTheBaseOfTheirCrLfCopy) {
  gedcom_gen::Taille taille;
  taille.personnes = 300;
  taille.familles = 120;
  taille.sources = 12;
  taille.notes = 9;
  const std::string lf = gedcom_gen::Generer(taille).octets;
  // The conversion below puts a CR before each LF; a CR already in the text would give CR CR LF
  // and the two files would no longer hold the same lines.
  ASSERT_EQ(lf.find('\r'), std::string::npos);
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(Importer(crlf));
  const std::string attendu = base.Octets();
  ASSERT_TRUE(Importer(lf));
  // Compared inside EXPECT_TRUE, so a difference does not print two whole bases.
  EXPECT_TRUE(base.Octets() == attendu);
  EXPECT_FALSE(vb::FileExists(Fichier("Gedcfamille.tmp")));
  // A CR alone inside a note ends a line both ways.
  const size_t note = lf.find("CONT ");
  ASSERT_NE(note, std::string::npos);
  std::string lfCr = lf, crlfCr = crlf;
  // "CONT " is five characters long, so the CR lands at the start of the note's text. The place is
  // searched again in the CR LF copy, because each line before it has shifted the offset by one.
  lfCr.insert(note + 5, "\r");
  crlfCr.insert(crlf.find("CONT ") + 5, "\r");
  ASSERT_TRUE(Importer(crlfCr));
  const std::string attenduCr = base.Octets();
  // Shows that the added CR does reach the base; without this the last comparison could pass with
  // a CR that had no effect.
  EXPECT_FALSE(attenduCr == attendu);
  ASSERT_TRUE(Importer(lfCr));
  EXPECT_TRUE(base.Octets() == attenduCr);
}

TEST_F(ImportRun, LevelZeroFormsDeepLevelsEmptyLinesAndAMissingTrailer) {
  // Covers a tag written before its cross-reference, a jump from level 1 to level 7 after which "2
  // DATE" still belongs to BIRT, and empty lines between records and inside one. Neither person
  // has a SEX line, and both read back as I.
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "", "", "0 INDI @I1@", "1 NAME Jean /Martin/", "", "", "1 BIRT",
                               "7 _DEEP x", "2 DATE 1850", "0 @I2@ INDI", "1 NAME Rose /Blanc/"})));
  // The file ends without "0 TRLR": its last record is kept all the same.
  EXPECT_EQ(Personnes(), "Martin,Jean,I,1850|Blanc,Rose,I,|");
}

TEST_F(ImportRun, CrossReferencesFindTheirOwnRecord) {
  // I12, IND12 and P12 share the number 12, so a lookup by digits alone would confuse them, and
  // I500001234 is far above the count of persons. Records are numbered in file order, 1 to 4: HUSB
  // @IND12@ must give 2, WIFE @I500001234@ 4, and the child @P12@, person 3, gets these two as
  // parents.
  ASSERT_TRUE(Importer(Lignes({"0 @I12@ INDI", "1 NAME A /Un/", "0 @IND12@ INDI", "1 NAME B /Deux/", "0 @P12@ INDI",
                               "1 NAME C /Trois/", "0 @I500001234@ INDI", "1 NAME D /Quatre/", "0 @F1@ FAM",
                               "1 HUSB @IND12@", "1 WIFE @I500001234@", "1 CHIL @P12@", "0 TRLR"})));
  EXPECT_EQ(NumeroMaxPersonne, 4);
  EXPECT_EQ(Lire_Epoux(1), 2);
  EXPECT_EQ(Lire_Epouse(1), 4);
  EXPECT_EQ(Lire_Pere(3), 2);
  EXPECT_EQ(Lire_Mere(3), 4);
}

TEST_F(ImportRun, Utf8ValuesAreReadAsUtf8FromTheFirstLine) {
  // The header's note comes before its CHAR line and is read as UTF-8 too.
  ASSERT_TRUE(Importer("\xEF\xBB\xBF" + Lignes({"0 HEAD", "1 NOTE Base de H\xC3\xA9l\xC3\xA8ne", "1 CHAR UTF-8",
                                                 "0 @I1@ INDI", "1 NAME H\xC3\xA9l\xC3\xA8ne /Fran\xC3\xA7ois/",
                                                 "0 TRLR"},
                                                "\n")));
  // The base holds Windows-1252, one byte a letter: the file's C3 A9 is read back as E9.
  EXPECT_EQ(Lire_Prenom(1), "H\xE9l\xE8ne");
  EXPECT_EQ(Lire_Nom(1), "Fran\xE7ois");
  EXPECT_EQ(Lire_TitreDocument(DocumentTitre), "Base de H\xE9l\xE8ne");
  // A UTF-8 file leaves the set at "1", the same value as ANSI. Since every character has a
  // Windows-1252 form, nothing is listed.
  EXPECT_EQ(JeuCaracteres, "1");
  EXPECT_TRUE(FichierCompteRendu.empty());
}

// Each value converted as its three steps give it: NULs made blanks, the
// character set read, "#" made "*"; a character lost is listed once.
TEST_F(ImportRun, ValuesAreConvertedAsTheirStepsGiveThem) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs and what follows them. The values mix plain text, valid, cut and
  // overlong sequences, and put the special byte at various offsets: in "Saint-Jean-de-Luz#" it
  // comes after 17 plain characters. The last literal is split because "\xA9a" would be read as a
  // single hexadecimal escape.
  const std::string valeurs[] = {"", "Jean /Martin/", "a#b", "a\0b"s, "H\xC3\xA9l\xC3\xA8ne #2", "\xC3\0x"s,
                                 "\xE0\x80\xA3", "\xE0\x80\x80", "Ren\xE9", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
                                 "&eacute;\x82\xE9", "\xF0\x9F\x98\x80 \x80", "Jean-Baptiste #12",
                                 "Pierre-Louis\0Martin"s, "Saint-Jean-de-Luz\xC3\xA9", "Saint-Jean-de-Luz, France",
                                 "Saint-Jean-de-Luz#", "Saint-Jean-de-Luz\0"s, "Montr\xC3\xA9" "al"};
  // "U" is this test's own mark for UTF-8; the other strings are values of JeuCaracteres itself.
  for (const char* jeu : {"U", "1", "2", "0", "3"}) {
    // A new Import for each set starts with no signalements, so the count at the end belongs to
    // that set alone.
    gedcom::Import import;
    import.utf8 = std::string(jeu) == "U";
    JeuCaracteres = import.utf8 ? "1" : jeu;
    import.passeEnCours = 1;
    size_t pertes = 0;
    for (const std::string& v : valeurs) {
      std::string t = v, attendu;
      // NULs go first, before decoding: in "\xC3\0x" the decoder thus sees a lead byte followed by
      // a blank.
      std::replace(t.begin(), t.end(), '\0', ' ');
      if (import.utf8) {
        bool perte = false;
        attendu = Decoder_Utf8(t, perte);
        std::replace(attendu.begin(), attendu.end(), '#', '*');
        // Adds at most one for a value, however many of its characters are lost: "Łódź" loses two
        // and counts once. The other sets add nothing, so no entry is expected for them.
        pertes += perte;
      } else {
        attendu = Decoder_JeuCaracteres(t);
      }
      import.valeurConvertie = "ce qui y était";
      // valeurConvertie was just filled with other text, so a conversion that kept something of an
      // earlier value would show here.
      const std::string sortie(import.Convertir(v));
      EXPECT_EQ(sortie, attendu) << jeu << " " << testing::PrintToString(v);
    }
    EXPECT_EQ(import.signalements.size(), pertes) << jeu;
  }
}

TEST_F(ImportRun, DeclaredCharacterSetsApplyFromTheFirstValue) {
  struct Cas {
    const char* jeu;
    std::string octets;  // "Hélène" in that set
    const char* apres;   // JeuCaracteres afterwards
  };
  // ANSEL writes an accent before its letter: E2 then e is é, E1 then e is è. The literals are
  // split there because e is also a hexadecimal digit.
  const Cas cas[] = {
      {"ANSEL", "H\xE2" "el\xE1" "ene", "2"},
      {"IBMPC", "H\x82l\x8Ane", "0"},
      {"ANSI", "H\xE9l\xE8ne", "1"},
      {"UTF8", "H\xC3\xA9l\xC3\xA8ne", "1"},
  };
  for (const Cas& c : cas) {
    // Put back before each case, so the set left by the case before cannot decide the result.
    JeuCaracteres = "1";
    ASSERT_TRUE(Importer(Lignes({"0 HEAD", ("1 NOTE " + c.octets).c_str(), (std::string("1 CHAR ") + c.jeu).c_str(),
                                 "0 @I1@ INDI", ("1 NAME " + c.octets + " /Roy/").c_str(), "0 TRLR"})));
    EXPECT_EQ(Lire_Prenom(1), "H\xE9l\xE8ne") << c.jeu;
    EXPECT_EQ(Lire_TitreDocument(DocumentTitre), "H\xE9l\xE8ne") << c.jeu;
    EXPECT_EQ(JeuCaracteres, c.apres) << c.jeu;
  }
}

// Two surnames of another script, of as many letters, stay two names.
TEST_F(ImportRun, NamesOfAnotherScriptReadInLatinLettersAndStayApart) {
  // Both surnames have five letters: a mark put in place of each unknown letter would turn them
  // into the same name.
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\x97\xD1\x8B\xD0\xBA\xD0\xBE\xD0\xB2/",
                               "0 @I2@ INDI", "1 NAME \xD0\x9F\xD1\x91\xD1\x82\xD1\x80 /\xD0\x91\xD1\x8B\xD0\xBA\xD0\xBE\xD0\xB2/",
                               "0 @I3@ INDI", "1 NAME \xCE\x9D\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82 /\xE6\x9D\x8E/", "0 TRLR"})));
  EXPECT_EQ(Lire_Nom(1), "Zykov");
  EXPECT_EQ(Lire_Nom(2), "Bykov");
  EXPECT_EQ(Lire_Prenom(1), "Ivan");
  EXPECT_EQ(Lire_Prenom(2), "Petr");
  // Greek and Chinese too.
  EXPECT_EQ(Lire_Prenom(3), "Nikos");
  EXPECT_EQ(Lire_Nom(3), "li");
  // The side file keeps what the file wrote.
  EXPECT_NE(ReadFile(FichierCompteRendu).find("@I1@\tNAME\t\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\x97\xD1\x8B\xD0\xBA\xD0\xBE\xD0\xB2/\tIvan Zykov"),
            std::string::npos);
}

TEST_F(ImportRun, CharactersTheBaseCannotHoldAreListedBesideIt) {
  // The count is of values, not of letters: the NAME and the PLAC make 2, though the name alone
  // has many letters the base cannot hold.
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2862), Fichier("famille.import.txt")) + "\n- 2 " +
                        Lire_Message(2863));
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "1 CHAR UTF-8", "0 @I7@ INDI",
                               "1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\x97\xD0\xB2\xD1\x8F\xD0\xB3\xD0\xB8\xD0\xBD"
                               "\xD1\x86\xD0\xB5\xD0\xB2/",
                               "1 BIRT", "2 PLAC \xC5\x81\xC3\xB3\x64\xC5\xBA", "0 TRLR"})));
  // In Latin letters, the accent that Windows-1252 holds kept.
  EXPECT_EQ(Lire_Nom(1), "Zvagincev");
  EXPECT_EQ(Lire_Prenom(1), "Ivan");
  // Ł and ź lose their marks, while ó exists in Windows-1252 as F3 and stays. The literal is split
  // so that the d is not taken into the escape.
  EXPECT_EQ(Lire_LieuNaissance(1), "L\xF3" "dz");
  EXPECT_EQ(FichierCompteRendu, Fichier("famille.import.txt"));
  // Each value as the file has it, with the person it belongs to.
  const std::string nom = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\x97\xD0\xB2\xD1\x8F\xD0\xB3\xD0\xB8\xD0\xBD\xD1\x86\xD0\xB5\xD0\xB2/";
  const std::string lieu = "\xC5\x81\xC3\xB3\x64\xC5\xBA";
  // The side file is UTF-8, so the name read from the base is converted before it is searched for.
  const std::string personne = cp1252::ToUtf8(Lire_Prenom(1) + " " + Lire_Nom(1));
  // One string holds the heading and both lines, so their order and the absence of anything
  // between them are checked as well.
  EXPECT_NE(ReadFile(FichierCompteRendu)
                .find("\r\n\r\n2 " + cp1252::ToUtf8(Lire_Message(2863)) + "\r\n@I7@\tNAME\t" + nom + "\t" + personne +
                      "\r\n@I7@\tPLAC\t" + lieu + "\t" + personne + "\r\n"),
            std::string::npos)
      << ReadFile(FichierCompteRendu);
}

// A file as older programs write it: indented lines, fields padded with
// blanks, tabs between them.
TEST_F(ImportRun, IndentedPaddedAndTabbedLinesGiveNamesDatesAndUnions) {
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "  1 CHAR ANSI", "0 @I1@ INDI", "  1   NAME Edward  /Windsor/",
                               "  1   SEX M", "  1   BIRT", "    2     DATE 23 JUN 1894", "    2\tPLAC\tRichmond Park",
                               "0 @I2@ INDI", "\t1\tNAME\tMary  Augusta /Teck/", "\t1\tSEX\tF", "\t1\tDEAT",
                               "\t\t2\tDATE\t24 MAR 1953", "0   @F1@   FAM", "  1   HUSB   @I1@", "  1   WIFE @I2@",
                               "  1   MARR", "    2   DATE 6 JUL 1893", "    2   PLAC   Londres", "  1   CHIL @I1@",
                               "0 TRLR"})));
  ASSERT_EQ(NumeroMaxPersonne, 2);
  EXPECT_EQ(Lire_Nom(1), "Windsor");
  EXPECT_EQ(Lire_Prenom(1), "Edward");
  EXPECT_EQ(Lire_Sexe(1), "H");
  EXPECT_EQ(Lire_AnneeNaissance(1), "1894");
  EXPECT_EQ(Lire_JourNaissance(1), "23 juin");
  EXPECT_EQ(Lire_LieuNaissance(1), "Richmond Park");
  EXPECT_EQ(Lire_Prenom(2), "Mary");
  // Two blanks separate the forenames; the first goes to Lire_Prenom, the second to
  // Lire_AutresPrenoms, without a stray blank.
  EXPECT_EQ(Lire_AutresPrenoms(2), "Augusta");
  EXPECT_EQ(Lire_Sexe(2), "F");
  EXPECT_EQ(Lire_AnneeDeces(2), "1953");
  ASSERT_EQ(NumeroMaxMariage, 1);
  EXPECT_EQ(Lire_Epoux(1), 1);
  EXPECT_EQ(Lire_Epouse(1), 2);
  EXPECT_EQ(Lire_AnneeDebutMariage(1), "1893");
  EXPECT_EQ(Lire_LieuMariage(1), "Londres");
  // The padded child line is read: it names the husband, whom the base does
  // not make his own father; the link is listed instead.
  EXPECT_EQ(Lire_Pere(1), 0);
  ASSERT_FALSE(FichierCompteRendu.empty());
  const std::string liste = ReadFile(FichierCompteRendu);
  EXPECT_NE(liste.find("@F1@\tCHIL\tEdward Windsor\t"), std::string::npos) << liste;
}

// The summary names each kind of value left out with its count, and the
// side file lists each value as written with the person or union it is of.
TEST_F(ImportRun, TheSummaryAndTheSideFileNameWhatWasLeftOut) {
  // Gives each kind of loss at least one value: a second NAME, map coordinates, a tag without a
  // slot, a Julian and a Republican date, records of kinds not kept, and links to @I9@ and @N9@,
  // which the file does not define.
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME Jean /Dupont/",
                               "1 NAME Johann /Dupont/", "2 GIVN Johann", "1 BIRT", "2 DATE @#DJULIAN@ 1 JAN 1700",
                               "2 PLAC Lyon", "3 MAP", "4 LATI N45.75", "4 LONG E4.85", "1 _MILT", "2 DATE 1720",
                               "1 CHR", "2 DATE @#DFRENCH R@ 3 VEND 1793",
                               "0 @O1@ OBJE", "1 FILE portrait.jpg", "0 @R1@ REPO", "1 NAME Archives du Rh\xF4ne",
                               "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I9@", "1 NOTE @N9@", "0 TRLR"})));
  const std::string liste = Fichier("famille.import.txt");
  ASSERT_EQ(FichierCompteRendu, liste);
  const std::vector<std::string> vus = messages.MsgBoxPrompts();
  // The summary is the last box shown; any box before it is passed over.
  const std::string resume = vus.back();
  // Builds a line as the summary prints it: "- ", the count, then the message with the tags in
  // place of its parameter.
  auto rubrique = [](size_t n, int32_t message, const std::string& balises) {
    return "- " + std::to_string(n) + " " + Remplacer_Param1(Lire_Message(message), balises);
  };
  const std::string attendus[] = {
      // The family with one spouse found keeps its union for its note.
      Remplacer_Param2(Remplacer_Param1(Lire_Message(2860), "1"), "1"),
      Remplacer_Param1(Lire_Message(2861), "1 INDI, 1 OBJE, 1 REPO, 1 FAM"),
      Remplacer_Param1(Lire_Message(2862), liste),
      rubrique(1, 2865, "_MILT DATE"),
      rubrique(2, 2866, ""),
      rubrique(2, 2867, "OBJE, REPO"),
      rubrique(1, 2868, ""),
      rubrique(1, 2869, "@#DFRENCH R@"),
      rubrique(1, 2876, ""),
      rubrique(2, 2872, "WIFE, NOTE"),
  };
  // Each search starts after the text found before, so the order of the summary is checked too. A
  // text that is missing leaves the position alone, and the following ones are still looked for.
  size_t position = 0;
  for (const std::string& a : attendus) {
    const size_t p = resume.find(a, position);
    EXPECT_NE(p, std::string::npos) << a << "\n" << resume;
    if (p != std::string::npos) position = p + a.size();
  }
  // One line a value, as the file writes it, with the person or union.
  const std::string fichier = ReadFile(liste);
  // Fields are separated by tabs. The OBJE and REPO lines stop after the value, having no person
  // or union to name, and the ANSI byte F4 comes out as C3 B4.
  for (const char* ligne : {"@I1@\t_MILT DATE\t1720\tJean Dupont\r\n", "@I1@\tNAME\tJohann /Dupont/\tJean Dupont\r\n",
                            "@I1@\tMAP LATI\tN45.75\tJean Dupont\r\n", "@I1@\tMAP LONG\tE4.85\tJean Dupont\r\n",
                            "@O1@\tOBJE\tportrait.jpg\r\n", "@R1@\tREPO\tArchives du Rh\xC3\xB4ne\r\n",
                            "@I1@\tBIRT DATE\t@#DJULIAN@ 1 JAN 1700 = 11 JAN 1700\tJean Dupont\r\n",
                            "@I1@\tCHR DATE\t@#DFRENCH R@ 3 VEND 1793\tJean Dupont\r\n",
                            "@F1@\tWIFE\t@I9@\tJean Dupont\r\n", "@F1@\tNOTE\t@N9@\tJean Dupont\r\n"})
    EXPECT_NE(fichier.find(ligne), std::string::npos) << ligne << "\n" << fichier;
  // The person keeps the first name and its date, the Julian day as the Gregorian one.
  EXPECT_EQ(Lire_Prenom(1), "Jean");
  // In January 1700 the two calendars are ten days apart, so 1 January becomes 11 January and the
  // year does not change.
  EXPECT_EQ(Lire_AnneeNaissance(1), "1700");
  // A later import that leaves nothing out removes the listing.
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "0 TRLR"})));
  EXPECT_TRUE(FichierCompteRendu.empty());
  EXPECT_FALSE(vb::FileExists(liste));
}

TEST_F(ImportRun, AListOfMoreThanEightTagsEndsWithAnEllipsisInBothEncodings) {
  // Ten tags without a slot: the list names the first eight.
  std::string octets = Lignes({"0 HEAD", "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME Jean /Dupont/"});
  // _A to _J: the count must say 10 although only eight tags are named.
  for (char c = 'A'; c <= 'J'; ++c) octets += std::string("1 _") + c + " x\r\n";
  ASSERT_TRUE(Importer(octets + "0 TRLR\r\n"));
  // 85 is the ellipsis in Windows-1252, as the message box has it; the side file is searched for
  // its UTF-8 form.
  const std::string balises = "_A, _B, _C, _D, _E, _F, _G, _H, \x85";
  const std::string resume = messages.MsgBoxPrompts().back();
  EXPECT_NE(resume.find("- 10 " + Remplacer_Param1(Lire_Message(2865), balises)), std::string::npos) << resume;
  const std::string fichier = ReadFile(Fichier("famille.import.txt"));
  EXPECT_NE(fichier.find(cp1252::ToUtf8("10 " + Remplacer_Param1(Lire_Message(2865), balises)) + "\r\n"),
            std::string::npos)
      << fichier;
}

TEST_F(ImportRun, PersonsWithoutANameAndFamiliesThatMakeNoUnionAreSaidPlainly) {
  // The families name spouses by other cross-references than the persons have.
  ASSERT_TRUE(Importer(Lignes({"0 @P1@ INDI", "1 SEX M", "0 @P2@ INDI", "1 SEX F", "0 @F1@ FAM", "1 HUSB @I1@",
                               "1 WIFE @I2@", "0 TRLR"})));
  // Both spouse links fail, so the one family makes no union. That gives three counts to tell
  // apart: 2 persons without a name, 1 family, 2 links.
  const std::string resume = messages.MsgBoxPrompts().back();
  EXPECT_NE(resume.find(Remplacer_Param1(Lire_Message(2870), "2")), std::string::npos) << resume;
  EXPECT_NE(resume.find(Remplacer_Param1(Lire_Message(2871), "1")), std::string::npos) << resume;
  EXPECT_NE(resume.find("- 2 " + Remplacer_Param1(Lire_Message(2872), "HUSB, WIFE")), std::string::npos) << resume;
}

TEST_F(ImportRun, PersonsOutOfBirthOrderAreSortedOnlyWhenTheUserSaysSo) {
  const std::string desordre = Lignes({"0 @I1@ INDI", "1 NAME A /Un/", "1 BIRT", "2 DATE 1900", "0 @I2@ INDI",
                                       "1 NAME B /Deux/", "1 BIRT", "2 DATE 1800", "0 TRLR"});
  // Person 1 is born in 1900 and person 2 in 1800, which brings up the question. No keeps the
  // file's order, so person 1 stays first; Yes on the same file puts person 2 first.
  messages.ExpectMsgBox(Lire_Message(1079), vb::vbNo);
  ASSERT_TRUE(Importer(desordre));
  EXPECT_EQ(ModeTri, "0");
  EXPECT_EQ(Personne_Triee(1), 1);
  messages.ExpectMsgBox(Lire_Message(1079), vb::vbYes);
  ASSERT_TRUE(Importer(desordre));
  EXPECT_EQ(ModeTri, "1");
  EXPECT_EQ(Personne_Triee(1), 2);
  // Persons without birth years are in order: no question.
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 NAME A /Un/", "0 @I2@ INDI", "1 NAME B /Deux/", "0 TRLR"})));
  EXPECT_EQ(ModeTri, "1");
}

TEST_F(ImportRun, TheSurnameKeywordIsIndexedOnYes) {
  // Two persons share the surname, each being otherwise different.
  const std::string deux = Lignes({"0 @I1@ INDI", "1 NAME A /Martin/", "0 @I2@ INDI", "1 NAME B /Martin/", "0 TRLR"});
  messages.ExpectMsgBox(Lire_Message(817), vb::vbYes);
  ASSERT_TRUE(Importer(deux));
  const int32_t position = Lire_PositionIndice(1);
  EXPECT_GT(position, 0);
  // The first four bytes of RepertoireMotsCles hold the position of the first keyword's record.
  const int32_t fiche = Decoder_Long(RepertoireMotsCles.substr(0, 4));
  const std::string octets = Lire_Base(fiche, 40);
  // The 40 bytes are "|BIRN" (5), FF (1), a coded position (4), "#" (1) and 29 blanks. The
  // position, fiche + 40, is the byte just after this record. After No, "#" follows the name
  // directly and 34 blanks fill the same length.
  EXPECT_EQ(octets, "|BIRN\xFF" + Coder_Long(fiche + 40) + "#" + std::string(29, ' '));
  EXPECT_EQ(Lire_ListeIndice(1).size(), 4u);
  messages.ExpectMsgBox(Lire_Message(817), vb::vbNo);
  ASSERT_TRUE(Importer(deux));
  EXPECT_EQ(Lire_PositionIndice(1), 0);
  EXPECT_EQ(Lire_Base(Decoder_Long(RepertoireMotsCles.substr(0, 4)), 40), "|BIRN#" + std::string(34, ' '));
}

TEST_F(ImportRun, AnEmptyFileEndsTheImportWithoutABase) {
  // The box joins the two messages with a tab.
  messages.ExpectMsgBox(Lire_Message(825) + "\t" + Lire_Message(826));
  EXPECT_FALSE(Importer("\r\n\r\n"));
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::Jobs().Hourglass());
  EXPECT_FALSE(vb::FileExists(Fichier("famille.tv2")));
  EXPECT_FALSE(vb::FileExists(Fichier("famille.tv2.import")));
}

// A file that holds no GEDCOM record is refused as an empty one is: a
// message, no base made, and the base that was there stays to the byte.
TEST_F(ImportRun, AFileWithoutAnyRecordLeavesTheBaseThatIsThere) {
  ASSERT_TRUE(Importer(Famille("\r\n")));
  const std::string avant = ReadFile(Fichier("famille.tv2"));
  // The seed is fixed and mt19937 is defined by the standard, so the same bytes come on every run.
  std::mt19937 alea(3);
  std::string hasard(50000, '\0');
  for (char& c : hasard) c = static_cast<char>(alea() % 256);
  using namespace std::string_literals;
  const std::string aucun = Remplacer_Param1(Lire_Message(2944), Fichier("famille.ged"));
  struct Cas {
    const char* quoi;
    std::string octets;
    std::string message;
  };
  // The s suffix keeps the NULs of the image header. The shopping list has lines that begin with a
  // level number yet hold no record, and a lone "0 HEAD" gets a message of its own.
  const Cas cas[] = {
      {"an image renamed", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0"s + hasard, aucun},
      {"random bytes", hasard, aucun},
      {"a base renamed", avant, aucun},
      {"a text", "Liste des courses :\r\n0 pain\r\n1 lait\r\n", aucun},
      {"a header without line end", "0 HEAD", Lire_Message(826)},
  };
  for (const Cas& c : cas) {
    messages.ExpectMsgBox(c.message);
    EXPECT_FALSE(Importer(c.octets)) << c.quoi;
    EXPECT_TRUE(ReadFile(Fichier("famille.tv2")) == avant) << c.quoi;
    EXPECT_TRUE(BaseOuverte.empty()) << c.quoi;
    EXPECT_FALSE(vb::Jobs().Visible()) << c.quoi;
    EXPECT_FALSE(vb::FileExists(Fichier("famille.tv2.import"))) << c.quoi;
    EXPECT_FALSE(vb::FileExists(Fichier("Gedcfamille.tmp"))) << c.quoi;
    // Shows that the queued message did appear; a silent refusal would otherwise pass.
    EXPECT_TRUE(messages.AllUsed()) << c.quoi;
  }
  // One record is enough: the smallest file of a source.
  EXPECT_TRUE(Importer("0 S SOUR\n"));
}

TEST_F(ImportRun, AFailureInTheMiddleLeavesTheReplacedBaseAsItWas) {
  ASSERT_TRUE(Importer(Famille("\r\n")));
  const std::string avant = ReadFile(Fichier("famille.tv2"));
  // Installed after the first import, which must succeed. The hook raises a full disk on its
  // seventh call, so six calls pass first and the failure comes with the import under way.
  AvantEcritureDisque = [] {
    static int compte = 0;
    if (++compte % 7 == 0) vb::Raise(vb::ErrDiskFull);
  };
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2930), vb::ErrorDescription(vb::ErrDiskFull)));
  EXPECT_FALSE(Importer("\xEF\xBB\xBF" + Famille("\n")));
  // The hook is global and would make later tests fail too. The check before it is an EXPECT, so
  // this line is reached even when that check fails.
  AvantEcritureDisque = nullptr;
  EXPECT_EQ(ReadFile(Fichier("famille.tv2")), avant);
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::Jobs().Hourglass());
  EXPECT_FALSE(vb::FileExists(Fichier("famille.tv2.import")));
  EXPECT_FALSE(vb::FileExists(Fichier("Gedcfamille.tmp")));
  // The path is back to the real base, not the ".import" file the new one was being built in.
  EXPECT_EQ(CheminBase, Fichier("famille.tv2"));
}

TEST_F(ImportRun, TheFrameShowsTheImportAndItsCancelButtonIsUnavailable) {
  // States are noted only while the frame is visible, so hiding it at the end adds nothing and the
  // last entry is the last state the user saw.
  struct Vue : vb::JobView {
    std::vector<std::string> vus;
    void JobChanged() override {
      if (vb::Jobs().Visible())
        vus.push_back(vb::Jobs().Title() + "|" + vb::Jobs().Line1() + "|" + (vb::Jobs().CancelEnabled() ? "1" : "0"));
    }
    void HourglassChanged(bool) override {}
  } vue;
  vb::Jobs().SetView(&vue);
  ASSERT_TRUE(Importer(Famille("\r\n")));
  // The frame holds a pointer to a local object, so it is detached before vue goes out of scope.
  vb::Jobs().SetView(nullptr);
  ASSERT_FALSE(vue.vus.empty());
  EXPECT_EQ(vue.vus.back(), Lire_Message(774) + "|" + Lire_Message(808) + "|0");
  // The final "0" noted above means that Cancel was unavailable during the import; here it is
  // available again for the next job.
  EXPECT_TRUE(vb::Jobs().CancelEnabled());
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
