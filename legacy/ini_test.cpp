/*
 * Checks the INI readers against small files written into a temporary folder for each test. One
 * shared text packs the awkward cases of sections and keys together, and other tests write their
 * own bytes for line ends, encodings, malformed lines and file names. Several tests start from a
 * list that already holds an entry, so that a reader which forgets to clear its output is caught.
 * The last test changes environment variables of the process, so its steps depend on their order.
 */
#include "legacy/ini.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/paths.h"
#include "testing/test_folder.h"

namespace {

using testing_support::WriteFile;
using Liste = std::vector<std::string>;

// A general INI file as the earlier edition's users kept them: lines ended
// by CR LF, Windows-1252 text.
const char* const kIni =
    "; réglages\r\n"
    "[Defaut]\r\n"
    "Nom Police 10=Times\r\n"
    "Nom Police 1=Arial\r\n"
    "Couleur Fond =  255  \r\n"
    "\r\n"
    "Sans égal\r\n"
    "Adresse 1=a=b\r\n"
    ";Couleur=1\r\n"
    "[Defaut]\r\n"
    "Dégradé=0\r\n"
    "[Graphisme]\r\n"
    "BMP=mspaint.exe\r\n"
    "[Defaut]\r\n"
    "Icones=1,2\r\n"
    "[defaut]\r\n"
    "Assistant=1\r\n"
    "[Evénements]\r\n"
    "[Vide]\r\n"
    "[Vide2]\r\n"
    "\r\n"
    "[Fin] \r\n"
    "Clé=1\r\n";

// One lookup in the shared text and the value it must give; an empty value means that nothing was
// found.
struct Cas {
  const char* section;
  const char* cle;
  const char* valeur;
};

// The rows rely on the order of lines in the shared text. "Nom Police 10" stands before "Nom
// Police 1", so the shorter key meets the longer line first and gets Times, not Arial. Moving or
// adding lines there can change what several rows expect.
TEST(LireValeurIni, TrouveLaPremiereLigneQuiCommenceParLaCleDansLaPremiereSection) {
  testing_support::TestFolder dossier;
  const std::string f = dossier.File("telvora.ini");
  WriteFile(f, kIni);
  const Cas cas[] = {
      {"Defaut", "Nom Police 1", "Times"},     // a key is a prefix of its line
      {"Defaut", "Nom Police 10", "Times"},
      {"Defaut", "Couleur Fond", "255"},       // the value trimmed
      {"Defaut", "Sans", "Sans égal"},         // no "=": the whole line
      {"Defaut", "Adresse 1", "a=b"},          // after the first "="
      {"Defaut", ";Couleur", "1"},             // no comments
      {"Defaut", "Dégradé", "0"},              // the header again goes on
      {"Defaut", "Icones", ""},                // a later occurrence is never read
      {"Defaut", "Assistant", ""},             // [defaut] is another section
      {"Graphisme", "BMP", "mspaint.exe"},
      {"Graphisme", "GIF", ""},                // the section ends before the key
      {"Evénements", "BIRT", ""},
      {"Fin", "Clé", ""},                      // "[Fin] " is no header of Fin
      {"Absente", "Clé", ""},
      {"Defaut", "Couleur", "255"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(legacy::Lire_ValeurIni(f, c.section, c.cle), c.valeur) << c.section << " / " << c.cle;
  // A missing file and a missing key give the same empty value.
  EXPECT_EQ(legacy::Lire_ValeurIni(dossier.File("absent.ini"), "Defaut", "Couleur Fond"), "");
  // The lines of other keys passed over.
  EXPECT_EQ(legacy::Lire_ValeurIni(f, "Defaut", "Nom Police 1", {"Nom Police 10"}), "Arial");
  // With "Couleur Fond" passed over, the only other candidate is ";Couleur=1", and it starts with
  // a semicolon, so the prefix does not match.
  EXPECT_EQ(legacy::Lire_ValeurIni(f, "Defaut", "Couleur", {"Couleur Fond"}), "");
}

// The same text is written with each kind of line end. The doubled end after the header also makes
// an empty line, which must neither end the section nor count as a key.
TEST(LireValeurIni, LesFinsDeLigneCrLfCrEtLfDonnentLesMemesValeurs) {
  testing_support::TestFolder dossier;
  const char* const fins[] = {"\r\n", "\r", "\n"};
  for (const char* fin : fins) {
    const std::string f = dossier.File("t.ini");
    WriteFile(f, std::string("[Defaut]").append(fin).append(fin).append("Aide=x.chm").append(fin)
                     .append("[Autre]").append(fin).append("Icones=1").append(fin));
    EXPECT_EQ(legacy::Lire_ValeurIni(f, "Defaut", "Aide"), "x.chm");
    // The key exists, but only after the next header, so the search has to stop before it.
    EXPECT_EQ(legacy::Lire_ValeurIni(f, "Defaut", "Icones"), "");
    EXPECT_EQ(legacy::Lire_ValeurIni(f, "Autre", "Icones"), "1");
    Liste sections;
    EXPECT_EQ(legacy::Lire_SectionsIni(f, sections), 2);
    EXPECT_EQ(sections, (Liste{"Defaut", "Autre"}));
    Liste cles;
    // 2 is one for the section found plus one for its single key, which therefore sits at position
    // 1.
    EXPECT_EQ(legacy::Lire_ClesIni(f, "Defaut", cles), 2);
    EXPECT_EQ(cles, (Liste{"", "Aide"}));
  }
}

TEST(LireSectionsIni, DonneChaqueLigneQuiCommenceParUnCrochet) {
  testing_support::TestFolder dossier;
  const std::string f = dossier.File("telvora.ini");
  WriteFile(f, kIni);
  // The entry left here must be gone from the result.
  Liste sections{"reste"};
  // Repeated names are listed each time, four headers for the two spellings of Defaut alone.
  // "[Fin] " ends in a blank, so dropping the last character removes the blank and leaves the
  // bracket.
  EXPECT_EQ(legacy::Lire_SectionsIni(f, sections), 9);
  EXPECT_EQ(sections, (Liste{"Defaut", "Defaut", "Graphisme", "Defaut", "defaut", "Evénements", "Vide",
                             "Vide2", "Fin]"}));
  // A "[" alone: no result, as a missing file.
  WriteFile(f, "[Defaut]\r\nAide=x\r\n[\r\n[Evénements]\r\n");
  // The bad line comes third, after a good header, which shows that names already collected are
  // thrown away.
  EXPECT_EQ(legacy::Lire_SectionsIni(f, sections), std::nullopt);
  EXPECT_TRUE(sections.empty());
  EXPECT_EQ(legacy::Lire_SectionsIni(dossier.File("absent.ini"), sections), std::nullopt);
  // "[]" is a section without a name.
  WriteFile(f, "[]\r\n[A]\r\n");
  EXPECT_EQ(legacy::Lire_SectionsIni(f, sections), 2);
  EXPECT_EQ(sections, (Liste{"", "A"}));
}

// Each section of this file holds one special case, and the expected number is always the size of
// the list, position 0 included.
TEST(LireClesIni, DonneUnPlusLeNombreDeClesDeLaSection) {
  testing_support::TestFolder dossier;
  const std::string f = dossier.File("telvora.ini");
  WriteFile(f,
            "[Evénements]\r\nBIRT=/CHIL/\r\nDEAT=/DEAD/\r\n"
            "[Autre]\r\nX=1\r\n"
            "[Vide]\r\n\r\n"
            "[Deux]\r\nA=1\r\n[Deux]\r\n  B  = 2\r\nC=\r\n=sans clé\r\n"
            "[Mauvaise]\r\nA=1\r\nPas de signe\r\n"
            "[Evénements]\r\nMARR=/HUSB/\r\n");
  // No value in `resultat` stands for a failed read, which differs from 0 for a section that is
  // missing.
  struct CasCles {
    const char* section;
    std::optional<int32_t> resultat;
    Liste cles;
  };
  // In "Deux" the second header discards A, then B, C and the nameless key follow: 1 + 3 gives 4.
  // The blanks around B are trimmed, and a line that starts with "=" still counts as a key.
  const CasCles cas[] = {
      // A later occurrence after another section is never read.
      {"Evénements", 3, {"", "BIRT", "DEAT"}},
      {"Vide", 1, {""}},  // found, without keys
      {"Deux", 4, {"", "B", "C", ""}},  // the header again starts the list anew
      {"Mauvaise", std::nullopt, {}},   // a line without "="
      {"Absente", 0, {}},
      {"evénements", 0, {}},
  };
  for (const CasCles& c : cas) {
    Liste cles{"reste"};
    EXPECT_EQ(legacy::Lire_ClesIni(f, c.section, cles), c.resultat) << c.section;
    EXPECT_EQ(cles, c.cles) << c.section;
  }
  Liste cles;
  EXPECT_EQ(legacy::Lire_ClesIni(dossier.File("absent.ini"), "Evénements", cles), std::nullopt);
}

// The number of files the process holds open.
size_t FichiersOuverts() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The count is taken before the failures and compared after them, then again after reads that
// succeed, so a handle kept on an early return would show as a difference.
TEST(LecteursIni, UneLectureQuiEchoueNeGardeRienOuvertEtLaSuivanteReussit) {
  testing_support::TestFolder dossier;
  const std::string mauvais = dossier.File("mauvais.ini");
  const std::string bon = dossier.File("bon.ini");
  // One file makes two readers fail: "BIRT" has no "=" for the key list, and the lone "[" stops
  // the section list.
  WriteFile(mauvais, "[Evénements]\r\nBIRT\r\n[\r\n");
  WriteFile(bon, "[Evénements]\r\nBIRT=/CHIL/\r\n");
  const size_t avant = FichiersOuverts();
  Liste liste;
  EXPECT_EQ(legacy::Lire_ClesIni(mauvais, "Evénements", liste), std::nullopt);
  EXPECT_EQ(legacy::Lire_SectionsIni(mauvais, liste), std::nullopt);
  EXPECT_EQ(legacy::Lire_ValeurIni(dossier.File("absent.ini"), "Evénements", "BIRT"), "");
  EXPECT_EQ(legacy::Lire_ClesIni(dossier.Path(), "Evénements", liste), std::nullopt);  // a folder
  EXPECT_EQ(FichiersOuverts(), avant);
  EXPECT_EQ(legacy::Lire_ClesIni(bon, "Evénements", liste), 2);
  EXPECT_EQ(legacy::Lire_ValeurIni(bon, "Evénements", "BIRT"), "/CHIL/");
  // The file that failed above still answers here: a key line without "=" gives its whole text.
  EXPECT_EQ(legacy::Lire_ValeurIni(mauvais, "Evénements", "BIRT"), "BIRT");
  EXPECT_EQ(FichiersOuverts(), avant);
}

// Three byte forms of one text must give the same section name and value. The mark case also shows
// that the mark is removed, since otherwise the first line would not start with "[".
TEST(LecteursIni, UnFichierUtf8EstLuEnWindows1252) {
  testing_support::TestFolder dossier;
  const std::string f = dossier.File("telvora.ini");
  struct CasTexte {
    const char* nom;
    std::string octets;
  };
  const CasTexte cas[] = {
      {"Windows-1252", "[Ev\xE9nements]\r\nBIRT=/T\xE9moin/\r\n"},
      {"UTF-8 avec marque", "\xEF\xBB\xBF[Ev\xC3\xA9nements]\r\nBIRT=/T\xC3\xA9moin/\r\n"},
      {"UTF-8 sans marque", "[Ev\xC3\xA9nements]\r\nBIRT=/T\xC3\xA9moin/\r\n"},
  };
  for (const CasTexte& c : cas) {
    WriteFile(f, c.octets);
    EXPECT_EQ(legacy::Lire_ValeurIni(f, "Evénements", "BIRT"), "/Témoin/") << c.nom;
    Liste sections;
    EXPECT_EQ(legacy::Lire_SectionsIni(f, sections), 1) << c.nom;
    EXPECT_EQ(sections, Liste{"Evénements"}) << c.nom;
  }
  // Bytes that are no UTF-8 stay Windows-1252: "Ã©" is two characters.
  WriteFile(f, "[A]\r\nX=\xC3\xA9\xE9\r\n");
  // The lone E9 at the end makes the text invalid as UTF-8. The choice holds for the whole file,
  // so the valid pair C3 A9 before it is left as two bytes too.
  EXPECT_EQ(legacy::Lire_ValeurIni(f, "A", "X"), "\xC3\xA9\xE9");
}

// Needs a file system that tells case apart: elsewhere the path as written would exist and come
// back unchanged.
TEST(LecteursIni, LesNomsDeFichiersSontTrouvesSansEgardALaCasse) {
  testing_support::TestFolder dossier;
  std::filesystem::create_directories(vb::OsPath(dossier.File("Windows/TELVORA")));
  WriteFile(dossier.File("Windows/Telvora.ini"), "[Defaut]\r\nAide=a.chm\r\n");
  WriteFile(dossier.File("Windows/TELVORA/ARBRE.INI"), "[/d/]\r\nPersonne en cours=5\r\n");
  EXPECT_EQ(legacy::Chemin_SansCasse(dossier.File("windows/telvora.ini")), dossier.File("Windows/Telvora.ini"));
  EXPECT_EQ(legacy::Chemin_SansCasse(dossier.File("Windows/Telvora/Arbre.ini")),
            dossier.File("Windows/TELVORA/ARBRE.INI"));
  // The folder answers as TELVORA but the file does not exist, so the path returns as given,
  // without the corrected folder name.
  EXPECT_EQ(legacy::Chemin_SansCasse(dossier.File("Windows/Telvora/Autre.ini")),
            dossier.File("Windows/Telvora/Autre.ini"));
  EXPECT_EQ(legacy::Lire_ValeurIni(dossier.File("Windows/telvora.ini"), "Defaut", "Aide"), "a.chm");
  EXPECT_EQ(legacy::Lire_ValeurIni(dossier.File("Windows/Telvora/Arbre.ini"), "/d/", "Personne en cours"), "5");
}

// The steps build on one another: variable absent, naming a real folder, naming a missing one,
// then absent again with the configuration folder itself missing.
TEST(LireRepertoireWindows, LaVariableDEnvironnementPuisLeDossierDeConfiguration) {
  testing_support::TestFolder dossier;
  ::unsetenv("TELVORA_INI_DIR");
  // This holds only where the configuration folder exists; otherwise the result would be
  // "<Unknown>".
  EXPECT_EQ(legacy::Lire_RepertoireWindows(), vb::ConfigFolder());
  ::setenv("TELVORA_INI_DIR", vb::OsPath(dossier.Path()).c_str(), 1);
  EXPECT_EQ(legacy::Lire_RepertoireWindows(), dossier.Path());
  ::setenv("TELVORA_INI_DIR", vb::OsPath(dossier.File("absent")).c_str(), 1);
  EXPECT_EQ(legacy::Lire_RepertoireWindows(), "<Unknown>");
  ::unsetenv("TELVORA_INI_DIR");
  ::setenv("TELVORA_CONFIG_DIR", vb::OsPath(dossier.File("absent")).c_str(), 1);
  EXPECT_EQ(legacy::Lire_RepertoireWindows(), "<Unknown>");
}

}  // namespace
